#include "solar/y.h"

#include "solar/x.h"

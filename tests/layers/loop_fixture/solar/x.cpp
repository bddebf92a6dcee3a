#include "solar/x.h"

#include "solar/y.h"

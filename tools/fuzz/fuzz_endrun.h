#pragma once
// dawntab ends its run with endrun, which exits. The fuzz targets link this
// replacement instead of dawntab/failure.cpp: it throws the message back to
// the target, which checks it and goes on with the next input.

#include <string>

#include "dawntab/failure.h"

struct RunEnded {
  std::string message;
  int status = 1;
};

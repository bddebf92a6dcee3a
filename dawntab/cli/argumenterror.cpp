/*
 * Puts the program's name before the message and ends the run.
 */
#include "dawntab/cli/argumenterror.h"

#include "dawntab/failure.h"

void argumenterror(const std::string& message) {
  endrunwith(kUsageStatus, "dawntab: " + message + "\n");
}

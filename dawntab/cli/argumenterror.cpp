#include "dawntab/cli/argumenterror.h"

#include "dawntab/failure.h"
#include "platform/system.h"

void argumenterror(const std::string& message) {
  consolewrite("dawntab: " + message + "\n");
  platform::exitProgram(kUsageStatus);
}

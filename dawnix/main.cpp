// dawnix: sunrise, sunset and twilight times for a place and date, on a
// full-screen text display.
#include "dawnix/startup.h"
#include "platform/backend.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  platform::setProgramPath(argc > 0 ? argv[0] : nullptr);
  platform::useTerminalBackend();
  int code = runpasses(platform::programDir(), argc > 1 ? argc - 1 : 0, argv + 1);
  platform::exitProgram(code);
}

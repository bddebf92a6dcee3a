// A window waiting for a key in evget on the real terminal, so that
// evget_idle.sh can measure the processor time an idle wait takes.

#include "platform/backend.h"
#include "platform/system.h"
#include "textwin/draw.h"
#include "textwin/event.h"
#include "textwin/screen.h"
#include "textwin/window.h"

int main(int, char** argv) {
  platform::setProgramPath(argv[0]);
  platform::useTerminalBackend();
  vidinit(-2, 3);
  if (msdriver(0) != 0) msdriver(1);
  Window w = wnopen2(30, 3, 2, 1, 1, " Idle ");
  wnputs("Waiting in evget; Esc ends", 2, 2, 0, colourScheme[kSchemeWindowFill]);
  while (evget() != KeyEsc) {
  }
  wnclose(w, nullptr);
  msdriver(2);
  platform::exitProgram(0);
}

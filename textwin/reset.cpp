#include "textwin/reset.h"

#include "textwin/modulestate.h"

void resetToolkit() {
  resetScreenState();
  resetWindowState();
  resetEventState();
  resetFieldState();
  resetMessageState();
}

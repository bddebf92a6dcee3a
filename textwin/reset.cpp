/*
 * Puts the toolkit's modules back to their starting state, one after another.
 */
#include "textwin/reset.h"

#include "textwin/modulestate.h"

void resetToolkit() {
  resetScreenState();
  resetWindowState();
  resetEventState();
  resetInputState();
  resetFieldState();
  resetMessageState();
}

#pragma once
// The end of a box that only shows something: "Esc: Close" in its bottom
// frame, the cursor hidden until Esc, then the box closed.

#include "textwin/window.h"

// Shows the hint on row `bottomRow` of `box` (its lower frame), waits for
// Esc and closes the box, making `previous` current again.
void closeonesc(Window box, Window previous, int bottomRow);

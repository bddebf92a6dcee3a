/*
 * Holds a display-only box open until Esc, passing over other keys, then closes it.
 */
#include "dawnix/escbox.h"

#include "textwin/event.h"
#include "textwin/message.h"
#include "textwin/screen.h"

void closeonesc(Window box, Window previous, int bottomRow) {
  wnmsg("Esc: Close", 1, bottomRow, 0, MsgCentre, colourScheme[kSchemeWindowTitle]);
  curset(kCursorHidden, kShapeKeep);
  do {
    lastkey = evget();
  } while (lastkey != KeyEsc);
  curset(kCursorVisible, kShapeNormal);
  wnclose(box, previous);
  // If Esc stayed here, the main screen would take it as its own and end.
  lastkey = 0;
}

// Opens framed windows with shadows in the three stored colour schemes on the
// real terminal, then waits for a key. Used by the terminal test only.

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/system.h"
#include "textwin/draw.h"
#include "textwin/screen.h"
#include "textwin/window.h"

namespace {

Window schemeWindow(int scheme, int left, int top, int right, int bottom, uint16_t frame,
                    const char* title, const char* text) {
  colourScheme = schemeTable[scheme];
  Window w = wnopen(left, top, right, bottom, static_cast<uint16_t>(kWnSave | frame),
                    colourScheme[kSchemeWindowFrame], colourScheme[kSchemeWindowTitle], title);
  attrset(colourScheme[kSchemeWindowFill]);
  clrwin();
  wnputs(text, 2, 2, 0, colourScheme[kSchemeLabel]);
  return w;
}

}  // namespace

int main(int, char** argv) {
  platform::setProgramPath(argv[0]);
  platform::useTerminalBackend();
  windowStack.shadowSize = 1;
  vidinit(-2, 3);
  vidfill(0xB2, 0x70);
  schemeWindow(0, 3, 2, 30, 8, kBoxDouble, " Cyan ", "Double frame");
  schemeWindow(1, 36, 4, 62, 10, kBoxSingle, " White ", "Single frame");
  schemeWindow(2, 10, 13, 50, 18, kBoxDouble, " Blue ", "Press a key to end");
  curset(kCursorHidden, 0);
  platform::keyboard::read();
  platform::exitProgram(0);
}

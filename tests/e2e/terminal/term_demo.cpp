// Opens framed windows with shadows in the three stored colour schemes on the
// real terminal, then waits for a key. Used by the terminal test only.
//   term_demo          colour screen; waits in the keyboard BIOS
//   term_demo mono     monochrome mode 7 with the monochrome scheme
//   term_demo poll     waits the way the event loop does: polling the
//                      keyboard and the mouse in a loop
//   term_demo fatal    after the key, selects a corrupted window record

#include <cstring>

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/conio.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "textwin/draw.h"
#include "textwin/screen.h"
#include "textwin/window.h"

namespace {

Window schemeWindow(int scheme, int left, int top, int right, int bottom, uint16_t frame,
                    const char* title, const char* text) {
  if (scheme >= 0) colourScheme = schemeTable[scheme];  // else keep the active one
  Window w = wnopen(left, top, right, bottom, static_cast<uint16_t>(kWnSave | frame),
                    colourScheme[kSchemeWindowFrame], colourScheme[kSchemeWindowTitle], title);
  attrset(colourScheme[kSchemeWindowFill]);
  clrwin();
  wnputs(text, 2, 2, 0, colourScheme[kSchemeLabel]);
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  const char* how = argc > 1 ? argv[1] : "";
  const bool mono = std::strcmp(how, "mono") == 0;
  platform::setProgramPath(argv[0]);
  platform::useTerminalBackend();
  windowStack.shadowSize = 1;
  vidinit(mono ? 2 : -2, mono ? 7 + 16 : 3);
  vidfill(0xB2, 0x70);
  schemeWindow(mono ? -1 : 0, 3, 2, 30, 8, kBoxDouble, " Cyan ", "Double frame");
  schemeWindow(mono ? -1 : 1, 36, 4, 62, 10, kBoxSingle, " White ", "Single frame");
  Window last = schemeWindow(mono ? -1 : 2, 10, 13, 50, 18, kBoxDouble, mono ? " Mono " : " Blue ",
                             "Press a key to end");
  if (mono) {
    wnputs("bright", 2, 3, 0, 0x0F);
    wnputs("underline", 10, 3, 0, 0x01);
    wnputs("blink", 21, 3, 0, 0x87);
  }
  curset(kCursorHidden, 0);
  if (std::strcmp(how, "poll") == 0) {
    platform::mouse::reset();
    uint16_t x, y;
    while (!platform::conio::keyWaiting()) platform::mouse::status(x, y);
  }
  platform::keyboard::read();
  if (std::strcmp(how, "fatal") == 0) {
    last->bottom = 0;
    wnselect(last);  // does not return
  }
  platform::exitProgram(0);
}

// A small screen built from the toolkit, for the terminal test: a form with
// a name and a masked date, a button bar registered in a handler slot, and a
// pick list of names opened with F4 (or a click on its button).
//   Tab / Enter / arrows   move in the form
//   F4                     pick a name (Enter or a click chooses)
//   Esc                    end
// After every edit the key that ended it is shown on the status line.

#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/system.h"
#include "textwin/buttonbar.h"
#include "textwin/draw.h"
#include "textwin/event.h"
#include "textwin/field.h"
#include "textwin/message.h"
#include "textwin/picklist.h"
#include "textwin/screen.h"
#include "textwin/window.h"

namespace {

char names[][12] = {"Alpha      ", "Bravo      ", "Charlie    ", "Delta      ", "Echo       ",
                    "Foxtrot    ", "Golf       ", "Hotel      ", "India      ", "Juliett    ",
                    "Kilo       ", "Lima       ", "Mike       ", "November   ", "Oscar      ",
                    "Papa       ", "Quebec     ", "Romeo      ", "Sierra     ", "Tango      "};

char nameField[21] = "                    ";
char dateField[11] = "  /  /    ";
char* texts[2] = {nameField, dateField};
uint8_t columns[2] = {9, 9};
uint16_t rows[2] = {2, 4};
uint8_t lengths[2] = {20, 10};
uint16_t flags[2] = {0, 1};  // the date field uses mask 1
Form form{2, texts, columns, rows, lengths, flags, nullptr, nullptr, 0};

char pickLabel[] = " ~Pick: F4 ";
char exitLabel[] = " Exit: Esc ";
char* labels[2] = {pickLabel, exitLabel};
uint16_t codes[2] = {KeyF4, KeyEsc};
uint8_t barColumns[2] = {0, 0};
uint8_t barRows[2] = {8, 8};
ButtonBar bar{2, 0, 3, codes, barColumns, barRows, labels, nullptr};

PickList list{names[0], 20, 'Y',    12,      11, 8,       0,       0,      0x0802,
              5,        2,  "Pick", nullptr, 0,  nullptr, nullptr, nullptr};

}  // namespace

int main(int, char** argv) {
  platform::setProgramPath(argv[0]);
  platform::useTerminalBackend();
  windowStack.shadowSize = 1;
  vidinit(-2, 3);
  if (msdriver(0) != 0) msdriver(1);
  fieldMasks[1] = "  /  /    ";

  Window main = wnopen2(40, 10, 2, 1, 1, " Toolkit ");
  wnputs("Name:", 2, 2, 0, colourScheme[kSchemeLabel]);
  wnputs("Date:", 2, 4, 0, colourScheme[kSchemeLabel]);
  attrset(colourScheme[kSchemeWindowFill]);
  formdraw(&form);
  bardraw(&bar, main);
  const int slot = hkregister(main, &bar, nullptr);

  for (;;) {
    formedit(&form);
    char status[40];
    std::snprintf(status, sizeof status, "Key %u", static_cast<unsigned>(lastkey));
    wnmsg(status, 1, 6, 0, MsgCentre, colourScheme[kSchemeWindowFill]);
    if (lastkey == KeyEsc) break;
    if (lastkey == KeyF4) {
      lastkey = 0;
      int chosen = picklist(&list, PickSelect);
      if (lastkey != KeyEsc && chosen < list.count) {
        std::memcpy(nameField, names[chosen], 11);
        formdraw(&form);
      }
      lastkey = 0;
    }
  }
  hkrelease(slot);
  wnclose(main, nullptr);
  msdriver(2);
  platform::exitProgram(0);
}

// The event codes' helpers and the mouse pointer.

#include "textwin/input.h"

#include "textwin/modulestate.h"

MousePointer mousePointer;

void resetInputState() { mousePointer = MousePointer{}; }

namespace {

// The letters on the keys of scan codes 10h..32h; blanks are no letter keys.
constexpr char kAltLetters[] = "QWERTYUIOP    ASDFGHJKL     ZXCVBNM";

}  // namespace

int altletter(uint16_t code) {
  if (code >= KeyAltFirst && code <= KeyAltLast) return kAltLetters[code - KeyAltFirst];
  if (code >= KeyAlt1 && code < KeyAlt0) return code - 327;
  if (code == KeyAlt0) return '0';
  return 0;
}

const uint16_t* wordfind(const uint16_t* list, uint16_t code) {
  if (!list) return nullptr;
  for (; *list != 0; ++list)
    if (*list == code) return list;
  return nullptr;
}

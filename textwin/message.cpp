// The message line and the progress box.

#include "textwin/message.h"

#include <cstring>

#include "platform/conio.h"
#include "solar/convert.h"
#include "textwin/draw.h"
#include "textwin/event.h"
#include "textwin/modulestate.h"
#include "textwin/screen.h"
#include "textwin/window.h"

namespace {

// Composes one-line messages for the current window and advances a progress bar over repeated
// calls. wnmsg builds the line in a local buffer, aligns and shows it, places the cursor, then
// beeps or waits if asked. progress remembers only the next column to fill, so one bar can be in
// progress at a time, and its box must be the current window at each update.
constexpr int kMaxMessageWidth = 132;
constexpr uint8_t kBarEmpty = 177, kBarFull = 219;

// The next bar column to fill in the open progress box.
int progressNextColumn = 2;

}  // namespace

void resetMessageState() { progressNextColumn = 2; }

void wnmsg(const char* text, int col, int row, int width, uint16_t flags, int attr) {
  if (col == 0) col = platform::conio::whereX();
  if (row == 0) row = platform::conio::whereY();
  if (width == 0) width = screenState.area.right - screenState.area.left + 1;
  if (width > kMaxMessageWidth) width = kMaxMessageWidth;
  if (width <= 0) return;

  char line[kMaxMessageWidth + 1];
  std::memset(line, ' ', width);
  line[width] = '\0';
  if (text) {
    size_t n = std::strlen(text);
    std::memcpy(line, text, n < static_cast<size_t>(width) ? n : width);
  }
  switch (flags & MsgCentre) {
    case MsgCentre: strcenter(line, width); break;
    case MsgRight: strright(line, width); break;
    case MsgLeft: strleft(line, width); break;
    default: break;
  }
  wnputs(line, col, row, width, attr);

  int cursor = col + width;
  // Steps the cursor back over trailing blanks to the cell after the text, but no further than col
  // + 1. With col 5, width 10 and "Hi" at the left it goes from 15 to 7.
  for (int i = width - 1; i >= 0 && line[i] == ' ' && cursor > col + 1; --i) --cursor;
  platform::conio::gotoXY(cursor, row);

  if (flags & MsgBeep) {
    platform::conio::tone(1000);
    platform::conio::delayMs(250);
    platform::conio::silence();
  }
  if (flags & MsgWait) {
    uint8_t state = screenState.cursorState;
    curset(kCursorVisible, kShapeKeep);
    lastkey = evget();
    // The line is erased in the window's current attribute, not in attr.
    std::memset(line, ' ', width);
    wnputs(line, col, row, width, screenState.currentAttr);
    curset(state, kShapeKeep);
  }
}

Window progress(int16_t percent, const char* text) {
  Window box = nullptr;
  if (text) {
    int n = static_cast<int>(std::strlen(text));
    box = wnopen2(n + 2, percent < 0 ? 1 : 2, kFrameDouble, kPlacePopupCentred, 1, "");
    curset(kCursorHidden, kShapeKeep);
    wnputs(text, 2, 1, 0, colourScheme[kSchemeProgressMessage]);
    progressNextColumn = 2;
  }
  if (percent < 0) return box;
  if (percent > 100) percent = 100;
  const int w = screenState.area.right - screenState.area.left + 1 - 2;
  // The last full column; the bar spans columns 2 to w + 1. With w 20, 50 percent gives 11, so ten
  // cells are full, and 0 percent gives 1, which fills none.
  const int f = percent * w / 100 + 1;
  if (text) {
    for (int c = progressNextColumn; c <= w + 1; ++c)
      wnputc(kBarEmpty, c, 2, colourScheme[kSchemeProgressBar]);
  }
  // Opening with a percentage already above 0 shows it at once.
  for (int c = progressNextColumn; c <= f; ++c)
    wnputc(kBarFull, c, 2, colourScheme[kSchemeProgressBar]);
  progressNextColumn = f + 1;
  return text ? box : windowStack.current;
}

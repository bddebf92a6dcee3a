/*
 * Keeps a 1-based output window over the 0-based display and writes text into it. Characters go
 * straight into the display's cells, while scrolling and clearing go through bios::scrollUp. No
 * cursor is stored here: whereX and whereY work it out from the hardware cursor and the window's
 * corner, so the same cell gives other values once the window moves. Sound and delay pass to the
 * backend.
 */
#include "platform/conio.h"

#include <cstring>

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/display.h"

namespace platform::conio {

namespace {
struct ConsoleState {
  int left = 1, top = 1, right = kScreenCols, bottom = kScreenRows;
  uint8_t attr = 0x07;
  int direct = 0;
  // Becomes the window's bottom at the next selectTextMode; until then the current window stays as
  // it is.
  int rows = kScreenRows;
};
ConsoleState console;

// Moves the hardware cursor to a window-relative position without checks.
void place(int x, int y) { display().setCursor(console.top + y - 2, console.left + x - 2); }

void scrollWindow() {
  bios::scrollUp(1, console.attr, static_cast<uint8_t>(console.top - 1),
                 static_cast<uint8_t>(console.left - 1), static_cast<uint8_t>(console.bottom - 1),
                 static_cast<uint8_t>(console.right - 1));
}

bool validRect(int left, int top, int right, int bottom) {
  return left >= 1 && top >= 1 && right <= kScreenCols && bottom <= kScreenRows && left <= right &&
         top <= bottom;
}
}  // namespace

void reset() {
  console = ConsoleState{};
  display().setCursor(0, 0);
}

void selectTextMode(int mode) {
  // Setting the mode blanks the screen and homes the cursor, so the text survives when the mode
  // already matches.
  if (bios::mode() != mode) bios::setMode(static_cast<uint8_t>(mode));
  console.left = 1;
  console.top = 1;
  console.right = kScreenCols;
  console.bottom = console.rows;
}

void setWindow(int left, int top, int right, int bottom) {
  if (!validRect(left, top, right, bottom)) return;
  console.left = left;
  console.top = top;
  console.right = right;
  console.bottom = bottom;
  place(1, 1);
}

void window(int& left, int& top, int& right, int& bottom) {
  left = console.left;
  top = console.top;
  right = console.right;
  bottom = console.bottom;
}

void gotoXY(int x, int y) {
  if (x < 1 || y < 1 || x > console.right - console.left + 1 ||
      y > console.bottom - console.top + 1)
    return;
  place(x, y);
}

// Undoes the sum in place: with the window's left at 10, display column 9 gives 9 - 10 + 2 = 1.
// The result lies outside the window when the cursor does.
int whereX() { return display().cursorCol() - console.left + 2; }
int whereY() { return display().cursorRow() - console.top + 2; }

void clearWindow() {
  bios::scrollUp(0, console.attr, static_cast<uint8_t>(console.top - 1),
                 static_cast<uint8_t>(console.left - 1), static_cast<uint8_t>(console.bottom - 1),
                 static_cast<uint8_t>(console.right - 1));
  place(1, 1);
}

void setTextAttr(uint8_t attr) { console.attr = attr; }
uint8_t textAttr() { return console.attr; }

void writeChars(const char* text, size_t n) {
  TextDisplay& d = display();
  const int width = console.right - console.left + 1;
  const int height = console.bottom - console.top + 1;
  int x = whereX(), y = whereY();
  // A cursor outside the window is brought to its first column or row, even when n is 0.
  if (x < 1 || x > width) x = 1;
  if (y < 1 || y > height) y = 1;
  for (size_t i = 0; i < n; ++i) {
    const auto ch = static_cast<uint8_t>(text[i]);
    switch (ch) {
      case '\r': x = 1; break;
      case '\n': ++y; break;
      case '\b':
        if (x > 1) --x;
        break;
      case '\a':
        backend().tone(800);
        backend().silence();
        break;
      default:
        d.put(console.top + y - 2, console.left + x - 2, ch, console.attr);
        ++x;
        break;
    }
    // Checked after each byte, so y passes the bottom by at most one row and one scroll is enough.
    // In an 80-column window a character in column 80 makes x 81, which wraps to column 1 at once;
    // on the bottom row that scrolls straight away.
    if (x > width) {
      x = 1;
      ++y;
    }
    if (y > height) {
      scrollWindow();
      y = height;
    }
  }
  place(x, y);
}

void writeString(const char* text) { writeChars(text, std::strlen(text)); }
void writeChar(char ch) { writeChars(&ch, 1); }

bool copyOut(int left, int top, int right, int bottom, void* buf) {
  if (!validRect(left, top, right, bottom)) return false;
  auto* out = static_cast<uint8_t*>(buf);
  const int width = (right - left + 1) * kCellBytes;
  for (int r = top; r <= bottom; ++r) {
    // The corners are 1-based: row 2, column 1 starts at byte (1 * 80 + 0) * 2 = 160. A full
    // screen needs 4000 bytes in buf.
    std::memcpy(out, display().memory() + ((r - 1) * kScreenCols + left - 1) * kCellBytes, width);
    out += width;
  }
  return true;
}

bool copyIn(int left, int top, int right, int bottom, const void* buf) {
  if (!validRect(left, top, right, bottom)) return false;
  const auto* in = static_cast<const uint8_t*>(buf);
  const int width = (right - left + 1) * kCellBytes;
  for (int r = top; r <= bottom; ++r) {
    // Writing the raw cells sets no flag; anyChanged finds the difference by comparison.
    std::memcpy(display().memory() + ((r - 1) * kScreenCols + left - 1) * kCellBytes, in, width);
    in += width;
  }
  return true;
}

void setDirectVideo(int direct) { console.direct = direct; }
int directVideo() { return console.direct; }

void setScreenRows(int rows) {
  if (rows >= 1 && rows <= kScreenRows) console.rows = rows;
}
int screenRows() { return console.rows; }

void tone(unsigned hz) { backend().tone(hz); }
void silence() { backend().silence(); }

void delayMs(unsigned ms) { backend().delay(ms); }

bool keyWaiting() {
  if (keyboard::available()) return true;
  pumpInput(5);
  return keyboard::available();
}

}  // namespace platform::conio

/*
 * Puts text, lines, boxes and shadows on the screen at positions inside the current window's area.
 * Everything ends in wnputs or wnputc, which either store characters and attributes straight in
 * video memory or go through the console, as screenState.videoMethod says. Both hide the mouse
 * pointer while they write, and console output is followed by a return to screenState.currentAttr.
 */
#include "textwin/draw.h"

#include <cstring>

#include "platform/bios.h"
#include "platform/conio.h"
#include "platform/display.h"
#include "textwin/screen.h"

namespace {

namespace conio = platform::conio;

bool fastMethod() { return screenState.videoMethod == kVideoFast; }

int areaWidth() { return screenState.area.right - screenState.area.left + 1; }
int areaHeight() { return screenState.area.bottom - screenState.area.top + 1; }

// A cell of video memory, 0-based absolute row and column.
void storeCell(int row, int col, uint8_t ch, uint8_t attr) {
  // Cells off the screen are dropped, so the address below stays inside video memory. On an
  // 80-column screen, row 2, column 5 is byte offset (2 * 80 + 5) * 2 = 330.
  if (row < 0 || row >= screenState.rows || col < 0 || col >= screenState.columns) return;
  uint8_t* cell =
      platform::videoMemory(screenState.videoMemory) + (row * screenState.columns + col) * 2;
  cell[0] = ch;
  cell[1] = attr;
}

// The fast method's own text output: wraps at the area's right edge and
// scrolls the area at its bottom; the hardware cursor follows the text.
void fastRow(const char* text, int length, int column, int r, uint8_t attr) {
  const ScreenArea& a = screenState.area;
  int c = column + a.left - 2;
  int l = r + a.top - 2;
  for (int i = 0; i < length; ++i) {
    const auto ch = static_cast<uint8_t>(text[i]);
    // c is 0-based and a.right 1-based, so equality means one past the last column. Testing before
    // the store keeps text that just fills the last row from scrolling.
    if (ch == '\n' || c >= a.right) {
      ++l;
      c = a.left - 1;
      if (l >= a.bottom) {
        platform::bios::scrollUp(
            1, attr, static_cast<uint8_t>(a.top - 1), static_cast<uint8_t>(a.left - 1),
            static_cast<uint8_t>(a.bottom - 1), static_cast<uint8_t>(a.right - 1));
        l = a.bottom - 1;
      }
    }
    if (ch != '\n') {
      storeCell(l, c, ch, attr);
      ++c;
    }
  }
  platform::bios::setCursorPos(static_cast<uint8_t>(l), static_cast<uint8_t>(c));
}

// The console's text output; stops at a zero byte within the length, and on
// the area's last row never reaches its last column (the console would scroll).
void consoleRow(const char* text, int length, int column, int r, uint8_t attr) {
  // In an area 40 wide, 10 characters at column 35 are cut to 5, which fill columns 35 to 39.
  if (r == areaHeight()) {
    while (length > 0 && column + length > areaWidth()) --length;
  }
  const size_t n = length > 0 ? strnlen(text, static_cast<size_t>(length)) : 0;
  conio::gotoXY(column, r);
  conio::setTextAttr(attr);
  conio::writeChars(text, n);
}

}  // namespace

void wnputs(const char* text, int column, int row, int length, uint16_t attr) {
  pointerhide();
  if (length == 0) length = static_cast<int>(std::strlen(text));
  if (column == 0) column = conio::whereX();
  if (row == 0) row = conio::whereY();
  // Row 0x0203 means 3 rows starting at row 3. For more than one row the caller gives length
  // itself, and text must hold that many characters per row, since it advances by length whatever
  // was written.
  const int rows = row / 256 + 1;
  int r = row & 255;
  for (int i = 0; i < rows; ++i) {
    if (fastMethod())
      fastRow(text, length, column, r, static_cast<uint8_t>(attr));
    else
      consoleRow(text, length, column, r, static_cast<uint8_t>(attr));
    text += length;
    ++r;
  }
  conio::setTextAttr(screenState.currentAttr);
  pointershow();
}

void wnputc(uint16_t ch, int column, int row, uint16_t attr) {
  pointerhide();
  const int absRow = row + screenState.area.top - 1;
  const int absCol = column + screenState.area.left - 1;
  if (fastMethod()) {
    storeCell(absRow - 1, absCol - 1, static_cast<uint8_t>(ch), static_cast<uint8_t>(attr));
  } else if (absRow != screenState.area.bottom || absCol != screenState.area.right) {
    conio::gotoXY(column, row);
    conio::setTextAttr(static_cast<uint8_t>(attr));
    conio::writeChar(static_cast<char>(ch));
    conio::setTextAttr(screenState.currentAttr);
  }
  pointershow();
}

void wnputhot(const char* text, int column, int row, uint16_t attr, uint16_t hotAttr) {
  // Column and row 0 stand for the cursor's; they are settled once here, since
  // the pieces below are written at columns counted from the start.
  if (column == 0) column = conio::whereX();
  if (row == 0) row = conio::whereY();
  const char* tilde = std::strchr(text, '~');
  if (tilde != nullptr) {
    const int before = static_cast<int>(tilde - text);
    // A leading tilde skips this call, because a length of 0 would make wnputs write the whole
    // text. "E~xit" becomes "E", a hot 'x' and "it".
    if (before > 0) {
      wnputs(text, column, row, before, attr);
      column += before;
    }
    // With equal colours, the intensity bit is what can set the hot letter apart.
    if (hotAttr == attr) hotAttr |= 0x08;
    text = tilde + 1;
    if (*text != '\0') {
      wnputc(static_cast<uint8_t>(*text), column, row, hotAttr);
      ++column;
      ++text;
    }
  }
  if (*text != '\0') wnputs(text, column, row, 0, attr);
}

void wnline(int column, int row, int count, int direction, uint16_t type, uint16_t attr) {
  const bool horizontal = direction == kLineLeft || direction == kLineRight;
  uint16_t ch = type;
  if (type == 0 || type == 1)
    ch = horizontal ? 196 : 179;
  else if (type == 2)
    ch = horizontal ? 205 : 186;
  int step = (direction == kLineLeft || direction == kLineUp) ? -1 : 1;
  if (count < 0) {
    count = -count;
    step = -step;
  }
  for (int i = 0; i < count; ++i) {
    wnputc(ch, column, row, attr);
    if (horizontal)
      column += step;
    else
      row += step;
  }
}

void wnbox(int left, int top, int right, int bottom, uint16_t type, uint16_t attr) {
  // Top-left, top-right, bottom-left, bottom-right, left, right, top, bottom.
  static const uint8_t kSingle[8] = {218, 191, 192, 217, 179, 179, 196, 196};
  static const uint8_t kDouble[8] = {201, 187, 200, 188, 186, 186, 205, 205};
  if (type == 0) type = kBoxDouble;
  uint16_t c[8];
  for (int i = 0; i < 8; ++i)
    c[i] = type == kBoxSingle ? kSingle[i] : type == kBoxDouble ? kDouble[i] : type;
  // These count the cells between the corners: columns 1 to 10 give w = 8. right must exceed left
  // and bottom exceed top, because a negative count makes wnline draw backwards.
  const int w = right - left - 1, h = bottom - top - 1;
  wnline(left, bottom - 1, h, kLineUp, c[4], attr);
  wnputc(c[0], left, top, attr);
  wnline(left + 1, top, w, kLineRight, c[6], attr);
  wnputc(c[1], right, top, attr);
  wnline(right, top + 1, h, kLineDown, c[5], attr);
  wnputc(c[3], right, bottom, attr);
  wnline(right - 1, bottom, w, kLineLeft, c[7], attr);
  wnputc(c[2], left, bottom, attr);
}

void wnshadow(int left, int top, int right, int bottom) {
  const ScreenArea& a = screenState.area;
  // The shadow needs a free column at the right and a free row below; without both, none is drawn.
  if (right + a.left - 1 >= a.right || bottom + a.top - 1 >= a.bottom) return;
  uint16_t shadowAttr = colourScheme[kSchemeShadow];
  uint16_t cellAttr = 0;
  for (int row = top + 1; row <= bottom; ++row) {
    conio::gotoXY(right + 1, row);
    // The character is read back and rewritten in the shadow colours, so the text under the shadow
    // stays.
    const int ch = cellread(&cellAttr);
    wnputc(static_cast<uint16_t>(ch), right + 1, row, shadowAttr);
  }
  const bool oneRow = top == bottom;
  if (oneRow) {
    pointerhide();
    conio::gotoXY(right + 1, top);
    cellread(&cellAttr);
    // The half block keeps the cell's background and takes only its foreground from the scheme:
    // 0x71 with 0x08 gives 0x78. The row below reuses this one value.
    shadowAttr =
        static_cast<uint16_t>((cellAttr & 0xF0) | (colourScheme[kSchemeButtonShadow] & 0x0F));
    wnputc(220, right + 1, top, shadowAttr);
    pointershow();
  }
  for (int col = left + 1; col <= right + 1; ++col) {
    conio::gotoXY(col, bottom + 1);
    const int ch = oneRow ? 223 : cellread(&cellAttr);
    wnputc(static_cast<uint16_t>(ch), col, bottom + 1, shadowAttr);
  }
}

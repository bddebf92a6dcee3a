/*
 * Answers the video, equipment and keyboard services from the in-memory display and a key queue.
 * The video calls work on the shared TextDisplay, while the installed adapter decides what
 * equipment and egaInfo return. Backends push keys, and read pumps input until one is queued.
 */
#include "platform/bios.h"

#include <deque>

#include "platform/backend.h"
#include "platform/display.h"

namespace platform {

namespace {
Adapter installedAdapter = Adapter::ColourVga;

bool monoAdapter(Adapter a) { return a == Adapter::Mono || a == Adapter::MonoVga; }
bool answersEga(Adapter a) { return a == Adapter::ColourVga || a == Adapter::MonoVga; }
uint16_t usualShape(uint8_t mode) { return mode == 7 ? 0x0B0C : 0x0607; }

std::deque<keyboard::Key>& keyQueue() {
  static std::deque<keyboard::Key> q;
  return q;
}
}  // namespace

void setAdapter(Adapter a) {
  installedAdapter = a;
  const uint8_t mode = monoAdapter(a) ? 7 : 3;
  display().setMode(mode);
  // reset leaves the mode alone, so both calls are needed; a monochrome adapter ends in mode 7
  // with shape 0x0B0C.
  display().reset(usualShape(mode));
}

Adapter adapter() { return installedAdapter; }

namespace bios {

void setMode(uint8_t mode) {
  mode &= 0x7F;
  display().setMode(mode);
  display().reset(usualShape(mode));
}

uint8_t mode() { return display().mode(); }

void setCursorShape(uint16_t cx) { display().setCursorShape(cx); }

void setCursorPos(uint8_t row, uint8_t col) { display().setCursor(row, col); }

uint16_t cursorShape() { return display().cursorShape(); }

void cursorPos(uint8_t& row, uint8_t& col) {
  row = static_cast<uint8_t>(display().cursorRow());
  col = static_cast<uint8_t>(display().cursorCol());
}

uint16_t readCell() {
  TextDisplay& d = display();
  const int r = d.cursorRow(), c = d.cursorCol();
  // A space in 07h reads as 0x0720; a cursor off the screen gives 0.
  return static_cast<uint16_t>(d.attrAt(r, c) << 8 | d.charAt(r, c));
}

void scrollUp(uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
              uint8_t right) {
  TextDisplay& d = display();
  if (bottom >= kScreenRows) bottom = kScreenRows - 1;
  if (right >= kScreenCols) right = kScreenCols - 1;
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  const int n = (lines == 0 || lines > height) ? height : lines;
  // Rows go top to bottom because each takes its cells from n rows below, which must not be
  // overwritten yet. With rows 0 to 24 and n = 1, rows 0 to 23 move and row 24 is blanked.
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      if (r + n <= bottom)
        d.put(r, c, d.charAt(r + n, c), d.attrAt(r + n, c));
      else
        d.put(r, c, ' ', attr);
    }
  }
}

uint16_t equipment() {
  // Two floppies, a math unit absent, the initial video mode in bits 4-5.
  const uint16_t video = monoAdapter(installedAdapter) ? 0x30 : 0x20;
  return static_cast<uint16_t>(0x0001 | video);
}

uint16_t egaInfo(uint16_t bx) {
  // Only BL = 10h on an adapter that answers the query changes BX: to 0x0003 for colour, 0x0103
  // for mono.
  if ((bx & 0xFF) != 0x10 || !answersEga(installedAdapter)) return bx;
  const uint16_t bh = installedAdapter == Adapter::MonoVga ? 1 : 0;
  return static_cast<uint16_t>(bh << 8 | 0x03);  // 256 KB of video memory
}

}  // namespace bios

namespace keyboard {

void push(uint8_t ch, uint8_t scan) { keyQueue().push_back(Key{ch, scan}); }

bool available() { return !keyQueue().empty(); }

Key read() {
  while (keyQueue().empty()) pumpInput(20);
  Key k = keyQueue().front();
  keyQueue().pop_front();
  return k;
}

void clear() { keyQueue().clear(); }

}  // namespace keyboard

}  // namespace platform

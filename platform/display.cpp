/*
 * Holds the screen cells, cursor and mode that bios and conio work on. Writes change the cells
 * only; anyChanged and takeChanges find them later by comparing with the copy last shown, or count
 * every cell while allChanged_ is set. Access by row and column is bounds-checked, access through
 * memory() is not.
 */
#include "platform/display.h"

#include <cstring>

namespace platform {

namespace {
bool onScreen(int row, int col) {
  return row >= 0 && row < kScreenRows && col >= 0 && col < kScreenCols;
}
int offset(int row, int col) { return (row * kScreenCols + col) * kCellBytes; }
}  // namespace

void TextDisplay::reset(uint16_t cursorShape) {
  for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
    cells_[i * kCellBytes] = ' ';
    cells_[i * kCellBytes + 1] = 0x07;
  }
  cursorRow_ = cursorCol_ = 0;
  cursorShape_ = cursorShape;
  // Makes the next takeChanges report every cell, even those whose bytes match the shown copy.
  allChanged_ = true;
}

uint8_t TextDisplay::charAt(int row, int col) const {
  return onScreen(row, col) ? cells_[offset(row, col)] : 0;
}

uint8_t TextDisplay::attrAt(int row, int col) const {
  return onScreen(row, col) ? cells_[offset(row, col) + 1] : 0;
}

void TextDisplay::put(int row, int col, uint8_t ch, uint8_t attr) {
  if (!onScreen(row, col)) return;
  cells_[offset(row, col)] = ch;
  cells_[offset(row, col) + 1] = attr;
}

void TextDisplay::setCursor(int row, int col) {
  // Stored unchecked; for a position off the screen cursorVisible returns false.
  cursorRow_ = row;
  cursorCol_ = col;
}

bool TextDisplay::cursorVisible() const {
  const int start = cursorShape_ >> 8;
  return (start & 0x20) == 0 && onScreen(cursorRow_, cursorCol_);
}

bool TextDisplay::anyChanged() const {
  return allChanged_ || std::memcmp(cells_, shown_, sizeof cells_) != 0;
}

std::string TextDisplay::textRow(int row) const {
  std::string s;
  for (int c = 0; c < kScreenCols; ++c) s += static_cast<char>(charAt(row, c));
  return s;
}

std::string TextDisplay::attrRow(int row) const {
  std::string s;
  for (int c = 0; c < kScreenCols; ++c) s += static_cast<char>(attrAt(row, c));
  return s;
}

TextDisplay& display() {
  static TextDisplay d = [] {
    TextDisplay t;
    t.reset(0x0607);
    return t;
  }();
  return d;
}

uint8_t* videoMemory(uint32_t farAddress) {
  // Both adapters' segments lead to the one display; the offset picks the cell.
  const uint32_t off = farAddress & 0xFFFFu;
  // 0xB80000A0 has offset 160, which is row 1, column 0; an offset of 4000 or more gives the first
  // cell.
  if (off >= kScreenRows * kScreenCols * kCellBytes) return display().memory();
  return display().memory() + off;
}

}  // namespace platform

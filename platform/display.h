#pragma once
// The PC's text display held in memory: 80 x 25 cells of (character,
// attribute) bytes, the hardware cursor, and a record of which cells have
// changed since the backend last showed them.
//
// Video memory is one buffer, whether the program addresses it at B800:0000
// (colour) or B000:0000 (monochrome); how it is shown follows the BIOS video
// mode (7 = monochrome attributes, anything else = colours).

#include <cstdint>
#include <string>

namespace platform {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;
constexpr int kCellBytes = 2;                   // character first, attribute second
constexpr uint32_t kColourVideo = 0xB8000000u;  // B800:0000
constexpr uint32_t kMonoVideo = 0xB0000000u;    // B000:0000

class TextDisplay {
 public:
  // Blank cells (space, 07h), cursor at the top left with the given shape.
  void reset(uint16_t cursorShape);

  // The raw bytes, kScreenRows * kScreenCols * kCellBytes, row after row.
  uint8_t* memory() { return cells_; }
  const uint8_t* memory() const { return cells_; }

  // 0-based cell access; positions outside the screen read as 0 and ignore writes.
  uint8_t charAt(int row, int col) const;
  uint8_t attrAt(int row, int col) const;
  void put(int row, int col, uint8_t ch, uint8_t attr);

  // Hardware cursor, 0-based. The shape is start scan line (high byte) and
  // end scan line (low byte); bit 5 of the start line hides the cursor.
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  void setCursor(int row, int col);
  uint16_t cursorShape() const { return cursorShape_; }
  void setCursorShape(uint16_t shape) { cursorShape_ = shape; }
  bool cursorVisible() const;

  // BIOS video mode (3 colour text, 7 monochrome text); decides how
  // attributes are shown.
  uint8_t mode() const { return mode_; }
  void setMode(uint8_t mode) { mode_ = mode; }

  // Change tracking. Calls fn(row, col) for every cell whose bytes differ
  // from what was last taken, and remembers the current contents as shown.
  template <typename Fn>
  void takeChanges(Fn fn) {
    if (!anyChanged()) return;
    for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
      const int b = i * kCellBytes;
      if (allChanged_ || cells_[b] != shown_[b] || cells_[b + 1] != shown_[b + 1]) {
        shown_[b] = cells_[b];
        shown_[b + 1] = cells_[b + 1];
        fn(i / kScreenCols, i % kScreenCols);
      }
    }
    allChanged_ = false;
  }
  // Every cell counts as changed at the next takeChanges (after a resize).
  void markAllChanged() { allChanged_ = true; }
  bool anyChanged() const;

  // For tests: one row as its characters, and as its attributes (one byte a cell).
  std::string textRow(int row) const;
  std::string attrRow(int row) const;

 private:
  uint8_t cells_[kScreenRows * kScreenCols * kCellBytes] = {};
  uint8_t shown_[kScreenRows * kScreenCols * kCellBytes] = {};
  bool allChanged_ = true;
  int cursorRow_ = 0, cursorCol_ = 0;
  uint16_t cursorShape_ = 0x0607;
  uint8_t mode_ = 3;
};

// The one display of the machine.
TextDisplay& display();

// Video memory at a far address (segment in the high word, offset in the low
// word): B800:0000 and B000:0000 both reach the display's cells.
uint8_t* videoMemory(uint32_t farAddress);

}  // namespace platform

// The console library: its window, writing and scrolling, rectangles and
// the text mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/conio.h"
#include "platform/display.h"
#include "platform/machinereset.h"

namespace conio = platform::conio;
namespace bios = platform::bios;
using platform::display;

namespace {

// The display, window, attribute and cursor are shared by the whole program, so each test starts
// from a reset machine. Expectations of blank rows and of mode 3 rest on that.
class Console : public ::testing::Test {
 protected:
  void SetUp() override { platform::resetMachine(); }

  // Row (1-based) of the screen, columns from..to (1-based, inclusive).
  static std::string text(int row, int from = 1, int to = 80) {
    // Tests count from 1 as the console calls do, while textRow and substr count from 0: text(3,
    // 10, 16) takes seven characters at offset 9 of row 2.
    return display().textRow(row - 1).substr(from - 1, to - from + 1);
  }
};

TEST_F(Console, WriteWrapsAtTheWindowEdgeAndScrollsAtItsBottom) {
  conio::setWindow(11, 3, 15, 4);  // five columns, two rows
  conio::setTextAttr(0x1E);
  conio::writeString("abcdefgh");
  // Columns 10 and 16 lie just outside the window; their blanks show that the wrap did not spill
  // over either edge.
  EXPECT_EQ(text(3, 10, 16), " abcde ");
  EXPECT_EQ(text(4, 10, 16), " fgh   ");
  // The cursor position is relative to the window: after "fgh" it stands in column 4 of row 2,
  // which is screen column 14 of row 4.
  EXPECT_EQ(conio::whereX(), 4);
  EXPECT_EQ(conio::whereY(), 2);
  EXPECT_EQ(display().attrAt(3, 12), 0x1E);

  // Filling the last cell scrolls the window, blank row in the text attribute.
  conio::writeString("ij");
  EXPECT_EQ(text(3, 10, 16), " fghij ");
  EXPECT_EQ(text(4, 10, 16), "       ");
  EXPECT_EQ(display().attrAt(3, 14), 0x1E);
  EXPECT_EQ(conio::whereX(), 1);
  EXPECT_EQ(conio::whereY(), 2);
  // Nothing outside the window moved.
  EXPECT_EQ(text(2), std::string(80, ' '));
  EXPECT_EQ(text(5), std::string(80, ' '));
}

TEST_F(Console, ControlCharactersMoveTheCursor) {
  conio::setWindow(1, 1, 20, 5);
  // Backspace only steps back and erases nothing itself; the X then overwrites the e.
  conio::writeString("abc\r\nde\bX");
  EXPECT_EQ(text(1, 1, 4), "abc ");
  EXPECT_EQ(text(2, 1, 4), "dX  ");
}

TEST_F(Console, CursorMoveOutsideTheWindowIsIgnored) {
  conio::setWindow(10, 5, 19, 9);  // 10 x 5
  conio::gotoXY(3, 2);
  // Each pair lies one step past a different edge of the 10 x 5 window.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {11, 1}, {1, 6}}) {
    conio::gotoXY(x, y);
    EXPECT_EQ(conio::whereX(), 3) << x << "," << y;
    EXPECT_EQ(conio::whereY(), 2) << x << "," << y;
  }
  conio::gotoXY(10, 5);
  // The display counts from 0 on the whole screen: window column 10 is screen column 10 + 10 - 1 =
  // 19, stored as 18, and row 5 is 5 + 5 - 1 = 9, stored as 8.
  EXPECT_EQ(display().cursorCol(), 18);
  EXPECT_EQ(display().cursorRow(), 8);
}

TEST_F(Console, ClearWindowBlanksOnlyTheWindow) {
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) display().put(r, c, 'x', 0x07);
  conio::setWindow(3, 2, 6, 3);
  conio::setTextAttr(0x4F);
  // Moves the cursor off the corner first, so that finding it at 1,1 later proves that clearing
  // sends it home.
  conio::gotoXY(2, 2);
  conio::clearWindow();
  EXPECT_EQ(text(1, 1, 8), "xxxxxxxx");
  EXPECT_EQ(text(2, 1, 8), "xx    xx");
  EXPECT_EQ(text(3, 1, 8), "xx    xx");
  EXPECT_EQ(text(4, 1, 8), "xxxxxxxx");
  EXPECT_EQ(display().attrAt(1, 2), 0x4F);
  EXPECT_EQ(conio::whereX(), 1);
  EXPECT_EQ(conio::whereY(), 1);
}

TEST_F(Console, RectanglesCopyOutAndBackByteForByte) {
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c)
      display().put(r, c, static_cast<uint8_t>(r * 80 + c), static_cast<uint8_t>(c * 3 + r));
  // Three columns by two rows, with a character byte and an attribute byte for each cell: 12
  // bytes.
  std::vector<uint8_t> saved(3 * 2 * 2);
  EXPECT_FALSE(conio::copyOut(79, 24, 80, 26, saved.data()));  // row 26 is off the screen
  ASSERT_TRUE(conio::copyOut(78, 23, 80, 24, saved.data()));
  EXPECT_EQ(saved[0], display().charAt(22, 77));
  EXPECT_EQ(saved[1], display().attrAt(22, 77));
  // A saved row takes 3 x 2 = 6 bytes, so byte 6 starts the second row.
  EXPECT_EQ(saved[6], display().charAt(23, 77));

  // Must be copied before the clearing below, since memory() gives the live screen; 80 x 25 cells
  // of two bytes are 4000.
  const std::vector<uint8_t> before(display().memory(), display().memory() + 4000);
  conio::setWindow(1, 1, 80, 25);
  conio::clearWindow();
  // The rectangle goes back to another place of the same size, so cell (0,0) must now hold what
  // was at (22,77), and (1,2) what was at (23,79).
  ASSERT_TRUE(conio::copyIn(1, 1, 3, 2, saved.data()));
  EXPECT_EQ(display().charAt(0, 0), before[(22 * 80 + 77) * 2]);
  EXPECT_EQ(display().attrAt(1, 2), before[(23 * 80 + 79) * 2 + 1]);
  EXPECT_FALSE(conio::copyIn(0, 1, 3, 2, saved.data()));
}

TEST_F(Console, TextModeIsSetOnlyWhenItDiffers) {
  display().put(0, 0, 'x', 0x07);
  // A small window, to show that selecting the mode already set still restores the full window.
  conio::setWindow(5, 5, 10, 10);
  conio::selectTextMode(3);  // already mode 3: the screen stays
  EXPECT_EQ(display().charAt(0, 0), 'x');
  int l, t, r, b;
  conio::window(l, t, r, b);
  EXPECT_EQ(std::vector<int>({l, t, r, b}), std::vector<int>({1, 1, 80, 25}));
  conio::selectTextMode(7);
  EXPECT_EQ(bios::mode(), 7);
  EXPECT_EQ(display().charAt(0, 0), ' ');
  EXPECT_EQ(bios::cursorShape(), 0x0B0C);
}

}  // namespace

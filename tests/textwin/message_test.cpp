// The message line and the progress box.

#include "textwin/message.h"

#include "platform/conio.h"
#include "textwin/draw.h"
#include "toolkit_fixture.h"

namespace {

using MessageTest = ToolkitTest;

// A window whose inner area is columns 11..53 (43 wide), rows 6..10.
Window openWide() { return wnopen(10, 5, 54, 11, 0x0101, 0x1F, 0x1F, nullptr); }

// Width 0 means the whole inner width: 43 - 11 leaves 32 blanks, 16 on each side. MsgLeft drops
// leading blanks, while flags 0 keeps them. Text longer than the width is cut at its end.
TEST_F(MessageTest, AlignsTheTextInTheLine) {
  Window w = openWide();
  struct Case {
    uint16_t flags;
    int width;
    const char* text;
    std::string line;
  } cases[] = {
      {MsgCentre, 0, "Version 1.2", std::string(16, ' ') + "Version 1.2" + std::string(16, ' ')},
      {MsgRight, 10, "abc", "       abc"},
      {MsgLeft, 10, "  abc", "abc       "},
      {0, 10, "  abc", "  abc     "},
      {MsgCentre, 5, "a long text", "a lon"},
  };
  for (const Case& c : cases) {
    wnmsg(c.text, 1, 2, c.width, c.flags, 0x1E);
    EXPECT_EQ(cells(11, 7, static_cast<int>(c.line.size())), c.line) << c.text;
    EXPECT_EQ(attrAt(11, 7), 0x1E);
  }
  wnclose(w, nullptr);
}

TEST_F(MessageTest, CursorFollowsTheLastCharacter) {
  Window w = openWide();
  wnmsg("Version 1.2", 1, 1, 0, MsgCentre, 0x1F);
  // Inner column 1 is screen column 11; after 16 blanks and 11 characters the cursor stands just
  // behind the text, at 38.
  EXPECT_EQ(cursorCol(), 11 + 16 + 11);
  EXPECT_EQ(cursorRow(), 6);
  wnmsg("", 1, 1, 10, 0, 0x1F);
  EXPECT_EQ(cursorCol(), 12) << "never left of column + 1";
  // Column and row 0 are the cursor's.
  platform::conio::gotoXY(3, 4);
  wnmsg("xy", 0, 0, 4, 0, 0x1F);
  // Cursor position (3, 4) inside the window is column 10 + 3, row 5 + 4 of the screen.
  EXPECT_EQ(cells(13, 9, 4), "xy  ");
  wnclose(w, nullptr);
}

TEST_F(MessageTest, WaitsForAKeyAndErases) {
  Window w = openWide();
  // Queued beforehand, because MsgWait makes wnmsg read a key before it returns.
  key('q');
  const unsigned long delayedBefore = platform::memoryBackend().delayedMs();
  wnmsg("Press a key", 1, 3, 20, MsgWait | MsgBeep, 0x4F);
  EXPECT_EQ(lastkey, 'q');
  EXPECT_EQ(cells(11, 8, 20), std::string(20, ' '));
  EXPECT_EQ(attrAt(11, 8), 0x1F) << "erased in the current attribute";
  EXPECT_EQ(platform::memoryBackend().delayedMs() - delayedBefore, 250u);
  EXPECT_EQ(platform::memoryBackend().lastTone(), 0u) << "the speaker is silent again";
  wnclose(w, nullptr);
}

TEST_F(MessageTest, ProgressBoxFillsItsBar) {
  Window box = progress(0, " Loading Database... ");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(windowStack.current, box);
  // 25 x 4 cells centred on the screen: columns 28..52, rows 10..13.
  EXPECT_EQ(box->left, 28);
  EXPECT_EQ(box->top, 10);
  EXPECT_EQ(box->right, 52);
  EXPECT_EQ(box->bottom, 13);
  EXPECT_EQ(cells(28, 11, 25), "\xba  Loading Database...  \xba");
  EXPECT_EQ(attrAt(30, 11), colourScheme[17]);
  const std::string empty(21, '\xb1');
  EXPECT_EQ(cells(30, 12, 21), empty);
  EXPECT_EQ(attrAt(30, 12), colourScheme[42]);
  EXPECT_EQ(cells(29, 12, 1), " ");
  EXPECT_EQ(cells(51, 12, 1), " ");

  EXPECT_EQ(progress(50, nullptr), box);
  // The bar has 21 cells and parts of a cell are dropped: 50 percent is 10.5, so 10 are filled. 30
  // percent would be 6, fewer than already shown, and 150 fills no more than the 21.
  EXPECT_EQ(cells(30, 12, 21), std::string(10, '\xdb') + std::string(11, '\xb1'));
  progress(30, nullptr);  // smaller: nothing drawn
  EXPECT_EQ(cells(30, 12, 21), std::string(10, '\xdb') + std::string(11, '\xb1'));
  progress(150, nullptr);
  EXPECT_EQ(cells(30, 12, 21), std::string(21, '\xdb'));
  EXPECT_EQ(progress(-1, nullptr), nullptr);
  wnclose(box, nullptr);
  // Closing the box brings back the blank row that was under it.
  EXPECT_EQ(row(12), std::string(80, ' '));
}

// The box is four columns wider than its text, so "Wait" gives 8. Without the bar's row its height
// is 3 instead of 4.
TEST_F(MessageTest, NegativePercentOpensABoxWithoutBar) {
  Window box = progress(-1, "Wait");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->bottom - box->top + 1, 3);
  EXPECT_EQ(box->right - box->left + 1, 8);
  wnclose(box, nullptr);
}

// The first call already fills 10 of the 21 cells, with no second call needed.
TEST_F(MessageTest, OpeningAboveZeroShowsTheFilledPart) {
  Window box = progress(50, " Loading Database... ");
  EXPECT_EQ(cells(30, 12, 21), std::string(10, '\xdb') + std::string(11, '\xb1'));
  wnclose(box, nullptr);
}

}  // namespace

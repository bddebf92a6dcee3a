// Drawing: the fast method's wrapping and scrolling, the console methods'
// last-cell rule, row blocks, hot letters, lines, boxes and shadows.

#include <gtest/gtest.h>

#include <string>

#include "platform/conio.h"
#include "platform/display.h"
#include "screen_fixture.h"
#include "textwin/draw.h"

namespace {

class Draw : public ScreenTest {
 protected:
  // A frameless window whose inner area is columns 11-15, rows 6-7.
  Window smallWindow() { return wnopen(11, 6, 15, 7, kWnSave, 0, 0x07, nullptr); }
};

TEST_F(Draw, FastTextWrapsAtTheAreaEdgeAndScrollsAtItsBottom) {
  vidinit(kVideoFast, 3);
  Window w = smallWindow();
  wnputs("abcdefghijkl", 1, 1, 0, 0x1E);
  EXPECT_EQ(text(6, 10, 16), " fghij ");
  EXPECT_EQ(text(7, 10, 16), " kl    ");
  EXPECT_EQ(attrs(7, 10, 16, {{0x07, '.'}, {0x1E, 'y'}}), ".yyyyy.");
  // The hardware cursor follows the text.
  EXPECT_EQ(platform::display().cursorRow(), 6);
  EXPECT_EQ(platform::display().cursorCol(), 12);
  // A line feed starts the next row without being shown.
  wnputs("ab\ncd", 1, 1, 0, 0x1E);
  EXPECT_EQ(text(6, 11, 15), "abhij");
  EXPECT_EQ(text(7, 11, 15), "cd   ");
  wnclose(w, nullptr);
}

TEST_F(Draw, ConsoleMethodsNeverWriteTheLastCellOfTheArea) {
  for (int16_t method : {kVideoBios, kVideoDirect}) {
    vidinit(method, 3);
    Window w = smallWindow();
    wnputs("abcde", 1, 2, 0, 0x1E);  // exactly the width, on the last row
    EXPECT_EQ(text(7, 11, 15), "abcd ") << method;
    wnputs("vwxyz", 3, 2, 0, 0x1E);
    EXPECT_EQ(text(7, 11, 15), "abvw ") << method;
    wnputs("0123456", 1, 1, 0, 0x1E);  // not the last row: the console wraps
    EXPECT_EQ(text(6, 11, 15), "01234") << method;
    EXPECT_EQ(text(7, 11, 15), "56vw ") << method;
    wnputc('Z', 5, 2, 0x1E);
    EXPECT_EQ(text(7, 15, 15), " ") << method;
    wnputc('Z', 5, 1, 0x1E);
    EXPECT_EQ(text(6, 15, 15), "Z") << method;
    // The console attribute returns to the current one.
    EXPECT_EQ(platform::conio::textAttr(), 0x07);
    wnclose(w, nullptr);
  }
  vidinit(kVideoFast, 3);
  Window w = smallWindow();
  wnputc('Z', 5, 2, 0x1E);  // the fast method writes it
  EXPECT_EQ(text(7, 15, 15), "Z");
  wnclose(w, nullptr);
}

TEST_F(Draw, StopsAtAZeroByteWithinTheLength) {
  wnputs("ab\0cd", 1, 1, 5, 0x1E);
  EXPECT_EQ(text(1, 1, 5), "ab   ");
}

TEST_F(Draw, RowHighByteWritesABlockOfRows) {
  for (int16_t method : {kVideoDirect, kVideoFast}) {
    vidinit(method, 3);
    platform::display().reset(0x0607);
    wnputs("0123456789abcdefghijABCDEFGHIJ-not-this", 4, 2 * 256 + 5, 10, 0x1E);
    EXPECT_EQ(text(5, 3, 14), " 0123456789 ") << method;
    EXPECT_EQ(text(6, 3, 14), " abcdefghij ") << method;
    EXPECT_EQ(text(7, 3, 14), " ABCDEFGHIJ ") << method;
    EXPECT_EQ(text(8, 3, 14), std::string(12, ' ')) << method;
  }
}

TEST_F(Draw, ColumnAndRowZeroMeanTheCursor) {
  platform::conio::gotoXY(20, 9);
  wnputs("abc", 0, 0, 0, 0x1E);
  wnputs("de", 0, 0, 0, 0x1E);  // continues where the text ended
  EXPECT_EQ(text(9, 20, 24), "abcde");
}

TEST_F(Draw, HotLetter) {
  const std::map<uint8_t, char> legend{{0x70, 'n'}, {0x74, 'h'}, {0x78, 'b'}, {0x07, '.'}};
  wnputhot(" ~Setup ", 3, 2, 0x70, 0x74);
  EXPECT_EQ(text(2, 2, 10), "  Setup  ");
  EXPECT_EQ(attrs(2, 2, 10, legend), ".nhnnnnn.");
  // The same attribute for both: the hot letter gets the intensity bit.
  wnputhot("~Exit", 3, 3, 0x70, 0x70);
  EXPECT_EQ(text(3, 3, 6), "Exit");
  EXPECT_EQ(attrs(3, 3, 6, legend), "bnnn");
  // No '~': all in the attribute; a second '~' is shown.
  wnputhot("a~b~c", 3, 4, 0x70, 0x74);
  EXPECT_EQ(text(4, 3, 6), "ab~c");
  EXPECT_EQ(attrs(4, 3, 6, legend), "nhnn");
  wnputhot("plain", 3, 5, 0x70, 0x74);
  EXPECT_EQ(attrs(5, 3, 7, legend), "nnnnn");
}

TEST_F(Draw, Lines) {
  wnline(10, 2, -3, kLineRight, 1, 0x1E);  // negative count: three cells going left
  EXPECT_EQ(text(2, 7, 11), " \xC4\xC4\xC4 ");
  wnline(20, 5, 3, kLineDown, 2, 0x1E);
  wnline(20, 5, 2, kLineUp, 0, 0x1E);
  EXPECT_EQ(text(4, 20, 20) + text(5, 20, 20) + text(6, 20, 20) + text(7, 20, 20),
            "\xB3\xB3\xBA\xBA");
  wnline(30, 9, 4, kLineLeft, '*', 0x1E);
  EXPECT_EQ(text(9, 26, 31), " **** ");
}

TEST_F(Draw, Boxes) {
  pattern();
  wnbox(5, 3, 9, 6, 176, 0x1E);
  EXPECT_EQ(text(3, 5, 9), "\xB0\xB0\xB0\xB0\xB0");
  EXPECT_EQ(text(4, 5, 5) + text(4, 9, 9), "\xB0\xB0");
  EXPECT_EQ(text(6, 5, 9), "\xB0\xB0\xB0\xB0\xB0");
  EXPECT_NE(text(4, 6, 6), "\xB0");  // the inside is not touched
  wnbox(20, 3, 23, 5, kBoxSingle, 0x1E);
  EXPECT_EQ(text(3, 20, 23), "\xDA\xC4\xC4\xBF");
  EXPECT_EQ(text(4, 20, 20) + text(4, 23, 23), "\xB3\xB3");
  EXPECT_EQ(text(5, 20, 23), "\xC0\xC4\xC4\xD9");
  wnbox(30, 3, 32, 5, 0, 0x1E);  // type 0 is double
  EXPECT_EQ(text(3, 30, 32), "\xC9\xCD\xBB");
  EXPECT_EQ(text(5, 30, 32), "\xC8\xCD\xBC");
}

TEST_F(Draw, ShadowDarkensRightAndBelowKeepingTheCharacters) {
  pattern();
  const auto before = snapshot();
  wnshadow(5, 3, 9, 6);
  for (int r = 4; r <= 7; ++r) {  // right edge: rows top+1 .. bottom+1
    EXPECT_EQ(platform::display().attrAt(r - 1, 9), 0x08) << r;
    EXPECT_EQ(platform::display().charAt(r - 1, 9), before[((r - 1) * 80 + 9) * 2]) << r;
  }
  for (int c = 6; c <= 10; ++c) EXPECT_EQ(platform::display().attrAt(6, c - 1), 0x08) << c;
  EXPECT_NE(platform::display().attrAt(2, 9), 0x08);  // beside the top row
  EXPECT_NE(platform::display().attrAt(6, 4), 0x08);  // below the left column
}

TEST_F(Draw, OneRowBoxGetsAHalfBlockShadowOnItsBackground) {
  platform::display().put(4, 19, 'x', 0x3A);  // the cell right of the button
  colourScheme[kSchemeButtonShadow] = 0x08;
  wnshadow(12, 5, 19, 5);
  EXPECT_EQ(text(5, 20, 20), "\xDC");
  EXPECT_EQ(platform::display().attrAt(4, 19), 0x38);
  EXPECT_EQ(text(6, 13, 20), std::string(8, '\xDF'));
  EXPECT_EQ(platform::display().attrAt(5, 12), 0x38);
  EXPECT_EQ(text(6, 12, 12), " ");
}

TEST_F(Draw, NoShadowWhereItWouldLeaveTheArea) {
  pattern();
  const auto before = snapshot();
  wnshadow(70, 3, 80, 6);    // right edge on the area's edge
  wnshadow(10, 20, 20, 25);  // bottom on the area's bottom
  EXPECT_EQ(snapshot(), before);
  Window w = wnopen(10, 5, 30, 12, kWnSave, 0, 0x07, nullptr);
  wnshadow(5, 2, 21, 4);  // the window's inner area ends at column 30
  EXPECT_EQ(snapshot(), before);
  wnclose(w, nullptr);
}

}  // namespace

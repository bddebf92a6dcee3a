// What the letters of DAWNIX.CFG turn into: the video code, the date's
// label and mask, the flags and the colour schemes.
#include "dawnix/settings.h"

#include <gtest/gtest.h>

#include "dawnix/config.h"
#include "textwin/screen.h"

// N as the reset letter negates the code, F going from 2 to -2. Zero has no negative, so B with N
// needs a value of its own, -3. The unlisted Q counts as D, and a reset letter of x acts like Y.
TEST(DerivedSettingsTest, VideoCodeFromMethodAndReset) {
  struct Case {
    char video, reset;
    int code;
  } cases[] = {
      {'F', 'Y', 2},  {'F', 'N', -2}, {'D', 'Y', 1},  {'D', 'N', -1}, {'B', 'Y', 0},
      {'B', 'N', -3}, {'Q', 'Y', 1},  {'Q', 'N', -1}, {'B', 'x', 0},
  };
  for (const Case& c : cases) {
    ConfigBlock b = defaultconfig();
    b.videoMode = c.video;
    b.resetMode = c.reset;
    EXPECT_EQ(derivesettings(b).videoCode, c.code) << c.video << c.reset;
  }
}

// The separator goes unchanged into both the label and the empty mask, which must agree on where
// the digits stand: Y puts the four-place year first in both. An unlisted mode such as X falls
// back to the month-first order.
TEST(DerivedSettingsTest, DateLabelMaskAndFlags) {
  struct Case {
    char mode, sep;
    const char* label;
    const char* empty;
  } cases[] = {
      {'M', '/', "Date (mm/dd/yyyy):", "  /  /    "},
      {'D', '-', "Date (dd-mm-yyyy):", "  -  -    "},
      {'M', '.', "Date (mm.dd.yyyy):", "  .  .    "},
      {'Y', '/', "Date (yyyy/mm/dd):", "    /  /  "},
      {'X', '/', "Date (mm/dd/yyyy):", "  /  /    "},
  };
  for (const Case& c : cases) {
    ConfigBlock b = defaultconfig();
    b.dateMode = c.mode;
    b.dateSeparator = c.sep;
    DerivedSettings d = derivesettings(b);
    EXPECT_STREQ(d.dateLabel, c.label);
    EXPECT_STREQ(d.emptyDate, c.empty);
  }
  ConfigBlock b = defaultconfig();
  EXPECT_TRUE(derivesettings(b).clearFlag);
  EXPECT_FALSE(derivesettings(b).bigCursor);
  // A lowercase n is enough to turn clearing off.
  b.clearScreen = 'n';
  b.cursorSize = 'B';
  EXPECT_FALSE(derivesettings(b).clearFlag);
  EXPECT_TRUE(derivesettings(b).bigCursor);
}

// Letters are matched by case here: w gives 0, the same as the unlisted X, not the 1 of W.
TEST(DerivedSettingsTest, SchemeLetters) {
  EXPECT_EQ(schemeindex('C'), 0);
  EXPECT_EQ(schemeindex('W'), 1);
  EXPECT_EQ(schemeindex('B'), 2);
  EXPECT_EQ(schemeindex('X'), 0);
  EXPECT_EQ(schemeindex('w'), 0);
  // The stored schemes the letters pick: a few entries that tell them apart.
  EXPECT_EQ(schemeTable[0][9], 0x30);
  // Entry 9 differs in all three rows, so swapped rows would show here.
  EXPECT_EQ(schemeTable[1][9], 0x70);
  EXPECT_EQ(schemeTable[2][9], 0x17);
  EXPECT_EQ(schemeTable[1][12], 0x71);
  EXPECT_EQ(schemeTable[2][14], 0x1F);
  EXPECT_EQ(schemeTable[0][32], 0x00);
  EXPECT_EQ(schemeTable[1][32], 0x08);
  EXPECT_EQ(schemeTable[2][51], 0x2F);
}

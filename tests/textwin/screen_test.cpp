// Screen set-up: adapter detection, video methods, cursor, fill and schemes.

#include <gtest/gtest.h>

#include "platform/bios.h"
#include "platform/conio.h"
#include "platform/display.h"
#include "platform/machinereset.h"
#include "screen_fixture.h"

namespace bios = platform::bios;
using platform::Adapter;

namespace {

using Screen = ScreenTest;

// Adding 16 to the mode allows the monochrome scheme, which is then loaded only when the resulting
// mode code is 7. Mono with 8 + 16 gets it, Mono with plain 8 does not, and 3 + 16 ends in mode 3
// and keeps the colours.
TEST_F(Screen, DetectionFollowsTheAdapter) {
  struct Case {
    Adapter adapter;
    int16_t mode;
    uint8_t modeCode;
    uint32_t memory;
    bool monoScheme;
  };
  const Case cases[] = {
      {Adapter::ColourVga, 8 + 16, 4, platform::kColourVideo, false},
      // The EGA answer wins over an equipment word that says monochrome.
      {Adapter::MonoVga, 8 + 16, 4, platform::kColourVideo, false},
      {Adapter::Mono, 8 + 16, 7, platform::kMonoVideo, true},
      {Adapter::Mono, 8, 7, platform::kMonoVideo, false},
      {Adapter::Cga, 8 + 16, 3, platform::kColourVideo, false},
      // Forced modes ignore the adapter; the override needs mode 7.
      {Adapter::ColourVga, 7 + 16, 7, platform::kMonoVideo, true},
      {Adapter::Mono, 3 + 16, 3, platform::kColourVideo, false},
  };
  for (const Case& c : cases) {
    // The fixture has already run vidinit, so each case starts again from a fresh machine and
    // toolkit. The adapter is set after the reset and before vidinit looks for it.
    platform::resetMachine();
    resetToolkit();
    platform::setAdapter(c.adapter);
    vidinit(1, c.mode);
    // The modes are all below 100, so adapter * 100 + mode names one case in a failure message.
    SCOPED_TRACE(static_cast<int>(c.adapter) * 100 + c.mode);
    EXPECT_EQ(screenState.modeCode, c.modeCode);
    EXPECT_EQ(screenState.videoMemory, c.memory);
    EXPECT_EQ(colourScheme[kSchemeWindowFill], c.monoScheme ? 0x07 : 0x30);
  }
}

// The size of the method number picks how the toolkit writes, and a negative sign keeps the BIOS
// mode as it is: 3 and -3 both give kVideoBios, but only 3 changes the mode.
TEST_F(Screen, MethodsAndModeReset) {
  struct Case {
    int16_t method;
    int16_t videoMethod;
    bool modeSet;  // the BIOS mode changes from 7 to 3 (and the screen clears)
  };
  for (const Case& c :
       {Case{-2, kVideoFast, false}, Case{-3, kVideoBios, false}, Case{3, kVideoBios, true},
        Case{2, kVideoFast, true}, Case{-1, kVideoDirect, false}}) {
    platform::resetMachine();
    platform::setAdapter(Adapter::Mono);
    // The x is a marker: a mode set clears the screen, so it survives only where the mode was left
    // alone.
    platform::display().put(0, 0, 'x', 0x07);
    resetToolkit();
    vidinit(c.method, 3);
    SCOPED_TRACE(c.method);
    EXPECT_EQ(screenState.videoMethod, c.videoMethod);
    EXPECT_EQ(platform::conio::directVideo(), c.videoMethod);
    EXPECT_EQ(bios::mode(), c.modeSet ? 3 : 7);
    EXPECT_EQ(platform::display().charAt(0, 0), c.modeSet ? ' ' : 'x');
  }
}

// The fixture has already asked for mode 3, so the cleared marker shows that the mode is set again
// even when it would not change.
TEST_F(Screen, DetectedVgaIsSetToMode3UnlessForbidden) {
  platform::display().put(0, 0, 'x', 0x07);
  vidinit(-1, 8);
  EXPECT_EQ(platform::display().charAt(0, 0), 'x');
  vidinit(1, 8);  // an EGA or VGA is always given mode 3 anew
  EXPECT_EQ(platform::display().charAt(0, 0), ' ');
  EXPECT_EQ(screenState.cursorShape, 0x0607);
}

TEST_F(Screen, CursorShapes) {
  struct Case {
    int16_t shape;
    uint8_t big;
    uint16_t want;
  };
  for (const Case& c : {Case{-1, 0, 0x0607}, Case{-1, 1, 0x0307}, Case{-2, 0, 0x0307},
                        Case{-2, 1, 0x0007}, Case{-3, 0, 0x0007}, Case{0x0B0C, 0, 0x0B0C}}) {
    // Shape and hardware go back to 0x0607 before each case. Otherwise the second case would leave
    // 0x0307, just what the third wants, and a curset that did nothing would pass.
    screenState.cursorShape = 0x0607;
    bios::setCursorShape(0x0607);
    screenState.bigCursor = c.big;
    curset(1, c.shape);
    EXPECT_EQ(screenState.cursorShape, c.want) << c.shape << " big " << int(c.big);
    EXPECT_EQ(bios::cursorShape(), c.want) << c.shape << " big " << int(c.big);
  }
}

TEST_F(Screen, CursorStateSwitchesTheHardwareOnlyOnChange) {
  curset(0, 0);
  // Hiding sets bit 0x20 in the start line byte, 0x0607 to 0x2607, so the shape can be recovered
  // when the cursor comes back.
  EXPECT_EQ(bios::cursorShape(), 0x2607);
  EXPECT_FALSE(platform::display().cursorVisible());
  curset(1, 0);
  EXPECT_EQ(bios::cursorShape(), 0x0607);

  bios::setCursorShape(0x2102);  // someone else hid the cursor in the hardware
  curset(1, 0);                  // same state, no shape: nothing is written
  EXPECT_EQ(bios::cursorShape(), 0x2102);
  screenState.cursorState = kCursorStale;
  curset(1, 0);  // stale: the hardware is rewritten, cursor on
  // The shape comes from the hardware, not from screenState: 0x2102 without the hide bit is
  // 0x0102, while cursorShape still holds 0x0607.
  EXPECT_EQ(bios::cursorShape(), 0x0102);
  EXPECT_EQ(screenState.cursorState, 1);

  // A frozen cursor ignores both arguments: state, stored shape and hardware all stay as they
  // were.
  screenState.cursorState = kCursorFrozen;
  curset(0, -3);
  EXPECT_EQ(screenState.cursorState, kCursorFrozen);
  EXPECT_EQ(screenState.cursorShape, 0x0607);
  EXPECT_EQ(bios::cursorShape(), 0x0102);
}

TEST_F(Screen, VidfillWritesVideoMemoryWhateverTheMethod) {
  vidinit(0, 3);
  platform::conio::gotoXY(7, 3);
  vidfill(0x1B2, 0x170);  // only the low bytes count
  for (int r : {1, 13, 25}) {
    EXPECT_EQ(text(r), std::string(80, '\xB2'));
    EXPECT_EQ(attrs(r, 1, 80, {{0x70, 'g'}}), std::string(80, 'g'));
  }
  // The fill must not move the caller's cursor.
  EXPECT_EQ(platform::conio::whereX(), 7);
  EXPECT_EQ(platform::conio::whereY(), 3);
}

TEST_F(Screen, CellreadAndClrwin) {
  // put counts row and column from 0, gotoXY column and row from 1, so (4, 9) and (10, 5) are the
  // same cell.
  platform::display().put(4, 9, 'Q', 0x4E);
  platform::conio::gotoXY(10, 5);
  uint16_t attr = 0;
  EXPECT_EQ(cellread(&attr), 'Q');
  EXPECT_EQ(attr, 0x4E);

  platform::conio::setWindow(9, 5, 11, 6);
  // The area is listed top, bottom, left, right, unlike setWindow's left, top, right, bottom; both
  // must describe the same rectangle.
  screenState.area = {5, 6, 9, 11};
  attrset(0x1F);
  clrwin();
  EXPECT_EQ(text(5, 8, 12), "     ");
  EXPECT_EQ(attrs(5, 8, 12, {{0x07, '.'}, {0x1F, 'w'}}), ".www.");
  // The cursor ends at the window's top left corner, column 9 and row 5, read back here from 0.
  EXPECT_EQ(platform::display().cursorCol(), 8);
  EXPECT_EQ(platform::display().cursorRow(), 4);
}

// The monochrome column of the scheme table, copied by hand: whatever scheme
// was active, the override leaves exactly these 52 bytes.
TEST_F(Screen, MonochromeOverride) {
  const ColourScheme mono = {
      0x07, 0x0F, 0x07, 0x07, 0x07, 0x70, 0x0F, 0x8F, 0x8F, 0x07,  // 0-9
      0x0F, 0x07, 0x07, 0x07, 0x70, 0x0F, 0x8F, 0x8F, 0x07, 0x07,  // 10-19
      0x07, 0x07, 0x70, 0x0F, 0x70, 0x07, 0x07, 0x07, 0x07, 0x70,  // 20-29
      0x0F, 0x70, 0x07, 0x07, 0x07, 0x07, 0x07, 0x70, 0x07, 0x07,  // 30-39
      0x07, 0x70, 0x70, 0x0F, 0x07, 0x07, 0x07, 0x0F, 0x07, 0x0F,  // 40-49
      0x0F, 0x70,                                                  // 50-51
  };
  // Several starting schemes are used because an entry the override forgot could already hold the
  // right value in one of them.
  for (const ColourScheme& start :
       {builtinScheme, schemeTable[0], schemeTable[1], schemeTable[2]}) {
    colourScheme = start;
    monooverride();
    for (int i = 0; i < kSchemeSize; ++i) EXPECT_EQ(colourScheme[i], mono[i]) << "entry " << i;
  }
}

TEST_F(Screen, StoredSchemesDifferWhereTheTableSays) {
  // Spot checks across the table: the entries the screens read.
  EXPECT_EQ(schemeTable[0][kSchemeButtonShadow], 0x00);
  EXPECT_EQ(builtinScheme[kSchemeButtonShadow], 0x08);
  EXPECT_EQ(schemeTable[1][kSchemeWindowFill], 0x70);
  EXPECT_EQ(schemeTable[1][kSchemeProgressMessage], 0xFF);
  EXPECT_EQ(schemeTable[2][kSchemeWindowFrame], 0x17);
  EXPECT_EQ(schemeTable[2][kSchemeFieldEdit], 0x70);
  EXPECT_EQ(schemeTable[2][8], 0x07);
  // The window tests recognise a shadow by this attribute.
  for (const ColourScheme& s : schemeTable) EXPECT_EQ(s[kSchemeShadow], 0x08);
}

}  // namespace

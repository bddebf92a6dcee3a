/*
 * Sets up the text screen and holds the state that drawing depends on: screenState and the active
 * colourScheme. vidinit has to run before vidfill, since it chooses the video memory address, and
 * it records the cursor shape from which curset derives the others. attrset and curset keep
 * screenState in step with the console and the hardware. clrwin and vidfill change cells, so they
 * work between pointerhide and pointershow.
 */
#include "textwin/screen.h"

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/conio.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "textwin/modulestate.h"

ScreenState screenState;

const ColourScheme builtinScheme = {
    0x07, 0x17, 0x1F, 0x1E, 0x17, 0x6F, 0x0F, 0xCF, 0x8F, 0x30,  // 0-9
    0x3F, 0x3F, 0x3E, 0x30, 0x6F, 0x3F, 0xCF, 0xBF, 0x30, 0x17,  // 10-19
    0x18, 0x1F, 0x28, 0x1F, 0x2F, 0x17, 0x70, 0x78, 0x7F, 0x7F,  // 20-29
    0x7F, 0x7F, 0x08, 0x17, 0x70, 0x4F, 0x4F, 0x2F, 0x78, 0x71,  // 30-39
    0x70, 0x07, 0x76, 0x0F, 0x70, 0x08, 0x70, 0x7F, 0x7E, 0x71,  // 40-49
    0x17, 0x2F,                                                  // 50-51
};

// Ten entries a row, so that an entry's index can be counted off.
// clang-format off
const std::array<ColourScheme, 3> schemeTable = {{
    // C (cyan)
    {0x07, 0x17, 0x1F, 0x1E, 0x17, 0x6F, 0x0F, 0xCF, 0x8F, 0x30,
     0x3F, 0x3F, 0x3E, 0x30, 0x6F, 0x3F, 0xCF, 0xBF, 0x30, 0x17,
     0x18, 0x1F, 0x28, 0x1F, 0x2F, 0x17, 0x70, 0x78, 0x7F, 0x7F,
     0x7F, 0x7F, 0x00, 0x17, 0x30, 0x4F, 0x4F, 0x70, 0x78, 0x71,
     0x70, 0x07, 0x76, 0x0F, 0x70, 0x08, 0x70, 0x7F, 0x7E, 0x71,
     0x17, 0x2F},
    // W (white)
    {0x07, 0x17, 0x1F, 0x1E, 0x17, 0x6F, 0x4F, 0xCF, 0xCF, 0x70,
     0x7F, 0x7F, 0x71, 0x70, 0x6F, 0x3F, 0xCF, 0xFF, 0x30, 0x17,
     0x18, 0x1F, 0x28, 0x1F, 0x2F, 0x17, 0x30, 0x30, 0x3F, 0x3F,
     0x3F, 0x3F, 0x08, 0x17, 0x70, 0x4F, 0x4F, 0x2F, 0x78, 0x71,
     0x70, 0x07, 0x76, 0x0F, 0x70, 0x08, 0x70, 0x7F, 0x7E, 0x71,
     0x17, 0x2F},
    // B (blue)
    {0x07, 0x17, 0x1F, 0x1E, 0x17, 0x70, 0x4F, 0xCF, 0x07, 0x17,
     0x17, 0x1F, 0x1E, 0x17, 0x1F, 0x3F, 0xCF, 0x9F, 0x30, 0x17,
     0x18, 0x1F, 0x28, 0x1F, 0x2F, 0x17, 0x30, 0x30, 0x3F, 0x3F,
     0x3F, 0x3F, 0x00, 0x30, 0x17, 0x4F, 0x4F, 0x70, 0x78, 0x71,
     0x70, 0x07, 0x76, 0x0F, 0x70, 0x08, 0x70, 0x7F, 0x7E, 0x71,
     0x17, 0x2F},
}};
// clang-format on

ColourScheme colourScheme = builtinScheme;

void resetScreenState() {
  screenState = ScreenState{};
  colourScheme = builtinScheme;
}

// The order matters: the fill gives every entry 0x07 and the lists then raise some of them, so an
// entry in no list stays 0x07. kSchemePickHighlight, for one, ends as 0x70.
void monooverride() {
  colourScheme.fill(0x07);
  constexpr uint8_t kReverse = 0x70, kBright = 0x0F, kBrightBlinking = 0x8F;
  for (int i : {kSchemeFieldEdit, kSchemeDateField, kSchemeUnused22, kSchemeUnused24,
                kSchemeButtonSelected, kSchemeButtonSelectedHot, kSchemePickHighlight,
                kSchemeScrollArrows, kSchemeProgressBar, kSchemeUnused51})
    colourScheme[i] = kReverse;
  for (int i :
       {kSchemeUnused1, kSchemeUnused6, kSchemeWindowFrame, kSchemeUnused15, kSchemeUnused23,
        kSchemeButtonHot, kSchemeUnused43, kSchemeUnused47, kSchemeUnused49, kSchemeUnused50})
    colourScheme[i] = kBright;
  for (int i : {kSchemeFatal, kSchemeUnused8, kSchemeUnused16, kSchemeProgressMessage})
    colourScheme[i] = kBrightBlinking;
}

void attrset(uint8_t attr) {
  screenState.currentAttr = attr;
  platform::conio::setTextAttr(attr);
}

// Leaves the flag non-zero after hiding. Cleared here, it would make the matching pointershow do
// nothing and the pointer would stay hidden.
void pointerhide() {
  if (screenState.mouseFlag != 0) {
    platform::mouse::hide();
    screenState.mouseFlag = 1;
  }
}

void pointershow() {
  if (screenState.mouseFlag != 0) {
    platform::mouse::show();
    screenState.mouseFlag = 1;
  }
}

void vidinit(int16_t method, int16_t mode) {
  platform::startScreen();
  // Below zero means no BIOS mode switch. As -0 is still 0, BIOS output without the switch is
  // asked for as -3, which becomes 3 here and then kVideoBios.
  int16_t m = method < 0 ? static_cast<int16_t>(-method) : method;
  if (m == 3) m = kVideoBios;
  screenState.videoMethod = m;
  platform::conio::setDirectVideo(m);

  bool override = false;
  if (mode & 16) {
    override = true;
    mode = static_cast<int16_t>(mode - 16);
  }
  if (mode & 8) {
    mode = 3;
    // Both bits set in the equipment word mean a monochrome adapter. The EGA test comes after, so
    // a positive answer there replaces 7 with 4.
    if ((platform::bios::equipment() & 0x30) == 0x30) mode = 7;
    const uint16_t bx = platform::bios::egaInfo(0xFF10);
    if ((bx & 0xFEFC) == 0) mode = 4;  // an EGA or VGA answered
  }
  if (mode == 7) {
    screenState.videoMemory = platform::kMonoVideo;
  } else {
    screenState.videoMemory = platform::kColourVideo;
    override = false;
  }
  if (override) monooverride();
  // Stored before 4 is turned into 3 for the console, so that modeCode still tells EGA/VGA from
  // plain colour.
  screenState.modeCode = static_cast<uint8_t>(mode);
  if (mode == 4) {
    mode = 3;
    if (method >= 0) platform::bios::setMode(3);
  }
  if (method >= 0) platform::conio::selectTextMode(mode);
  platform::conio::setScreenRows(screenState.rows);
  // Read last, after the mode calls above, which can change the cursor.
  screenState.cursorShape = platform::bios::cursorShape();
}

void curset(int16_t state, int16_t shape) {
  if (screenState.cursorState == kCursorFrozen) return;
  // Named shapes keep the end line e and choose a start line. From 0x0607, normal gives 0x0607,
  // insert 0x0307 and block 0x0007; with bigCursor set, normal gives 0x0307 and insert 0x0007.
  if (shape < 0) {
    const int e = screenState.cursorShape & 0xFF;
    int s = screenState.cursorShape >> 8;
    switch (shape) {
      case kShapeNormal: s = screenState.bigCursor ? e / 2 : e - 1; break;
      case kShapeInsert: s = screenState.bigCursor ? 0 : e / 2; break;
      case kShapeBlock: s = 0; break;
      default: break;
    }
    shape = static_cast<int16_t>(s * 256 + e);
  }
  const auto word = static_cast<uint16_t>(shape);
  if (word != 0 && word != screenState.cursorShape) {
    platform::bios::setCursorShape(word);
    screenState.cursorShape = word;
  }
  // kCursorStale equals no real state, so it gets past this test and the hardware is written.
  if (state == screenState.cursorState) return;
  screenState.cursorState = static_cast<uint8_t>(state);
  const uint16_t hw = platform::bios::cursorShape();
  // The mask drops bit 5 of the start line, the hide bit, so a visible cursor needs nothing more:
  // 0x0607 is hidden as 0x2607 and comes back as 0x0607.
  uint16_t start = static_cast<uint16_t>((hw >> 8) & 0x0F);
  if (state == kCursorHidden) start |= 0x20;
  platform::bios::setCursorShape(static_cast<uint16_t>(start << 8 | (hw & 0xFF)));
}

void clrwin() {
  pointerhide();
  platform::conio::clearWindow();
  pointershow();
}

void vidfill(uint16_t ch, uint16_t attr) {
  pointerhide();
  uint8_t* mem = platform::videoMemory(screenState.videoMemory);
  for (int i = 0; i < screenState.rows * screenState.columns; ++i) {
    mem[i * 2] = static_cast<uint8_t>(ch);
    mem[i * 2 + 1] = static_cast<uint8_t>(attr);
  }
  pointershow();
}

int cellread(uint16_t* attr) {
  const uint16_t cell = platform::bios::readCell();
  if (attr) *attr = static_cast<uint16_t>(cell >> 8);
  return cell & 0xFF;
}

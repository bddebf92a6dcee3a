#pragma once
// The screen: how characters reach it, where video memory lies, its size,
// the hardware cursor, and the active colour scheme every drawing operation
// takes its attributes from.
//
// An attribute is the PC byte: low nibble foreground (bit 3 intensity), high
// nibble background (bit 7 blink).

#include <array>
#include <cstdint>

// Video methods.
constexpr int16_t kVideoBios = 0;
constexpr int16_t kVideoDirect = 1;
constexpr int16_t kVideoFast = 2;

// Cursor states.
constexpr uint8_t kCursorHidden = 0;
constexpr uint8_t kCursorVisible = 1;
constexpr uint8_t kCursorFrozen = 2;  // curset does nothing at all
constexpr uint8_t kCursorStale = 99;  // the next curset always acts

// Inner area of the current window, absolute 1-based screen coordinates.
struct ScreenArea {
  uint8_t top = 1;
  uint8_t bottom = 25;
  uint8_t left = 1;
  uint8_t right = 80;
};

struct ScreenState {
  int16_t videoMethod = kVideoBios;  // also the console's direct-write switch
  uint8_t modeCode = 0;              // 3 colour, 4 colour EGA/VGA, 7 mono
  uint32_t videoMemory = 0;          // far address: B800:0000 or B000:0000
  uint8_t rows = 25;
  uint8_t columns = 80;
  uint8_t cursorState = kCursorVisible;
  uint16_t cursorShape = 0;  // start line high byte, end line low byte
  uint8_t bigCursor = 0;     // non-zero: the normal cursor is a half block
  uint8_t currentAttr = 0x07;  // kept equal to the console's text attribute
  ScreenArea area;
  uint8_t mouseFlag = 0;  // non-zero: a driver is present and the pointer shown
};

extern ScreenState screenState;

// The 52 attribute bytes of a colour scheme.
constexpr int kSchemeSize = 52;
using ColourScheme = std::array<uint8_t, kSchemeSize>;

// Scheme entries read by the toolkit and the programs.
enum SchemeEntry : int {
  kSchemeFieldEdit = 5,
  kSchemeFatal = 7,
  kSchemeWindowFill = 9,
  kSchemeWindowFrame = 10,
  kSchemeWindowTitle = 11,
  kSchemeLabel = 12,
  kSchemeDateField = 14,
  kSchemeProgressMessage = 17,
  kSchemeButton = 26,
  kSchemeButtonSelected = 29,
  kSchemeButtonHot = 30,
  kSchemeButtonSelectedHot = 31,
  kSchemeButtonShadow = 32,
  kSchemePickFill = 34,
  kSchemePickFrame = 35,
  kSchemePickTitle = 36,
  kSchemePickHighlight = 37,
  kSchemeScrollTrack = 39,
  kSchemeScrollThumb = 40,
  kSchemeScrollArrows = 41,
  kSchemeProgressBar = 42,
  kSchemeShadow = 45,
};

// The active scheme; starts as the built-in one.
extern ColourScheme colourScheme;
// The library's built-in scheme.
extern const ColourScheme builtinScheme;
// The stored schemes: 0 cyan (C), 1 white (W), 2 blue (B).
extern const std::array<ColourScheme, 3> schemeTable;
// Rewrites the active scheme for a monochrome screen.
void monooverride();

// Sets up the screen. method: 0 BIOS, 1 direct, 2 fast, 3 = 0; negative =
// the same method without touching the BIOS video mode (-3 for BIOS). mode:
// 3 colour, 7 monochrome, 8 detect; +16 asks for the monochrome override of
// the scheme when the result is monochrome. Starts the terminal the first time.
void vidinit(int16_t method, int16_t mode);
// Cursor state (0 hidden, 1 visible, 2 frozen, 99 stale) and shape (0 keep,
// -1 normal, -2 insert, -3 block, or a shape word).
void curset(int16_t state, int16_t shape);
// Clears the current window in the current attribute; the cursor goes home.
void clrwin();
// Fills the whole screen with one character and attribute (low bytes count).
void vidfill(uint16_t ch, uint16_t attr);
// The character under the hardware cursor; its attribute goes to *attr.
int cellread(uint16_t* attr);

// Makes attr the current attribute, and the console's text attribute.
void attrset(uint8_t attr);

// The mouse pointer protocol around every screen write.
void pointerhide();
void pointershow();

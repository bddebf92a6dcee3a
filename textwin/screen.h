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

// Modes of vidinit; kModeMonoScheme added asks for the monochrome override of
// the scheme when the screen turns out monochrome.
constexpr int16_t kModeColour = 3;
constexpr int16_t kModeMono = 7;
constexpr int16_t kModeDetect = 8;
constexpr int16_t kModeMonoScheme = 16;

// Cursor states.
constexpr uint8_t kCursorHidden = 0;
constexpr uint8_t kCursorVisible = 1;
constexpr uint8_t kCursorFrozen = 2;  // curset does nothing at all
constexpr uint8_t kCursorStale = 99;  // the next curset always acts

// Cursor shapes of curset besides an explicit shape word.
constexpr int16_t kShapeKeep = 0;     // leave the shape
constexpr int16_t kShapeNormal = -1;  // an underline, or a half block with bigCursor
constexpr int16_t kShapeInsert = -2;  // a half block, or a full block with bigCursor
constexpr int16_t kShapeBlock = -3;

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
  uint16_t cursorShape = 0;    // start line high byte, end line low byte
  uint8_t bigCursor = 0;       // non-zero: the normal cursor is a half block
  uint8_t currentAttr = 0x07;  // kept equal to the console's text attribute
  ScreenArea area;
  uint8_t mouseFlag = 0;  // non-zero: a driver is present and the pointer shown
};

extern ScreenState screenState;

// The background half of an attribute (colour and blink).
constexpr uint8_t kAttrBackground = 0xF0;

// The 52 attribute bytes of a colour scheme.
constexpr int kSchemeSize = 52;
using ColourScheme = std::array<uint8_t, kSchemeSize>;

// The scheme's entries by role. Entries that nothing reads keep their place:
// a scheme is always 52 bytes in this order.
enum SchemeEntry : int {
  kSchemeUnused0 = 0,
  kSchemeUnused1 = 1,
  kSchemeUnused2 = 2,
  kSchemeUnused3 = 3,
  kSchemeUnused4 = 4,
  kSchemeFieldEdit = 5,  // a form field while it is being edited
  kSchemeUnused6 = 6,
  kSchemeFatal = 7,  // the fatal-error screen
  kSchemeUnused8 = 8,
  kSchemeWindowFill = 9,    // a new window's fill; body text of the forms
  kSchemeWindowFrame = 10,  // window frame; separator lines of the main screen
  kSchemeWindowTitle = 11,  // window title; heading lines of the boxes
  kSchemeLabel = 12,        // label text of the forms
  kSchemeUnused13 = 13,
  kSchemeDateField = 14,  // the main screen's date entry
  kSchemeUnused15 = 15,
  kSchemeUnused16 = 16,
  kSchemeProgressMessage = 17,
  kSchemeUnused18 = 18,
  kSchemeUnused19 = 19,
  kSchemeUnused20 = 20,
  kSchemeUnused21 = 21,
  kSchemeUnused22 = 22,
  kSchemeUnused23 = 23,
  kSchemeUnused24 = 24,
  kSchemeUnused25 = 25,
  kSchemeButton = 26,
  kSchemeUnused27 = 27,
  kSchemeUnused28 = 28,
  kSchemeButtonSelected = 29,
  kSchemeButtonHot = 30,
  kSchemeButtonSelectedHot = 31,
  kSchemeButtonShadow = 32,  // foreground of a button's half-block shadow
  kSchemeUnused33 = 33,
  kSchemePickFill = 34,  // pick-list fill and ordinary rows
  kSchemePickFrame = 35,
  kSchemePickTitle = 36,
  kSchemePickHighlight = 37,
  kSchemeUnused38 = 38,
  kSchemeScrollTrack = 39,
  kSchemeScrollThumb = 40,
  kSchemeScrollArrows = 41,
  kSchemeProgressBar = 42,
  kSchemeUnused43 = 43,
  kSchemeUnused44 = 44,
  kSchemeShadow = 45,  // window shadow
  kSchemeUnused46 = 46,
  kSchemeUnused47 = 47,
  kSchemeUnused48 = 48,
  kSchemeUnused49 = 49,
  kSchemeUnused50 = 50,
  kSchemeUnused51 = 51,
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

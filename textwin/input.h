#pragma once
// The event codes of all input, the mouse pointer as the driver last
// reported it, and the small helpers on codes. The event loop (event.h)
// produces them; the button bars and fields read them without it.

#include <cstdint>

// Event codes named by the toolkit and the programs.
constexpr uint16_t KeyCtrlA = 1;
constexpr uint16_t KeyCtrlC = 3;
constexpr uint16_t KeyBackspace = 8;
constexpr uint16_t KeyTab = 9;
constexpr uint16_t KeyEnter = 13;
constexpr uint16_t KeyCtrlY = 25;
constexpr uint16_t KeyEsc = 27;
constexpr uint16_t KeyShiftTab = 271;
constexpr uint16_t KeyF1 = 315;
constexpr uint16_t KeyF2 = 316;
constexpr uint16_t KeyF3 = 317;
constexpr uint16_t KeyF4 = 318;
constexpr uint16_t KeyF5 = 319;
constexpr uint16_t KeyF6 = 320;
constexpr uint16_t KeyF7 = 321;
constexpr uint16_t KeyF8 = 322;
constexpr uint16_t KeyF9 = 323;
constexpr uint16_t KeyF10 = 324;
constexpr uint16_t KeyHome = 327;
constexpr uint16_t KeyUp = 328;
constexpr uint16_t KeyPgUp = 329;
constexpr uint16_t KeyLeft = 331;
constexpr uint16_t KeyRight = 333;
constexpr uint16_t KeyEnd = 335;
constexpr uint16_t KeyDown = 336;
constexpr uint16_t KeyPgDn = 337;
constexpr uint16_t KeyIns = 338;
constexpr uint16_t KeyDel = 339;
constexpr uint16_t KeyCtrlLeft = 371;
constexpr uint16_t KeyCtrlRight = 372;
constexpr uint16_t KeyCtrlEnd = 373;
constexpr uint16_t KeyCtrlPgDn = 374;
constexpr uint16_t KeyCtrlHome = 375;
constexpr uint16_t KeyCtrlPgUp = 388;
constexpr uint16_t KeyAltFirst = 272;  // Alt+Q (scan code 10h) ...
constexpr uint16_t KeyAltLast = 306;   // ... Alt+M (scan code 32h)
constexpr uint16_t KeyAlt1 = 376;      // Alt+1 ... Alt+9 are 376..384
constexpr uint16_t KeyAlt0 = 385;
constexpr uint16_t EvIgnored = 801;  // a key a pick list swallows
constexpr uint16_t MouseRightHeld = 994;
constexpr uint16_t MouseMiddleHeld = 995;
constexpr uint16_t MouseLeftHeld = 996;
constexpr uint16_t MouseRightUp = 997;
constexpr uint16_t MouseMiddleUp = 998;
constexpr uint16_t MouseClick = 999;  // left button released
constexpr uint16_t EvThumbDragged = 1000;
constexpr uint16_t MouseWheelUp = 1001;    // the wheel turned one notch away from the user
constexpr uint16_t MouseWheelDown = 1002;  // one notch towards the user

// The mouse pointer as the last driver call reported it.
struct MousePointer {
  uint8_t col = 1;  // 1-based screen cell
  uint8_t row = 1;
  uint16_t x = 0;  // driver units, 8 per cell
  uint16_t y = 0;
};
extern MousePointer mousePointer;

// The letter or digit of an Alt key code, a blank for the non-letter keys of
// the Alt range, 0 for anything else.
int altletter(uint16_t code);
// First entry equal to code in a 0-terminated list (list may be null), or null.
const uint16_t* wordfind(const uint16_t* list, uint16_t code);

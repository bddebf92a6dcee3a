#pragma once
// Keyboard, mouse and the central event loop.
//
// All input arrives as one stream of 16-bit event codes: 1..255 are keys with a
// character, 256 + scan code the keys without one, 994..999 mouse buttons held
// or released, 1000 a dragged scroll-bar thumb, 1001 and 1002 a notch of the
// mouse wheel. evget() waits for the next code,
// offering each one to the registered handler slots (button bars and handler
// functions) and to the current window's scroll bar on the way.

#include <cstdint>

#include "textwin/window.h"

struct ButtonBar;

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
constexpr uint16_t EvIgnored = 801;    // a key a pick list swallows
constexpr uint16_t MouseRightHeld = 994;
constexpr uint16_t MouseMiddleHeld = 995;
constexpr uint16_t MouseLeftHeld = 996;
constexpr uint16_t MouseRightUp = 997;
constexpr uint16_t MouseMiddleUp = 998;
constexpr uint16_t MouseClick = 999;   // left button released
constexpr uint16_t EvThumbDragged = 1000;
constexpr uint16_t MouseWheelUp = 1001;    // the wheel turned one notch away from the user
constexpr uint16_t MouseWheelDown = 1002;  // one notch towards the user

// A handler function takes an event code and returns the code to go on with.
using EventHandler = uint16_t (*)(uint16_t code);

// Dispatch mask bits of evget().
constexpr uint16_t MaskNoFunctions = 0x01;   // do not call handler functions
constexpr uint16_t MaskNoBars = 0x02;        // do not offer events to button bars
constexpr uint16_t MaskNoSlotScroll = 0x04;  // no scroll bars of other slots' windows
constexpr uint16_t MaskSkipSlots = 0xFF;     // skip all slots

// The mouse pointer as the last driver call reported it.
struct MousePointer {
  uint8_t col = 1;  // 1-based screen cell
  uint8_t row = 1;
  uint16_t x = 0;   // driver units, 8 per cell
  uint16_t y = 0;
};
extern MousePointer mousePointer;

// The code that ended the last wait of the toolkit; the programs read and
// write it too.
extern uint16_t lastkey;
// Dispatch mask of evget(), 0 normally; a pick list changes it while it waits.
extern uint16_t dispatchMask;

// Next key's event code, or 0 when none is waiting. Never waits.
uint16_t kbpoll();
// Calls mouse driver function fn (0 reset, 1 show, 2 hide, 3 button status,
// 8/9/10 release data of the left/middle/right button); 0 for other numbers.
uint16_t msdriver(int fn);
// With mode 7, keeps the pointer inside the rectangle of cells.
void mslimit(int mode, int col1, int row1, int col2, int row2);
// Next mouse event code (releases first, then a notch of the wheel, then a
// single held button), or 0.
uint16_t mspoll();
// The letter or digit of an Alt key code, a blank for the non-letter keys of
// the Alt range, 0 for anything else.
int altletter(uint16_t code);
// Waits for the next event code that no handler consumed.
uint16_t evget();
// Registers a window with a button bar and/or a handler function in the
// lowest free slot; returns its number 0..7, or -1 when all are used.
int hkregister(Window window, ButtonBar* bar, EventHandler fn);
void hkrelease(int slot);
// First entry equal to code in a 0-terminated list (list may be null), or null.
const uint16_t* wordfind(const uint16_t* list, uint16_t code);
// Runs the vertical scroll bar of the current window on one event code and
// returns the code to go on with (328/329/336/337 for clicks on it, 1000 after
// a thumb drag, 0 when it consumed the code).
uint16_t scrollbar(uint16_t code);

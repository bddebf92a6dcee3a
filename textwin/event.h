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

#include "textwin/input.h"
#include "textwin/window.h"

struct ButtonBar;

// Mouse driver functions of msdriver.
constexpr int kMsReset = 0;
constexpr int kMsShow = 1;
constexpr int kMsHide = 2;
constexpr int kMsStatus = 3;        // the buttons held, bits as below
constexpr int kMsLeftReleases = 8;  // release count and place of a button
constexpr int kMsMiddleReleases = 9;
constexpr int kMsRightReleases = 10;
// Button bits of the status.
constexpr uint16_t kButtonLeft = 1;
constexpr uint16_t kButtonRight = 2;
constexpr uint16_t kButtonMiddle = 4;

// Handler slots of evget.
constexpr int kHandlerSlots = 8;

// The one mode of mslimit: a rectangle of cells.
constexpr int kLimitCells = 7;

// A handler function takes an event code and returns the code to go on with.
using EventHandler = uint16_t (*)(uint16_t code);

// Dispatch mask bits of evget().
constexpr uint16_t MaskNoFunctions = 0x01;   // do not call handler functions
constexpr uint16_t MaskNoBars = 0x02;        // do not offer events to button bars
constexpr uint16_t MaskNoSlotScroll = 0x04;  // no scroll bars of other slots' windows
constexpr uint16_t MaskSkipSlots = 0xFF;     // skip all slots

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
// Waits for the next event code that no handler consumed.
uint16_t evget();
// The same, but gives up once `waitMs` milliseconds pass without one: 0.
// For a window that changes by itself while it waits (a clock).
uint16_t evgetwithin(int waitMs);
// Registers a window with a button bar and/or a handler function in the
// lowest free slot; returns its number 0..7, or -1 when all are used.
int hkregister(Window window, ButtonBar* bar, EventHandler fn);
void hkrelease(int slot);
// Runs the vertical scroll bar of the current window on one event code and
// returns the code to go on with (328/329/336/337 for clicks on it, 1000 after
// a thumb drag, 0 when it consumed the code).
uint16_t scrollbar(uint16_t code);

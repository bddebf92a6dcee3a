#pragma once
// Button bars: a row (or column) of labelled buttons in a window that turn
// clicks, letters, Alt+letters and Enter on a selection into the buttons'
// event codes. Draw with bardraw(), then register the bar with hkregister()
// so that evget() offers it every event.

#include <cstdint>

#include "textwin/window.h"

// Hot-key modes: which keys choose a button by its letter.
constexpr uint8_t kHotKeysNone = 0;
constexpr uint8_t kHotKeysLetter = 1;  // the plain letter, either case
constexpr uint8_t kHotKeysAlt = 2;     // Alt+letter
constexpr uint8_t kHotKeysBoth = 3;

struct ButtonBar {
  uint8_t count;                 // number of entries
  uint8_t selected;              // 1-based button with the selection cursor; 0 = none
  uint8_t hotKeyMode;            // 0 none, 1 plain letter, 2 Alt+letter, 3 both
  const uint16_t* codes;         // event code of each button
  uint8_t* columns;              // first column of each button; computed when [0] is 0
  uint8_t* rows;                 // row of each button; 1, 2, ... when [0] is 0
  char** labels;                 // button texts ("~" marks the hot letter); null = absent
  const uint16_t* ignoredCodes;  // 0-terminated list of codes left alone, or null
};

// Draws all buttons of the bar in the window (null = the bare screen).
void bardraw(ButtonBar* bar, Window window);
// Lets the bar handle *code, which may be replaced by a button's code.
// Returns the code of the button that matched, or 0.
uint16_t barevent(uint16_t* code, ButtonBar* bar, Window window);
// Shown width of a label (without the "~"), plus 1 with the shadow flag;
// 0 for a null label.
int barlabelwidth(const char* label, int shadow);

#pragma once
// The stack of overlapping windows. A window saves the cells it covers, may
// have a frame with a title and a shadow, and gives all drawing its origin.
// Exactly one window, or the bare screen (null), is current.

#include <cstddef>
#include <cstdint>

struct WindowRecord;
// A window handle; null stands for the bare screen.
using Window = WindowRecord*;

// Window kinds.
constexpr uint8_t kWindowStacked = 0;
constexpr uint8_t kWindowChild = 1;
constexpr uint8_t kWindowPopup = 2;

// wnopen flags.
constexpr uint16_t kWnFrameMask = 0x00FF;  // frame type
constexpr uint16_t kWnSave = 0x0100;       // save the cells under the window
constexpr uint16_t kWnChild = 0x0200;
constexpr uint16_t kWnPopup = 0x0400;    // wins over kWnChild
constexpr uint16_t kWnVScroll = 0x0800;  // vertical scroll bar
constexpr uint16_t kWnHScroll = 0x1000;

constexpr uint8_t kNoScrollBar = 255;

// Frame types, the low byte of the flags (other values: that character).
constexpr uint16_t kFrameNone = 0;
constexpr uint16_t kFrameSingle = 1;
constexpr uint16_t kFrameDouble = 2;

// Position codes of wnopen2: 0-3 popups placed on the screen, 4-7 children
// placed in the current window.
constexpr int kPlacePopupAtCursor = 0;
constexpr int kPlacePopupCentred = 1;
constexpr int kPlacePopupCursorColumn = 2;  // the cursor's column, centred row
constexpr int kPlacePopupCursorRow = 3;     // centred column, the cursor's row
constexpr int kPlaceChildAtCursor = 4;
constexpr int kPlaceChildCentred = 5;
constexpr int kPlaceChildCursorColumn = 6;
constexpr int kPlaceChildCursorRow = 7;

struct WindowRecord {
  uint8_t kind = kWindowStacked;
  // Outer rectangle, frame included, 1-based; a child's is relative to its
  // parent's inner area, the others' are absolute.
  uint8_t left = 0, top = 0, right = 0, bottom = 0;
  uint8_t cursorColumn = 1, cursorRow = 1;  // inside the inner area
  uint8_t cursorState = 1;
  uint16_t cursorShape = 0;
  uint8_t attribute = 0x07;
  uint8_t frameType = 0;  // 0 none, 1 single, 2 double, other = that character
  uint8_t visible = 1;
  uint8_t shadowSize = 0;
  uint8_t vScrollPos = kNoScrollBar;  // wanted thumb offset of the scroll bar
  uint8_t hScrollPos = kNoScrollBar;
  uint8_t vScrollDrawn = kNoScrollBar;  // thumb offset on the screen now
  uint8_t hScrollDrawn = kNoScrollBar;
  // Stacked: the next lower stacked window; child/popup: its parent.
  WindowRecord* link = nullptr;
  // The cells under the window (or, asleep, its own image), row after row,
  // two bytes a cell, shadow included; null when opened without saving.
  uint8_t* savedCells = nullptr;
  // Size of that buffer: cells are copied only while the rectangle still
  // matches it, so a damaged record can never reach outside the buffer.
  size_t savedBytes = 0;
};

// What wnselect keeps for the bare screen.
struct ScreenContext {
  uint8_t cursorColumn = 1;
  uint8_t cursorRow = 1;
  uint8_t attribute = 0x07;
  uint8_t cursorState = 1;
  uint16_t cursorShape = 0;
};

struct WindowStack {
  Window current = nullptr;
  Window head = nullptr;   // top stacked window
  uint8_t shadowSize = 0;  // given to every framed window at open
  ScreenContext screen;
};

extern WindowStack windowStack;

// Opens a window on the outer rectangle with the flags above.
Window wnopen(int left, int top, int right, int bottom, uint16_t flags, uint16_t frameAttr,
              uint16_t textAttr, const char* title);
// Opens a window of the given inner size placed by a position code: 0-3 popup,
// 4-7 child; 0/4 at the cursor, 1/5 centred, 2/6 cursor column and centred
// row, 3/7 centred column and cursor row. The frame argument's low byte is
// the frame type, its other bits go into the flags; save non-zero saves cells.
Window wnopen2(int width, int height, uint16_t frame, int position, int save, const char* title);
// The attributes a window opens with; wnopen2 takes scheme entries 10, 11, 9.
struct WindowColours {
  uint8_t frame;
  uint8_t title;
  uint8_t fill;  // the inner area is cleared with it and it stays current
};
// wnopen2 with colours of its own (the pick list's).
Window wnopen2(int width, int height, uint16_t frame, int position, int save, const char* title,
               WindowColours colours);
// Closes the window and makes next current (null = the bare screen).
void wnclose(Window w, Window next);
// Takes an awake window off the screen keeping its image; makes next current.
int wnsleep(Window w, Window next);
// Puts a sleeping window back with its top left at (column, row); 0 keeps
// the old column or row. Makes it current.
int wnawake(Window w, int column, int row);
// Makes the window current (null = the bare screen).
void wnselect(Window w);
// fatalerr codes, the program's exit status.
constexpr int kFatalOutOfMemory = 1;
constexpr int kFatalWindowCorrupt = 99;

// Shows a fatal error and ends the program with the code as its status.
[[noreturn]] void fatalerr(const char* name, int code);

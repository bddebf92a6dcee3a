#pragma once
// The pick list: fixed-size text records in a framed window, one per row,
// with a highlight bar (selection mode) or plain scrolling (browse mode), an
// end marker row "** END **", the scroll bar and the mouse.

#include <cstdint>

#include "textwin/window.h"

struct PickList;

// Draws one row instead of the list: record number, row, the row's text
// (width characters) and the list.
using PickRowFunction = void (*)(int record, int row, char* text, PickList* list);
// Replaces the wait for a key: current record, its row, the row text and the
// list; returns the next current record, -1 to end, another negative number to
// redraw all rows.
using PickKeyFunction = int (*)(int current, int row, char* text, PickList* list);

struct PickList {
  const char* items;   // the first record
  uint16_t count;      // number of records
  uint8_t mouseMode;   // 'N' no mouse, 'Y' click outside = Esc, else ignored
  uint8_t recordSize;  // bytes from one record to the next
  uint8_t width;       // inner width, characters shown per row (at most 80)
  uint8_t height;      // inner height, visible rows
  uint16_t top;        // record in the first visible row
  uint16_t current;    // current record (count = the end marker)
  uint16_t frame;      // frame argument of wnopen2 (0800h: scroll bar)
  uint8_t position;    // position code of wnopen2
  uint8_t windowMode;  // bit 0 keep the window open, bit 1 save the screen
  const char* title;
  const uint16_t* ignoredKeys;  // 0-terminated list of keys swallowed, or null
  uint8_t dispatchBits;         // ORed into evget's dispatch mask while waiting
  PickRowFunction rowFunction;
  PickKeyFunction keyFunction;
  Window window;  // the list's window while open, else null
};

// picklist flags.
// Mouse modes.
constexpr uint8_t PickMouseOff = 'N';         // the list ignores the mouse
constexpr uint8_t PickMouseOutsideEsc = 'Y';  // a click outside the window is Esc

// Window mode bits.
constexpr uint8_t PickKeepOpen = 0x01;    // keep the window open on return
constexpr uint8_t PickSaveScreen = 0x02;  // save the screen under the window

constexpr uint16_t PickSelect = 0x01;    // selection mode (else browse)
constexpr uint16_t PickRedraw = 0x02;    // redraw all rows at the start
constexpr uint16_t PickNoEnd = 0x04;     // no end marker
constexpr uint16_t PickDrawOnly = 0x08;  // return right after drawing

// Runs the list; returns the current record at the end (count = the end
// marker), with the ending key (13 or 27) in lastkey. Set lastkey to 0 first.
int picklist(PickList* list, uint16_t flags);

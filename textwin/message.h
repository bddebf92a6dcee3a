#pragma once
// The message line and the progress box.

#include <cstdint>

#include "textwin/window.h"

// wnmsg flags.
constexpr uint16_t MsgWait = 0x01;  // wait for a key, then erase the line
constexpr uint16_t MsgBeep = 0x02;
constexpr uint16_t MsgLeft = 0x40;
constexpr uint16_t MsgRight = 0x80;
constexpr uint16_t MsgCentre = 0xC0;

// Writes text into a blank-padded line of the current window. Column 0 and
// row 0 mean the cursor's; width 0 the window's width (at most 132).
void wnmsg(const char* text, int col, int row, int width, uint16_t flags, int attr);

// With a text: opens a centred box with the text and (percent >= 0) a bar
// below it, and returns it. Without a text: fills the bar of the box that is
// the current window to percent and returns the current window. A negative
// percent opens a box without a bar, or without a text does nothing.
Window progress(int16_t percent, const char* text);

#pragma once
// Drawing: text, single characters, text with a hot letter, boxes, lines and
// shadows. Coordinates are 1-based, relative to the current window's inner
// area; characters and attributes use the low byte of their argument.

#include <cstdint>

// Box types of wnbox and frame types of wnopen.
constexpr uint16_t kBoxSingle = 1;
constexpr uint16_t kBoxDouble = 2;

// Line directions of wnline.
constexpr int kLineLeft = 0;
constexpr int kLineRight = 1;
constexpr int kLineUp = 2;
constexpr int kLineDown = 3;

// Writes length characters (0 = up to the terminating zero) at (column, row);
// column or row 0 = the cursor's. The row's high byte k writes k + 1 rows,
// each taking the next length characters, all from the same column.
void wnputs(const char* text, int column, int row, int length, uint16_t attr);
// Writes one cell.
void wnputc(uint16_t ch, int column, int row, uint16_t attr);
// Writes a text whose character after the first '~' is drawn in hotAttr
// (the '~' itself is not shown).
void wnputhot(const char* text, int column, int row, uint16_t attr, uint16_t hotAttr);
// Draws the outline of a rectangle: type 0 or 2 double, 1 single, other = that
// character.
void wnbox(int left, int top, int right, int bottom, uint16_t type, uint16_t attr);
// Draws count cells from (column, row) in a direction; a negative count goes
// the other way. Types 0-2 pick the line character, other types are it.
void wnline(int column, int row, int count, int direction, uint16_t type, uint16_t attr);
// Darkens the cells right of and below a box (half blocks for a one-row box).
void wnshadow(int left, int top, int right, int bottom);

#pragma once
// The text console library: an output window on the screen, a cursor that
// moves within it, text written in the text attribute, rectangle copies,
// the direct-write switch, the screen height, the speaker and a delay.
//
// Coordinates are 1-based. The window is given in absolute screen
// coordinates; the cursor functions are relative to the window, as a PC
// console library has them. The cursor is the display's hardware cursor.

#include <cstddef>
#include <cstdint>

namespace platform::conio {

// Puts the console back to its start: whole-screen window, attribute 07h,
// BIOS writes, 25 rows.
void reset();

// Selects text mode 3 or 7: sets the BIOS mode only when the current one
// differs, and resets the output window to the whole screen.
void selectTextMode(int mode);

// The output window (absolute, inclusive). An impossible rectangle is ignored.
// The cursor goes to the window's top left.
void setWindow(int left, int top, int right, int bottom);
void window(int& left, int& top, int& right, int& bottom);

// Cursor relative to the window; a position outside the window is ignored.
void gotoXY(int x, int y);
int whereX();
int whereY();

// Blanks the window in the text attribute; the cursor goes to its top left.
void clearWindow();

void setTextAttr(uint8_t attr);
uint8_t textAttr();

// Writes text at the cursor in the text attribute. At the window's right edge
// the text wraps to the next row; below its bottom row the window scrolls up
// by one. CR goes to the window's left column, LF one row down, BS one column
// left, BEL sounds the bell; other bytes are shown as their code page 437 glyph.
void writeString(const char* text);
void writeChars(const char* text, size_t n);
void writeChar(char ch);

// Copies the cells of the absolute rectangle (inclusive) out of the screen
// into buf, row after row, two bytes a cell; and back in. Returns false (and
// copies nothing) when the rectangle does not lie on the screen.
bool copyOut(int left, int top, int right, int bottom, void* buf);
bool copyIn(int left, int top, int right, int bottom, const void* buf);

// The switch for writing video memory directly (non-zero) or through the BIOS.
void setDirectVideo(int direct);
int directVideo();

// The screen height the library works with.
void setScreenRows(int rows);
int screenRows();

// The speaker: a tone until silence; a delay that first brings the screen
// up to date.
void tone(unsigned hz);
void silence();
void delayMs(unsigned ms);

// True when a key is waiting. Reads pending terminal input first (bringing
// the screen up to date, and sleeping a few milliseconds when nothing at all
// is pending, so that a polling loop stays idle).
bool keyWaiting();

}  // namespace platform::conio

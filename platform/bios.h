#pragma once
// The BIOS services the toolkit calls: video (interrupt 10h), the equipment
// word (interrupt 11h) and the keyboard queue (interrupt 16h).
//
// Rows and columns here are 0-based, as the BIOS counts them.

#include <cstdint>

namespace platform {

// The video adapter that answers the BIOS, so that every detection path of
// the screen set-up can be tried.
enum class Adapter : uint8_t {
  ColourVga,  // equipment word says 80-column colour; answers the EGA query
  MonoVga,    // equipment word says monochrome; answers the EGA query (mono)
  Mono,       // monochrome adapter: equipment word says mono, no EGA answer
  Cga,        // colour adapter without EGA BIOS: no EGA answer
};

// Installs an adapter: resets the display to its start-up mode (3, or 7 for
// the monochrome ones), blank cells and its usual cursor shape. The machine
// starts with a colour VGA.
void setAdapter(Adapter adapter);
Adapter adapter();

namespace bios {

// Service 00h: sets the video mode; clears the screen and homes the cursor.
void setMode(uint8_t mode);
// Service 0Fh: the current video mode.
uint8_t mode();
// Service 01h: cursor shape (CH start line, CL end line; bit 5 of CH hides it).
void setCursorShape(uint16_t cx);
// Service 02h, page 0.
void setCursorPos(uint8_t row, uint8_t col);
// Service 03h, page 0: cursor shape (CX) and position (DH row, DL column).
uint16_t cursorShape();
void cursorPos(uint8_t& row, uint8_t& col);
// Service 08h, page 0: the cell under the cursor, attribute in the high byte,
// character in the low byte.
uint16_t readCell();
// Service 06h: scrolls the rectangle up by `lines` (0 = blank it), filling
// the freed rows with blanks in `attr`. Corners inclusive.
void scrollUp(uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
              uint8_t right);
// Interrupt 11h: the equipment word (bits 4-5: 10b colour 80, 11b mono).
uint16_t equipment();
// Service 12h, BL = 10h: EGA information. Takes BX as loaded by the caller and
// returns BX as the adapter leaves it (unchanged when no EGA/VGA answers;
// BH 0 colour / 1 mono, BL memory size 0-3 when one does).
uint16_t egaInfo(uint16_t bx);

}  // namespace bios

namespace keyboard {

struct Key {
  uint8_t ch = 0;    // character code; 0 for an extended key
  uint8_t scan = 0;  // scan code
};

// The BIOS keyboard queue of (character, scan code) pairs. push is where the
// backends deliver keys; the toolkit reads with available/read.
void push(uint8_t ch, uint8_t scan);
// True when a key is queued (does not read input; see conio::keyWaiting).
bool available();
// Service 00h: takes the next key, waiting for input while the queue is empty.
Key read();
void clear();

}  // namespace keyboard

}  // namespace platform

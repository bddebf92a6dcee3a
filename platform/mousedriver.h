#pragma once
// The PC mouse driver's state, fed by decoded terminal mouse reports.
//
// Positions are in driver units: 8 per character cell, 0-based, so cell
// (col, row) 0-based is (col * 8, row * 8). The pointer is kept inside the
// ranges set by setXRange / setYRange (the whole 80 x 25 screen by default).
// Release counts accumulate per button until they are queried.

#include <cstdint>

#include "platform/termdecode.h"

namespace platform {

class MouseDriver {
 public:
  enum Button : int { Left = 0, Right = 1, Middle = 2 };

  // Whether a mouse is there at all (a terminal that reports mouse events).
  void setInstalled(bool installed);
  bool installed() const;

  // Driver function 0: resets the driver (pointer hidden, ranges to the full
  // screen, counts cleared, buttons up) and returns the number of buttons
  // (3), or 0 when no mouse is installed.
  int reset();
  // Functions 1 and 2.
  void show();
  void hide();
  bool shown() const;
  // Function 3: button bits (1 left, 2 right, 4 middle) and the position.
  uint16_t status(uint16_t& x, uint16_t& y) const;
  // Function 6: releases of one button since the last query (the count is then
  // cleared) and the position of the last of them.
  uint16_t releases(Button b, uint16_t& x, uint16_t& y);
  // Functions 7 and 8: pointer ranges in driver units (inclusive).
  void setXRange(uint16_t min, uint16_t max);
  void setYRange(uint16_t min, uint16_t max);

  // The wheel, as the wheel drivers count it: notches since the last query,
  // taken one at a time: -1 up (away from the user), 1 down, 0 when none.
  int wheelNotch();

  // A decoded terminal mouse report: updates position, held buttons, counts.
  void report(const TermEvent& ev);

 private:
  bool installed_ = false;
  bool shown_ = false;
  uint16_t x_ = 0, y_ = 0;
  uint16_t xMin_ = 0, xMax_ = 79 * 8, yMin_ = 0, yMax_ = 24 * 8;
  uint16_t held_ = 0;  // button bits
  uint16_t releaseCount_[3] = {0, 0, 0};
  uint16_t releaseX_[3] = {0, 0, 0};
  uint16_t releaseY_[3] = {0, 0, 0};
  int16_t wheel_ = 0;  // notches not yet taken, down positive
};

}  // namespace platform

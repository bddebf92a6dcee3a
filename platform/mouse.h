#pragma once
// The mouse driver services: one global driver state fed by the backend.
// The status and release queries read pending terminal input first, so that a
// program polling the mouse sees it move.

#include <cstdint>

#include "platform/mousedriver.h"

namespace platform {

// The machine's mouse driver (whether installed is up to the backend).
MouseDriver& mouseDriver();

namespace mouse {

int reset();  // function 0: number of buttons, 0 when none
void show();  // function 1
void hide();  // function 2
// Function 3: button bits (1 left, 2 right, 4 middle) and position in driver units.
uint16_t status(uint16_t& x, uint16_t& y);
// Function 6: releases of a button since the last query and the last release position.
uint16_t releases(MouseDriver::Button b, uint16_t& x, uint16_t& y);
void setXRange(uint16_t min, uint16_t max);  // function 7
void setYRange(uint16_t min, uint16_t max);  // function 8

}  // namespace mouse
}  // namespace platform

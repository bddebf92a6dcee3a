/*
 * Passes the mouse calls on to the one shared MouseDriver. status and releases pump input first,
 * so that waiting events can reach the driver before its state is read.
 */
#include "platform/mouse.h"

#include "platform/backend.h"

namespace platform {

MouseDriver& mouseDriver() {
  static MouseDriver driver;
  return driver;
}

namespace mouse {

int reset() { return mouseDriver().reset(); }
void show() { mouseDriver().show(); }
void hide() { mouseDriver().hide(); }

uint16_t status(uint16_t& x, uint16_t& y) {
  pumpInput(5);
  return mouseDriver().status(x, y);
}

uint16_t releases(MouseDriver::Button b, uint16_t& x, uint16_t& y) {
  // Comes before the count is taken, since the driver's releases sets it back to 0.
  pumpInput(0);
  return mouseDriver().releases(b, x, y);
}

void setXRange(uint16_t min, uint16_t max) { mouseDriver().setXRange(min, max); }
void setYRange(uint16_t min, uint16_t max) { mouseDriver().setYRange(min, max); }

}  // namespace mouse
}  // namespace platform

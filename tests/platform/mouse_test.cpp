// The mouse services over scripted reports.

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/machinereset.h"
#include "platform/memorybackend.h"
#include "platform/mouse.h"

namespace {

// Builds one scripted report; column and row are text cells, not the mouse's own units.
platform::TermEvent mouseEvent(int button, int col, int row, bool pressed, bool released) {
  platform::TermEvent ev;
  ev.kind = platform::TermEvent::Mouse;
  ev.button = static_cast<int8_t>(button);
  ev.pressed = pressed;
  ev.released = released;
  ev.col = static_cast<int16_t>(col);
  ev.row = static_cast<int16_t>(row);
  return ev;
}

TEST(Mouse, MouseStatusSeesHeldButtonAndRelease) {
  platform::resetMachine();
  // Must follow resetMachine and precede the mouse reset, which has to find a driver.
  platform::mouseDriver().setInstalled(true);
  ASSERT_EQ(platform::mouse::reset(), 3);
  platform::memoryBackend().script(
      {mouseEvent(0, 5, 2, true, false), mouseEvent(0, 5, 2, false, true)});
  uint16_t x, y;
  // Each query reads one scripted report first: the press, then the release.
  EXPECT_EQ(platform::mouse::status(x, y), 1);
  // Positions are given in steps of 8 per cell: column 5 gives 40, row 2 gives 16.
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 16);
  // This query takes in the release report itself, so the next status finds no button held.
  EXPECT_EQ(platform::mouse::releases(platform::MouseDriver::Left, x, y), 1);
  EXPECT_EQ(platform::mouse::status(x, y), 0);
}

}  // namespace

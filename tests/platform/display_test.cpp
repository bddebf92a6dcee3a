// The display: its change tracking and the cursor.

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/display.h"
#include "platform/machinereset.h"

namespace bios = platform::bios;
using platform::display;

namespace {

// Changes are found by content, not by counting writes: a put of the same cell reports nothing,
// and a byte stored directly in video memory is still noticed. Taking the changes also clears
// them.
TEST(Display, ChangeTrackingReportsOnlyChangedCells) {
  platform::resetMachine();
  // Discards what the reset left pending, so that later reports hold only this test's writes.
  display().takeChanges([](int, int) {});
  EXPECT_FALSE(display().anyChanged());
  display().put(3, 4, 'a', 0x07);
  display().put(3, 5, ' ', 0x07);                   // same as before: no change
  display().memory()[(7 * 80 + 9) * 2 + 1] = 0x70;  // a direct write to video memory
  std::vector<std::pair<int, int>> changed;
  display().takeChanges([&](int r, int c) { changed.push_back({r, c}); });
  // Cells are reported row by row from the top.
  EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{3, 4}, {7, 9}}));
  changed.clear();
  display().takeChanges([&](int r, int c) { changed.push_back({r, c}); });
  EXPECT_TRUE(changed.empty());
  display().markAllChanged();
  int n = 0;
  display().takeChanges([&](int, int) { ++n; });
  EXPECT_EQ(n, 80 * 25);
}

TEST(Display, CursorVisibilityFollowsTheShape) {
  platform::resetMachine();
  EXPECT_TRUE(display().cursorVisible());
  // Bit 5 of the high byte (0x26 = 0x20 + 0x06) turns the cursor off.
  bios::setCursorShape(0x2607);
  EXPECT_FALSE(display().cursorVisible());
  // Back to a visible shape, so that only the position can hide the cursor next.
  bios::setCursorShape(0x0607);
  bios::setCursorPos(25, 0);  // off the screen
  EXPECT_FALSE(display().cursorVisible());
}

}  // namespace

/*
 * Checks how a day of 86400 seconds is divided into light, dark and twilight from the times of
 * rise, set, dawn and dusk, where -1 marks an event that does not occur.
 */
#include "solar/daylengths.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t h(int hours, int minutes = 0) { return hours * 3600 + minutes * 60; }

TEST(DayLengthsTest, SpansWrapPastMidnightAndTwilightIsTheRest) {
  struct Case {
    const char* what;
    int32_t rise, set, dawn, dusk;
    bool hasLight, hasDark;
    int32_t light, dark, twilight;
  } cases[] = {
      {"an ordinary day", h(6), h(18), h(4), h(21), true, true, h(12), h(7), h(5)},
      {"sunset after midnight", h(20), h(2), h(19), h(3), true, true, h(6), h(16), h(2)},
      {"a dawn before midnight", h(7, 30), h(16, 15), h(23, 50), h(23, 10), true, true, h(8, 45),
       h(0, 40), h(14, 35)},
      {"no astronomical night", h(3), h(21), -1, -1, true, false, h(18), 0, h(6)},
      {"polar night, twilight only", -1, -1, h(9), h(15), false, true, 0, h(18), h(6)},
      {"nothing occurs", -1, h(12), -1, h(12), false, false, 0, 0, h(24)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Light runs from rise to set and dark from dusk to dawn, each modulo a day: 20:00 to 2:00 is
    // 6 hours, 3:00 to 19:00 is 16, leaving 2 of twilight.
    DayLengths d = daylengths(c.rise, c.set, c.dawn, c.dusk);
    EXPECT_EQ(d.hasLight, c.hasLight);
    EXPECT_EQ(d.hasDark, c.hasDark);
    EXPECT_EQ(d.light, c.light);
    EXPECT_EQ(d.dark, c.dark);
    EXPECT_EQ(d.twilight(), c.twilight);
  }
}

}  // namespace

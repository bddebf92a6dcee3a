// The next moon event after an instant: rises and sets day by day on the
// place's clock, the principal phases as instants.
#include "solar/nextmoon.h"

#include <gtest/gtest.h>

namespace {

TEST(NextMoonEvent, RisesSetsAndPhasesAfterAnInstant) {
  // Denver, MDT all along (-360): 21 June 2026 rises 12:58:49 local, sets
  // 00:34:59; first quarter 15:55:57 local (the ephemeris).
  const Place denver = fixedplace(39 * 60 + 44, 104 * 60 + 59, -360, "MDT", false);
  const int64_t midnight = 1782021600;  // 2026-06-21 00:00 MDT
  auto next = [&](MoonEventMask kinds, int64_t after, int64_t offset = 0) {
    return nextmoonevent(denver, after, kinds, offset, 40);
  };
  const auto rise = next(mooneventbit(MoonEvent::kMoonrise), midnight);
  ASSERT_TRUE(rise);
  EXPECT_EQ(rise->kind, MoonEvent::kMoonrise);
  EXPECT_NEAR(static_cast<double>(rise->instant), midnight + 12 * 3600 + 58 * 60 + 49, 3);
  EXPECT_FALSE(rise->missingOnFirstDay);
  // From that rise: itself; a second after it, the next one, a day later (up
  // to two hours later in the day).
  const auto same = next(mooneventbit(MoonEvent::kMoonrise), rise->instant);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->instant, rise->instant);  // due at its own second
  const auto again = next(mooneventbit(MoonEvent::kMoonrise), rise->instant + 1);
  ASSERT_TRUE(again);
  EXPECT_GT(again->instant - rise->instant, 86400);
  EXPECT_LT(again->instant - rise->instant, 86400 + 7200);
  // Any of them: the set just after midnight comes first; with an offset of
  // -1 h the event must lie over an hour after the instant.
  const auto any = next(0x3F, midnight);
  ASSERT_TRUE(any);
  EXPECT_EQ(any->kind, MoonEvent::kMoonset);
  const auto later = next(mooneventbit(MoonEvent::kMoonset), midnight + 1800, -3600);
  ASSERT_TRUE(later);
  EXPECT_GT(later->instant, midnight + 86400);
  const auto quarter = next(mooneventbit(MoonEvent::kFirstQuarter), midnight);
  ASSERT_TRUE(quarter);
  EXPECT_NEAR(static_cast<double>(quarter->instant), midnight + 15 * 3600 + 55 * 60 + 57, 60);
  EXPECT_EQ(quarter->zoneMinutes, -360);
  EXPECT_EQ(mooneventnamed("full_moon"), MoonEvent::kFullMoon);
  EXPECT_FALSE(mooneventnamed("sunrise"));
}

}  // namespace

// The equinoxes and solstices against worked values, and the day numbers of
// dates.
#include "solar/seasons.h"

#include <gtest/gtest.h>

#include "solar/calendar.h"

namespace {

TEST(Seasons, WorkedValues) {
  // Meeus, Astronomical Algorithms, example 27.a: the June solstice of 1962
  // at JDE 2437837.39245 (21 June 21:25:08 TD).
  EXPECT_NEAR(seasonjde(1962, Season::kJuneSolstice), 2437837.39245, 0.00002);
  // The instants of 2026 as the almanacs publish them (UT, to the minute):
  // 20 Mar 14:46, 21 Jun 08:24, 23 Sep 00:05, 21 Dec 20:50.
  struct Case {
    Season season;
    int month, day, hour, minute;
  } cases[] = {{Season::kMarchEquinox, 3, 20, 14, 46},
               {Season::kJuneSolstice, 6, 21, 8, 24},
               {Season::kSeptemberEquinox, 9, 23, 0, 5},
               {Season::kDecemberSolstice, 12, 21, 20, 50}};
  for (const Case& c : cases) {
    double expected = static_cast<double>(daysfromcivil(2026, c.month, c.day)) * 86400 +
                      c.hour * 3600 + c.minute * 60;
    EXPECT_NEAR(seasoninstant(2026, c.season), expected + 30, 90) << static_cast<int>(c.season);
  }
  // The declination at the solstices is the obliquity, 23.44 deg.
  EXPECT_NEAR(sundeclination(seasoninstant(2026, Season::kJuneSolstice)), 23.436, 0.01);
  EXPECT_NEAR(sundeclination(seasoninstant(2026, Season::kMarchEquinox)), 0.0, 0.01);
}

TEST(Seasons, DaysAndDatesRoundTrip) {
  EXPECT_EQ(daysfromcivil(1970, 1, 1), 0);
  EXPECT_EQ(daysfromcivil(2000, 3, 1), 11017);
  for (int64_t d : {-719468LL, -1LL, 0LL, 11016LL, 20624LL, 47541LL}) {
    CivilDate c = civilfromdays(d);
    EXPECT_EQ(daysfromcivil(c), d);
  }
}

}  // namespace

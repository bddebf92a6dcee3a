// The next sun event after an instant, with its offset.
#include "solar/nextevent.h"

#include <gtest/gtest.h>

namespace {

DateParts date(int year, int month, int day) {
  return DateParts{static_cast<int8_t>(year / 100), static_cast<int8_t>(year % 100),
                   static_cast<int8_t>(month), static_cast<int8_t>(day)};
}

// A place at 70 N on the meridian of Greenwich with a daylight hour from
// the classic rule.
DaySky northday(const DateParts& d) {
  DaySky sky;
  sky.daylight = isdst(d) == 1;
  sky.zoneMinutes = sky.daylight ? 60 : 0;
  sky.events = sunevents(d, 4200, 0, sky.zoneMinutes);
  return sky;
}

DaySky denverday(const DateParts& d) {
  DaySky sky;
  sky.daylight = isdst(d) == 1;
  sky.zoneMinutes = static_cast<int16_t>(sky.daylight ? -360 : -420);
  sky.events = sunevents(d, 2384, 6299, sky.zoneMinutes);
  return sky;
}

TEST(NextEvent, FirstFromTheInstantWithItsOffset) {
  const SunEvents e = sunevents(date(2026, 6, 21), 2384, 6299, -360);
  int64_t midnight = unixmidnight(date(2026, 6, 21)) + 360 * 60;  // local midnight in UT
  // From noon: sunset comes first of all kinds; sunrise is the next day's.
  auto next = nextsunevent(denverday, 6299, midnight + 43200, kAllSunEvents, 0, 10);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->index, kSunset);
  EXPECT_EQ(next->instant, midnight + e[kSunset]);
  next = nextsunevent(denverday, 6299, midnight + 43200, suneventbit(kSunrise), 0, 10);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->date.day, 22);
  // Half an hour before sunrise is still ahead at 05:00 when sunrise is 05:32.
  next = nextsunevent(denverday, 6299, midnight + 5 * 3600, suneventbit(kSunrise), -1800, 10);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->instant, midnight + e[kSunrise]);
  EXPECT_FALSE(next->missingOnFirstDay);
  // An event at the very second asked from is due then; one second later the
  // next is the following day's. The same with an offset.
  struct Due {
    int kind;
    int64_t offset, from, want;
  } dues[] = {
      {kSunset, 0, midnight + e[kSunset], midnight + e[kSunset]},
      {kSunset, 0, midnight + e[kSunset] + 1, -1},
      {kSunrise, -1800, midnight + e[kSunrise] - 1800, midnight + e[kSunrise]},
      {kSunrise, -1800, midnight + e[kSunrise] - 1799, -1},
      {kSunrise, 90, midnight + e[kSunrise] + 90, midnight + e[kSunrise]},
  };
  for (const Due& c : dues) {
    SCOPED_TRACE(testing::Message()
                 << "kind " << c.kind << " offset " << c.offset << " from " << c.from - midnight);
    next = nextsunevent(denverday, 6299, c.from, suneventbit(c.kind), c.offset, 10);
    ASSERT_TRUE(next);
    if (c.want >= 0)
      EXPECT_EQ(next->instant, c.want);
    else
      EXPECT_EQ(next->date.day, 22);
  }
  // At 70 N the sunset after 21 June comes in late July.
  next = nextsunevent(northday, 0, unixmidnight(date(1993, 6, 21)), suneventbit(kSunset), 0, 370);
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->missingOnFirstDay);
  EXPECT_EQ(next->date.month, 7);
  // None within the range asked.
  EXPECT_FALSE(
      nextsunevent(northday, 0, unixmidnight(date(1993, 6, 21)), suneventbit(kSunset), 0, 5));
}

// A fixed clock all year, for the days of a place whose evening events run
// past local midnight.
DaySkySource fixedclock(int16_t latitude, int16_t longitude, int16_t zone) {
  return [=](const DateParts& d) {
    DaySky sky;
    sky.zoneMinutes = zone;
    sky.events = sunevents(d, latitude, longitude, zone);
    return sky;
  };
}

// Evening events that the day before gives and that fall after local
// midnight, on both sides of Greenwich: Edmonton's nautical dusk at UTC-6
// and Urumqi's astronomical dusk by a clock of UTC+8 (far west of its
// zone's meridian). Asked from just before and just after midnight, the
// next one is the one of the evening before, not the next day's: a search
// that starts at the local date of the instant, or an offset taken with the
// wrong sign, fails here.
TEST(NextEvent, AnEveningEventPastMidnightBelongsToTheDayBefore) {
  struct Case {
    const char* place;
    int16_t latitude, longitude, zone;
    int index;
  } cases[] = {{"Edmonton", 3213, 6808, -360, kNauticalDusk},
               {"Urumqi", 2628, -5256, 480, kAstronomicalDusk}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    DaySkySource days = fixedclock(c.latitude, c.longitude, c.zone);
    DateParts june21 = date(2026, 6, 21);
    int32_t clock = days(june21).events[c.index];
    // The fixture: the event is written as an early hour of the clock.
    ASSERT_GE(clock, 0);
    ASSERT_LT(clock, 3 * 3600);
    int64_t june22 = unixmidnight(date(2026, 6, 22)) - c.zone * 60;  // local midnight in UT
    int64_t event = june22 + clock;
    for (int64_t after : {june22 - 60, june22 + 60, event - 1, event}) {
      auto next = nextsunevent(days, c.longitude, after, suneventbit(c.index), 0, 3);
      ASSERT_TRUE(next) << after;
      EXPECT_EQ(next->instant, event) << after - june22;
      EXPECT_EQ(next->date.day, 21) << after - june22;
      EXPECT_EQ(next->zoneMinutes, c.zone);
    }
    // From the second after the event on (the event's own second is due
    // then), the next is the evening of the 22nd, after the midnight that
    // starts the 23rd.
    auto next = nextsunevent(days, c.longitude, event + 1, suneventbit(c.index), 0, 3);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->date.day, 22);
    EXPECT_GT(next->instant, june22 + 86400);
    EXPECT_LT(next->instant, june22 + 86400 + 3 * 3600);
    // Its local date is the 22nd: the date the search starts from.
    EXPECT_EQ(localdateof(days, event).day, 22);
  }
}

}  // namespace

// The year picture: the seasons against worked values, the bands of a day
// from its events, the days without an event, the clock changes, and the
// next event after an instant.
#include "solar/yearpicture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solar/nextevent.h"
#include "solar/seasons.h"

namespace {

DateParts date(int year, int month, int day) {
  return DateParts{static_cast<int8_t>(year / 100), static_cast<int8_t>(year % 100),
                   static_cast<int8_t>(month), static_cast<int8_t>(day)};
}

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
    double expected = static_cast<double>(daysfromdate(2026, c.month, c.day)) * 86400 +
                      c.hour * 3600 + c.minute * 60;
    EXPECT_NEAR(seasoninstant(2026, c.season), expected + 30, 90) << static_cast<int>(c.season);
  }
  // The declination at the solstices is the obliquity, 23.44 deg.
  EXPECT_NEAR(sundeclination(seasoninstant(2026, Season::kJuneSolstice)), 23.436, 0.01);
  EXPECT_NEAR(sundeclination(seasoninstant(2026, Season::kMarchEquinox)), 0.0, 0.01);
}

TEST(Seasons, DaysAndDatesRoundTrip) {
  EXPECT_EQ(daysfromdate(1970, 1, 1), 0);
  EXPECT_EQ(daysfromdate(2000, 3, 1), 11017);
  for (int64_t d : {-719468LL, -1LL, 0LL, 11016LL, 20624LL, 47541LL}) {
    int y, m, day;
    datefromdays(d, y, m, day);
    EXPECT_EQ(daysfromdate(y, m, day), d);
  }
}

// Denver CO on 21 June 2026 (39 44 N, 104 59 W, MDT), the events of the
// classic method as the chart prints them.
DaySky denverjune() {
  DaySky sky;
  sky.events = sunevents(date(2026, 6, 21), 2384, 6299, -360);
  sky.zoneMinutes = -360;
  sky.daylight = true;
  return sky;
}

TEST(DaySpans, BandsBetweenTheEvents) {
  DaySky sky = denverjune();
  const SunEvents& e = sky.events;
  std::vector<BandSpan> spans = dayspans(sky, date(2026, 6, 21), 2384, 6299);
  // Night until astronomical dawn, the three twilights, day, and back.
  std::vector<BandSpan> expected = {
      {0, e[kAstronomicalDawn], SkyBand::kNight},
      {e[kAstronomicalDawn], e[kNauticalDawn], SkyBand::kAstronomical},
      {e[kNauticalDawn], e[kCivilDawn], SkyBand::kNautical},
      {e[kCivilDawn], e[kSunrise], SkyBand::kCivil},
      {e[kSunrise], e[kSunset], SkyBand::kDay},
      {e[kSunset], e[kCivilDusk], SkyBand::kCivil},
      {e[kCivilDusk], e[kNauticalDusk], SkyBand::kNautical},
      {e[kNauticalDusk], e[kAstronomicalDusk], SkyBand::kAstronomical},
      {e[kAstronomicalDusk], 86400, SkyBand::kNight},
  };
  ASSERT_EQ(spans.size(), expected.size());
  for (size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(spans[i].start, expected[i].start) << i;
    EXPECT_EQ(spans[i].end, expected[i].end) << i;
    EXPECT_EQ(spans[i].band, expected[i].band) << i;
  }
}

TEST(DaySpans, MissingEventsAndEveningsPastMidnight) {
  struct Case {
    const char* name;
    SunEvents events;
    int16_t latitude, longitude, zone;
    DateParts on;
    std::vector<std::pair<int32_t, SkyBand>> samples;
  } cases[] = {
      // Midnight sun and polar night: no event at all, the sun's height decides.
      {"midnight sun",
       {{-1, -1, -1, -1, -1, -1, -1, -1}},
       4200,
       0,
       0,
       date(1993, 6, 21),
       {{0, SkyBand::kDay}, {43200, SkyBand::kDay}}},
      {"polar night",
       {{-1, -1, -1, -1, -1, -1, -1, -1}},
       4680,
       0,
       0,
       date(1993, 12, 21),
       {{0, SkyBand::kNight}, {43200, SkyBand::kNight}}},
      // 50 N in June: no astronomical dawn or dusk, so twilight all night.
      {"white night",
       {{14000, 10000, 5000, -1, 72000, 76000, 81000, -1}},
       3000,
       0,
       0,
       date(1993, 6, 21),
       {{0, SkyBand::kAstronomical},
        {7000, SkyBand::kNautical},
        {12000, SkyBand::kCivil},
        {43200, SkyBand::kDay},
        {74000, SkyBand::kCivil},
        {85000, SkyBand::kAstronomical}}},
      // Sunrise but no civil twilight (the sun never 6 deg down): civil all night.
      {"civil all night",
       {{3000, -1, -1, -1, 84000, -1, -1, -1}},
       3900,
       0,
       0,
       date(1993, 6, 21),
       {{1000, SkyBand::kCivil}, {3000, SkyBand::kDay}, {85000, SkyBand::kCivil}}},
      // Civil twilight without sunrise (polar winter): no day at noon.
      {"no sunrise",
       {{-1, 36000, 30000, 25000, -1, 50000, 56000, 61000}},
       4300,
       0,
       0,
       date(1993, 12, 21),
       {{43200, SkyBand::kCivil}, {33000, SkyBand::kNautical}, {20000, SkyBand::kNight}}},
      // 10 W with a daylight hour (transit near 13:40): an astronomical dusk
      // written as 00:40 belongs to the evening before, so the night starts
      // at 00:40 and before it is twilight.
      {"dusk past midnight",
       {{18000, 16000, 12000, 8000, 75600, 79200, 84600, 2400}},
       3000,
       600,
       60,
       date(1993, 6, 1),
       {{1000, SkyBand::kAstronomical},
        {3000, SkyBand::kNight},
        {8500, SkyBand::kAstronomical},
        {85000, SkyBand::kAstronomical}}},
  };
  for (const Case& c : cases) {
    DaySky sky;
    sky.events = c.events;
    sky.zoneMinutes = c.zone;
    PictureDay day{c.on, sky, dayspans(sky, c.on, c.latitude, c.longitude)};
    EXPECT_EQ(day.spans.front().start, 0) << c.name;
    EXPECT_EQ(day.spans.back().end, 86400) << c.name;
    for (size_t i = 1; i < day.spans.size(); ++i)
      EXPECT_EQ(day.spans[i].start, day.spans[i - 1].end) << c.name;
    for (auto [second, band] : c.samples)
      EXPECT_EQ(bandat(day, second), band) << c.name << " at " << second;
  }
}

// A place at 70 N on the meridian of Greenwich with a daylight hour from
// the classic rule: the picture's runs and clock changes.
DaySky northday(const DateParts& d) {
  DaySky sky;
  sky.daylight = isdst(d) == 1;
  sky.zoneMinutes = sky.daylight ? 60 : 0;
  sky.events = sunevents(d, 4200, 0, sky.zoneMinutes);
  return sky;
}

TEST(YearPicture, RunsChangesAndSeasons) {
  YearPicture p = yearpicture(1993, 4200, 0, northday);
  ASSERT_EQ(p.days.size(), 365u);
  // The classic rule in 1993: 4 April and 31 October.
  ASSERT_EQ(p.clockChanges.size(), 2u);
  EXPECT_EQ(p.clockChanges[0].day, 93);  // 4 April
  EXPECT_EQ(p.clockChanges[0].toMinutes, 60);
  EXPECT_EQ(p.clockChanges[1].day, 303);  // 31 October
  // At 70 N the sun stays up from mid-May to late July and down from late
  // November to mid-January (the year's ends are two runs).
  std::vector<NoEventRun> sun, night;
  for (const NoEventRun& r : p.noEvents) {
    if (r.kind == NoEventKind::kMidnightSun) sun.push_back(r);
    if (r.kind == NoEventKind::kPolarNight) night.push_back(r);
  }
  ASSERT_EQ(sun.size(), 1u);
  EXPECT_NEAR(sun[0].firstDay, 136, 4);  // about 17 May
  EXPECT_NEAR(sun[0].lastDay, 207, 4);   // about 27 July
  ASSERT_EQ(night.size(), 2u);
  EXPECT_EQ(night[0].firstDay, 0);
  EXPECT_NEAR(night[0].lastDay, 14, 4);
  EXPECT_NEAR(night[1].firstDay, 330, 4);
  EXPECT_EQ(night[1].lastDay, 364);
  // The seasons on their local dates: 20 March, 21 June, 23 September, 21 December 1993.
  ASSERT_EQ(p.seasons.size(), 4u);
  EXPECT_EQ(p.seasons[0].day, 78);
  EXPECT_EQ(p.seasons[1].day, 171);
  EXPECT_EQ(p.seasons[2].day, 265);
  EXPECT_EQ(p.seasons[3].day, 354);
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

}  // namespace

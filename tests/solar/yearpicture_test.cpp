// The year picture: the bands of a day from its events, the days without
// an event, the clock changes and the seasons on their local dates.
#include "solar/yearpicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

DateParts date(int year, int month, int day) {
  return DateParts{static_cast<int8_t>(year / 100), static_cast<int8_t>(year % 100),
                   static_cast<int8_t>(month), static_cast<int8_t>(day)};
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

TEST(EventClock, EachSideOfTheTransitOnItsDate) {
  // Seconds of the day as the computation writes them, placed within 12
  // hours of the transit: an evening past midnight is on the next date, a
  // dawn before midnight on the date before. The computed transit counts
  // where it is known: 15 minutes from mean noon moves the nadir as much.
  DaySky sky;
  sky.noon = 42300;  // 11:45, the sun early
  EXPECT_EQ(transitclock(sky, 0), 42300);
  EXPECT_EQ(dayclock(85800, 42300), -600);   // 23:50 of the day before: a dawn
  EXPECT_EQ(dayclock(85200, 42300), 85200);  // 23:40: a dusk
  EXPECT_EQ(dayclock(21600, 42300), 21600);
  EXPECT_EQ(dayclock(-1, 42300), std::nullopt);
  EXPECT_EQ(dayclock(600, 45000), 87000);  // transit 12:30: 00:10 is the next day's
  EXPECT_EQ(dayclock(1800, 45000), 1800);
  sky.noon = -1;  // local mean noon
  sky.events[kAstronomicalDusk] = 85800;
  EXPECT_EQ(eventclock(sky, 0, kAstronomicalDusk), 85800);
  EXPECT_EQ(transitclock(sky, -60 * 15), 43200 - 3600);  // 15 deg E on Greenwich's clock
  // Apia: +13:00 at 172 deg W keeps the transit on the clock's date.
  sky.zoneMinutes = 13 * 60;
  EXPECT_EQ(transitclock(sky, 10306), (43200 + 10306 * 4 + 13 * 3600) % 86400);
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

// Every day on one clock, `zone` minutes east, at 21 18 N, 157 51 W.
DaySkySource fixedzone(int16_t zone) {
  return [zone](const DateParts& d) {
    DaySky sky;
    sky.zoneMinutes = zone;
    sky.events = sunevents(d, 1278, 9471, zone);
    return sky;
  };
}

// The equinoxes and solstices of 2026 in the clock time of a place ten hours
// west and ten hours east of Greenwich: the almanacs' instants (UT, to the
// minute: 20 Mar 14:46, 21 Jun 08:24, 23 Sep 00:05, 21 Dec 20:50) moved by
// the offset, which moves two of them onto the day before in the west and
// two onto the day after in the east. An offset taken with the wrong sign
// puts every mark on the other side's date and hour.
TEST(YearPicture, SeasonsInTheClockTimeOfThePlace) {
  struct Mark {
    int day;  // index into the year, 0 = 1 January
    int hour, minute;
  };
  struct Case {
    int16_t zone;
    Mark marks[4];
  } cases[] = {
      // 20 Mar 04:46, 20 Jun 22:24, 22 Sep 14:05, 21 Dec 10:50.
      {-600, {{78, 4, 46}, {170, 22, 24}, {264, 14, 5}, {354, 10, 50}}},
      // 21 Mar 00:46, 21 Jun 18:24, 23 Sep 10:05, 22 Dec 06:50.
      {600, {{79, 0, 46}, {171, 18, 24}, {265, 10, 5}, {355, 6, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    YearPicture p = yearpicture(2026, 1278, 9471, fixedzone(c.zone));
    ASSERT_EQ(p.seasons.size(), 4u);
    for (int s = 0; s < 4; ++s) {
      const SeasonMark& mark = p.seasons[static_cast<size_t>(s)];
      EXPECT_EQ(mark.season, static_cast<Season>(s));
      EXPECT_EQ(mark.day, c.marks[s].day) << s;
      // Within the minute given, with the instants' own minute of error.
      EXPECT_NEAR(mark.clockSeconds, c.marks[s].hour * 3600 + c.marks[s].minute * 60 + 30, 90) << s;
    }
  }
}

// Before 1970 the instants are negative: the date and the clock time still
// come from the whole days below the local seconds (a division that rounds
// towards zero would put a mark on the day after, its clock time negative).
TEST(YearPicture, SeasonsBefore1970) {
  for (int16_t zone : {-600, 0, 600}) {
    SCOPED_TRACE(zone);
    YearPicture p = yearpicture(1965, 1278, 9471, fixedzone(zone));
    ASSERT_EQ(p.seasons.size(), 4u);
    for (int s = 0; s < 4; ++s) {
      double local = seasoninstant(1965, static_cast<Season>(s)) + zone * 60.0;
      ASSERT_LT(local, 0.0);
      double day = std::floor(local / 86400);
      const SeasonMark& mark = p.seasons[static_cast<size_t>(s)];
      EXPECT_EQ(mark.day, static_cast<int>(day) - daysfromcivil(1965, 1, 1)) << s;
      EXPECT_NEAR(mark.clockSeconds, local - day * 86400, 1) << s;
    }
  }
}

}  // namespace

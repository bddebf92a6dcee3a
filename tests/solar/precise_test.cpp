// The precise method against the astronomy-engine ephemeris (a fixture of
// its times, see tests/data/precise/README.md), and its conventions.
#include "solar/precise.h"

#include <gtest/gtest.h>

#include "programrun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solar/method.h"

namespace {

struct Reference {
  int year, month, day, latitude, longitude, zone;
  int32_t events[8];
};

std::vector<Reference> loadreference() {
  std::vector<Reference> table;
  for (const std::string& line : programrun::fixturelines("precise/reference.tsv")) {
    std::istringstream fields(line);
    Reference r;
    fields >> r.year >> r.month >> r.day >> r.latitude >> r.longitude >> r.zone;
    for (int32_t& e : r.events) fields >> e;
    if (fields) table.push_back(r);
  }
  return table;
}

// Seconds between two clock times, the short way round midnight.
int32_t aroundclock(int32_t a, int32_t b) {
  int32_t d = (a - b) % 86400;
  if (d > 43200) d -= 86400;
  if (d <= -43200) d += 86400;
  return d;
}

TEST(PreciseMethod, AgreesWithTheEphemerisWithinThreeSeconds) {
  std::vector<Reference> table = loadreference();
  ASSERT_EQ(table.size(), 21u) << "the fixture did not load";
  for (const Reference& r : table) {
    const SunEvents& e = sunprecise(gregoriandate(r.year, r.month, r.day), int16_t(r.latitude),
                                    int16_t(r.longitude), int16_t(r.zone));
    for (int i = 0; i < kSunEventCount; ++i) {
      std::string where = std::to_string(r.year) + "-" + std::to_string(r.month) + "-" +
                          std::to_string(r.day) + " at " + std::to_string(r.latitude) + "/" +
                          std::to_string(r.longitude) + ", event " + std::to_string(i);
      if (r.events[i] < 0) {
        EXPECT_EQ(e[i], kNoEvent) << where;
      } else {
        ASSERT_NE(e[i], kNoEvent) << where;
        EXPECT_LE(std::abs(aroundclock(e[i], r.events[i])), 3)
            << where << ": " << e[i] << " / " << r.events[i];
      }
    }
  }
}

TEST(PreciseMethod, FillsTheLibrarysOneRecordAsTheClassicMethodDoes) {
  const SunEvents& precise =
      suneventsby(SunMethod::kPrecise, gregoriandate(1993, 12, 21), 2128, 5851, -360);
  EXPECT_EQ(&precise, &sunEvents);
  // Oklahoma City: the ephemeris has sunrise at 07:35:32, the classic
  // method 07:35:21.
  EXPECT_EQ(precise[kSunrise], 27332);
  const SunEvents& classic =
      suneventsby(SunMethod::kClassic, gregoriandate(1993, 12, 21), 2128, 5851, -360);
  EXPECT_EQ(&classic, &sunEvents);
  EXPECT_EQ(classic[kSunrise], 27321);
}

TEST(PreciseMethod, AComputationOfItsOwnGivesTheWantedEventsAlone) {
  const SunEvents all = sunprecise(gregoriandate(2026, 6, 21), 3890, 8863, -480);
  for (SunEventMask wanted :
       {SunEventMask(0x01), SunEventMask(0x90), SunEventMask(0x0F), kAllSunEvents}) {
    SunComputation c;
    const SunEvents& some =
        suneventsby(SunMethod::kPrecise, c, gregoriandate(2026, 6, 21), 3890, 8863, -480, wanted);
    EXPECT_EQ(&some, &c.events);
    for (int i = 0; i < kSunEventCount; ++i)
      EXPECT_EQ(some[i], (wanted & suneventbit(i)) ? all[i] : kNoEvent)
          << int(wanted) << " event " << i;
  }
}

TEST(PreciseMethod, DaysPastTheMonthsEndCountOnAsInTheClassicMethod) {
  // 30 February is 2 March in a common year and 1 March in a leap year.
  SunEvents feb30 = sunprecise(gregoriandate(1993, 2, 30), 2128, 5851, -360);
  SunEvents mar2 = sunprecise(gregoriandate(1993, 3, 2), 2128, 5851, -360);
  SunEvents leap30 = sunprecise(gregoriandate(2024, 2, 30), 2128, 5851, -360);
  SunEvents mar1 = sunprecise(gregoriandate(2024, 3, 1), 2128, 5851, -360);
  for (int i = 0; i < kSunEventCount; ++i) {
    EXPECT_EQ(feb30[i], mar2[i]) << i;
    EXPECT_EQ(leap30[i], mar1[i]) << i;
  }
}

TEST(PreciseMethod, TimesStayInTheDayForAnyPlaceAndZone) {
  // Poles, the date line, zones far from their longitude, the years at the
  // ends of the range of a DateParts, day 0 (which the date check lets
  // through), latitudes past the poles that a two-digit field can hold.
  const int latitudes[] = {-5999, -5400, -4000, -2000, 0, 2128, 3960, 4300, 5400, 5999};
  const int longitudes[] = {-10800, -6000, 0, 5851, 10800};
  const int zones[] = {-840, -360, 0, 345, 840};
  const int years[] = {1, 1900, 2026, 9999};
  for (int year : years)
    for (int month = 1; month <= 12; month += 3)
      for (int day : {0, 9, 31})
        for (int lat : latitudes)
          for (int lon : longitudes)
            for (int zone : zones) {
              const SunEvents& e = sunprecise(gregoriandate(year, month, day), int16_t(lat),
                                              int16_t(lon), int16_t(zone));
              for (int i = 0; i < kSunEventCount; ++i)
                ASSERT_TRUE(e[i] == kNoEvent || (e[i] >= 0 && e[i] <= 86399))
                    << year << "-" << month << "-" << day << " " << lat << " " << lon << " " << zone
                    << ": " << e[i];
            }
}

TEST(PreciseMethod, EachEventOccursOnBothSidesOrNeitherAtTheEquinoxes) {
  // At an equinox the day is symmetric enough that an event at a latitude
  // happens at dawn exactly when it happens at dusk; far from the poles
  // every event happens.
  for (int lat = -8900; lat <= 8900; lat += 100) {
    const SunEvents& e = sunprecise(gregoriandate(2026, 3, 20), int16_t(lat), 0, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(e[i] < 0, e[i + 4] < 0) << lat << " event " << i;
    if (std::abs(lat) <= 48 * 60) {
      for (int i = 0; i < kSunEventCount; ++i) EXPECT_NE(e[i], kNoEvent) << lat << " event " << i;
    }
  }
}

TEST(DeltaT, FollowsTheObservedValues) {
  // Observed TT - UT (F. Espenak, NASA, historical values of Delta T).
  const struct {
    double year, seconds;
  } observed[] = {{1900, -2.7}, {1910, 10.4}, {1920, 21.2}, {1930, 24.0},
                  {1940, 24.3}, {1950, 29.1}, {1960, 33.2}, {1970, 40.2},
                  {1980, 50.5}, {1990, 56.9}, {2000, 63.8}, {2005, 64.7}};
  for (const auto& o : observed) EXPECT_NEAR(deltat(o.year), o.seconds, 0.5) << o.year;
}

}  // namespace

#include "solar/sunevents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "solar/calendar.h"
#include "solar/method.h"
#include "solar/precise.h"

namespace {

struct EventCase {
  const char* name;
  DateParts date;
  int16_t latitude, longitude, zone;
  int32_t expected[8];
};

const EventCase kEventCases[] = {
    {"winter solstice, central US",
     gregoriandate(1993, 12, 21),
     2128,
     5851,
     -360,
     {27321, 25619, 23705, 21842, 62461, 64163, 66077, 67940}},
    {"midnight sun at 70 N",
     gregoriandate(1993, 6, 21),
     4200,
     0,
     0,
     {-1, -1, -1, -1, -1, -1, -1, -1}},
};

TEST(SunEvents, WorkedExamplesToTheSecond) {
  for (const EventCase& c : kEventCases) {
    const SunEvents& e = sunevents(c.date, c.latitude, c.longitude, c.zone);
    for (int i = 0; i < kSunEventCount; ++i) {
      EXPECT_EQ(e[i], c.expected[i]) << c.name << ", event " << i;
    }
  }
}

TEST(SunEvents, SummerWithDaylightSavingHourAdded) {
  const SunEvents& e = sunevents(gregoriandate(1993, 6, 21), 2128, 5851, -300);
  EXPECT_EQ(e[kSunrise], 22504);
  EXPECT_EQ(e[kSunset], 74912);
}

TEST(SunEvents, NoAstronomicalNightAt50North) {
  const SunEvents& e = sunevents(gregoriandate(1993, 6, 21), 3000, 0, 0);
  EXPECT_EQ(e[kAstronomicalDawn], kNoEvent);
  EXPECT_EQ(e[kAstronomicalDusk], kNoEvent);
  for (int i : {kSunrise, kCivilDawn, kNauticalDawn, kSunset, kCivilDusk, kNauticalDusk}) {
    EXPECT_GE(e[i], 0) << "event " << i;
  }
  // Dawn events come in order of depth before sunrise, dusk events after sunset.
  EXPECT_LT(e[kNauticalDawn], e[kCivilDawn]);
  EXPECT_LT(e[kCivilDawn], e[kSunrise]);
  EXPECT_LT(e[kSunset], e[kCivilDusk]);
  EXPECT_LT(e[kCivilDusk], e[kNauticalDusk]);
}

// The values kept in single precision decide the last second; check them
// exactly, not only the seconds they lead to.
TEST(SunEvents, SinglePrecisionIntermediates) {
  sunevents(gregoriandate(1993, 12, 21), 2128, 5851, -360);
  EXPECT_EQ(solarState.dayOfYear, 355);
  EXPECT_EQ(solarState.approxTime, 356.02087f);  // setting side, left by the last step

  sunposition(kRising);
  EXPECT_EQ(solarState.approxTime, 355.52087f);
  EXPECT_EQ(solarState.trueLongitude, 4.7003608f);
  EXPECT_EQ(solarState.rightAscension, 4.6992788f);
  EXPECT_EQ(solarState.declination, -0.40910816f);
  EXPECT_EQ(suneventtime(kRising, kSunEventTable[0]), 27321);
  EXPECT_EQ(suneventtime(kRising, kSunEventTable[3]), 21842);

  // The inputs, each rounded once after its extended-precision arithmetic.
  EXPECT_EQ(solarState.latitude, static_cast<float>(2128.0L * 3.141592653589793 / 60 / 180));
  EXPECT_EQ(solarState.longitude, static_cast<float>(5851.0L * 3.141592653589793 / 60 / 180));
  EXPECT_EQ(solarState.zone, static_cast<float>(-360.0L / 60 * 0.261799));
}

// The public steps, run one by one, give what sunevents gives.
TEST(SunEvents, StepByStepMatchesTheWholeComputation) {
  struct {
    DateParts date;
    int16_t latitude, longitude, zone;
  } cases[] = {
      {gregoriandate(1993, 12, 21), 2128, 5851, -360},
      {gregoriandate(1993, 6, 21), 3000, 0, 0},
      {gregoriandate(2024, 2, 29), -2052, -2860, 600},
      {gregoriandate(2000, 9, 23), 3600, 7420, -300},
  };
  for (const auto& c : cases) {
    SunEvents whole = sunevents(c.date, c.latitude, c.longitude, c.zone);
    for (int side : {kRising, kSetting}) {
      sunposition(side);
      for (int entry = 0; entry < 4; ++entry) {
        EXPECT_EQ(suneventtime(side, kSunEventTable[entry]), whole[side * 4 + entry])
            << c.latitude << " " << c.longitude << " side " << side << " entry " << entry;
      }
    }
  }
}

// The conversions of the last place are kept: a place that differs from the
// previous call in one coordinate only must not reuse its values.
TEST(SunEvents, EachCoordinateChangeIsSeen) {
  const DateParts d = gregoriandate(2024, 3, 20);
  struct Place {
    int16_t latitude, longitude, zone;
  };
  const Place target = {3000, 1200, -60};
  const Place before[] = {
      {3001, 1200, -60}, {3000, 1199, -60}, {3000, 1200, 0}, {3000, 1200, -60}, {-3000, -1200, 60},
  };
  const SunEvents expected = sunevents(d, target.latitude, target.longitude, target.zone);
  for (const Place& p : before) {
    sunevents(d, p.latitude, p.longitude, p.zone);
    const SunEvents& e = sunevents(d, target.latitude, target.longitude, target.zone);
    for (int i = 0; i < kSunEventCount; ++i) {
      EXPECT_EQ(e[i], expected[i]) << "after " << p.latitude << " " << p.longitude << " " << p.zone;
    }
    EXPECT_EQ(solarState.latitude, static_cast<float>(3000.0 * 3.141592653589793 / 60 / 180));
    EXPECT_EQ(solarState.longitude, static_cast<float>(1200.0 * 3.141592653589793 / 60 / 180));
    EXPECT_EQ(solarState.zone, static_cast<float>(-60.0 / 60 * 0.261799));
  }
  // And the one-coordinate neighbours give their own times, not the target's.
  for (const Place& p : {before[0], before[1], before[2]}) {
    const SunEvents& e = sunevents(d, p.latitude, p.longitude, p.zone);
    bool same = true;
    for (int i = 0; i < kSunEventCount; ++i) same = same && e[i] == expected[i];
    EXPECT_FALSE(same) << p.latitude << " " << p.longitude << " " << p.zone;
  }
}

TEST(SunEvents, EventTableIsSinglePrecision) {
  EXPECT_EQ(kSunEventTable[0], -0.0145439f);
  EXPECT_EQ(kSunEventTable[1], -0.104528f);
  EXPECT_EQ(kSunEventTable[2], -0.207912f);
  EXPECT_EQ(kSunEventTable[3], -0.309017f);
}

TEST(SunEvents, EastLongitudeIsNegativeAndEarlier) {
  const DateParts d = gregoriandate(1993, 3, 21);
  SunEvents greenwich = sunevents(d, 3000, 0, 0);
  SunEvents east = sunevents(d, 3000, -600, 0);  // 10 degrees east
  for (int i = 0; i < kSunEventCount; ++i) {
    int32_t earlier = greenwich[i] - east[i];
    EXPECT_NEAR(earlier, 2400, 30) << "event " << i;
  }
}

TEST(SunEvents, LocalTimesWrapWithinTheDay) {
  // A zone twelve hours from the longitude puts the events across midnight.
  const DateParts d = gregoriandate(2024, 6, 21);
  SunEvents ahead = sunevents(d, 3000, 0, 720);
  SunEvents greenwich = sunevents(d, 3000, 0, 0);
  for (int i : {kSunrise, kSunset}) {
    EXPECT_EQ((greenwich[i] + 43200) % 86400, ahead[i]) << "event " << i;
  }
}

TEST(SunEvents, ResultsStayWithinOneDayEverywhere) {
  for (int latitude = -5400; latitude <= 5400; latitude += 450) {
    for (int longitude = -10800; longitude <= 10800; longitude += 1350) {
      for (int month = 1; month <= 12; ++month) {
        for (int zone : {-720, -360, 0, 345, 840}) {
          const SunEvents& e =
              sunevents(gregoriandate(2001, month, 15), static_cast<int16_t>(latitude),
                        static_cast<int16_t>(longitude), static_cast<int16_t>(zone));
          for (int i = 0; i < kSunEventCount; ++i) {
            ASSERT_TRUE(e[i] == kNoEvent || (e[i] >= 0 && e[i] <= 86399))
                << latitude << " " << longitude << " " << month << " " << zone << ": " << e[i];
          }
        }
      }
    }
  }
}

TEST(SunEvents, PolesAreAccepted) {
  for (int16_t latitude : {5400, -5400}) {
    for (int month : {3, 6, 9, 12}) {
      const SunEvents& e = sunevents(gregoriandate(1993, month, 21), latitude, 0, 0);
      for (int i = 0; i < kSunEventCount; ++i) {
        EXPECT_TRUE(e[i] == kNoEvent || (e[i] >= 0 && e[i] <= 86399)) << latitude << " " << month;
      }
    }
  }
  // Polar night at the south pole in June: no event at all.
  const SunEvents& e = sunevents(gregoriandate(1993, 6, 21), -5400, 0, 0);
  for (int i = 0; i < kSunEventCount; ++i) EXPECT_EQ(e[i], kNoEvent);
}

TEST(SunEvents, HourAngleAtTheEdgeOfTheRange) {
  // On the equator with the sun on the equator, cosH is the zenith cosine
  // itself, so +-1 reaches the ends of the arccos exactly.
  solarState = SolarState{};
  solarState.approxTime = 80.0f;
  for (int side : {kRising, kSetting}) {
    EXPECT_NE(suneventtime(side, 1.0f), kNoEvent);
    EXPECT_NE(suneventtime(side, -1.0f), kNoEvent);
    EXPECT_EQ(suneventtime(side, std::nextafter(1.0f, 2.0f)), kNoEvent);
    EXPECT_EQ(suneventtime(side, std::nextafter(-1.0f, -2.0f)), kNoEvent);
  }
  // H = 0 and H = pi are half a day apart.
  int32_t noon = suneventtime(kSetting, 1.0f);
  int32_t midnight = suneventtime(kSetting, -1.0f);
  EXPECT_NEAR((midnight - noon + 86400) % 86400, 43200, 1);
}

TEST(NormAngle, BringsAnglesIntoOneTurn) {
  const double twoPi = 6.283185307179586;
  EXPECT_EQ(normangle(0.0f), 0.0f);
  EXPECT_EQ(normangle(1.0f), 1.0f);
  EXPECT_EQ(normangle(-1.0f), static_cast<float>(-1.0L + twoPi));
  EXPECT_EQ(normangle(7.0f), static_cast<float>(7.0L - twoPi));
  EXPECT_EQ(normangle(-10.0f), static_cast<float>(static_cast<float>(-10.0L + twoPi) +
                                                  static_cast<long double>(twoPi)));
  // The float nearest 2pi lies above the double 2pi, so it is reduced too.
  float turn = static_cast<float>(twoPi);
  EXPECT_LT(static_cast<double>(normangle(turn)), twoPi);
  EXPECT_GE(normangle(turn), 0.0f);
  // Angles far beyond any that the computation forms still come back in range.
  for (float big : {1e9f, -1e9f, 1e30f}) {
    float x = normangle(big);
    EXPECT_GE(x, 0.0f) << big;
    EXPECT_LT(static_cast<double>(x), twoPi) << big;
  }
}

}  // namespace

// A computation of its own, with some of the events asked for, gives each
// wanted event exactly as the library's record has it and -1 for the rest,
// and leaves the library's record alone.
TEST(SunComputation, WantedEventsAsTheLibraryGivesThem) {
  const SunEventMask masks[] = {kAllSunEvents, 0x11, 0x22, 0x44, 0x88, 0x01,
                                0x10,          0x33, 0x99, 0x0F, 0xF0, 0};
  SunComputation own;
  for (int latitude = -5400; latitude <= 5400; latitude += 313) {
    for (int longitude = -10800; longitude <= 10800; longitude += 1777) {
      for (int day = 1; day <= 28; day += 9) {
        for (int month = 1; month <= 12; ++month) {
          DateParts d = gregoriandate(2000 + month, month, day);
          auto lat = static_cast<int16_t>(latitude), lon = static_cast<int16_t>(longitude);
          auto zone = static_cast<int16_t>(-longitude / 15 / 60 * 60 + (month % 3) * 60);
          SunEvents library = sunevents(d, lat, lon, zone);
          SolarState libraryState = solarState;
          for (SunEventMask wanted : masks) {
            const SunEvents& mine = sunevents(own, d, lat, lon, zone, wanted);
            for (int e = 0; e < kSunEventCount; ++e) {
              int32_t expected = (wanted & suneventbit(e)) ? library[e] : kNoEvent;
              ASSERT_EQ(mine[e], expected)
                  << "event " << e << " mask " << int(wanted) << " at " << latitude << ", "
                  << longitude << " month " << month << " day " << day;
            }
            if (wanted == kAllSunEvents) {
              EXPECT_EQ(own.state.approxTime, libraryState.approxTime);
              EXPECT_EQ(own.state.declination, libraryState.declination);
              EXPECT_EQ(own.state.rightAscension, libraryState.rightAscension);
            }
          }
          ASSERT_EQ(std::memcmp(&sunEvents, &library, sizeof library), 0);
        }
      }
    }
  }
}

namespace {

// Seconds since 1970 of a clock time of a date at a zone.
double instantof(const DateParts& date, int32_t seconds, int zoneMinutes) {
  return static_cast<double>(unixmidnight(date)) + seconds - zoneMinutes * 60.0;
}

}  // namespace

TEST(SunEvents, AnObserverAboveTheLandSeesTheDipOfTheHorizon) {
  // 2,600 m above the land around, at 24.6 S 70.4 W: the horizon lies
  // 1.76' x sqrt(2600) = 1.496 deg lower, so sunrise comes earlier (and
  // sunset later) by the time the sun takes to climb that far there; the
  // twilights, measured from the astronomical horizon, do not move.
  const double dip = horizondip(2600);
  EXPECT_NEAR(dip, 1.76 / 60 * std::sqrt(2600.0), 1e-12);
  EXPECT_EQ(horizondip(0), 0.0);
  const int16_t latitude = -(24 * 60 + 36), longitude = 70 * 60 + 24, zone = -240;
  for (SunMethod method : {SunMethod::kClassic, SunMethod::kPrecise}) {
    for (int month = 1; month <= 12; month += 3) {
      const DateParts date = gregoriandate(2026, month, 15);
      SunComputation c;
      const SunEvents level = suneventsby(method, c, date, latitude, longitude, zone);
      const SunEvents high =
          suneventsby(method, c, date, latitude, longitude, zone, kAllSunEvents, dip);
      for (int i = 0; i < kSunEventCount; ++i)
        if (i != kSunrise && i != kSunset) {
          EXPECT_EQ(high[i], level[i]) << i;
        }
      for (int event : {kSunrise, kSunset}) {
        // The sun's rate of climb between the two instants, from its position.
        const double middle = instantof(date, (level[event] + high[event]) / 2, zone);
        const double rate = (precisesunat(middle + 30, -24.6, -70.4).altitude -
                             precisesunat(middle - 30, -24.6, -70.4).altitude) /
                            60.0;
        const double expected = dip / std::fabs(rate);
        const int32_t moved =
            event == kSunrise ? level[event] - high[event] : high[event] - level[event];
        EXPECT_NEAR(moved, expected, 3) << int(method) << " month " << month << " event " << event;
        EXPECT_GT(moved, 360);  // more than six minutes at this latitude
      }
    }
  }
}

TEST(SunEvents, NoDipLeavesEveryEventAsItWas) {
  for (SunMethod method : {SunMethod::kClassic, SunMethod::kPrecise}) {
    for (int latitude = -70 * 60; latitude <= 70 * 60; latitude += 7 * 60 + 13) {
      for (int day = 1; day <= 365; day += 17) {
        int month = 0, dayOfMonth = 0;
        monthandday(2026, day, month, dayOfMonth);
        const DateParts date = gregoriandate(2026, month, dayOfMonth);
        SunComputation a, b;
        const SunEvents plain =
            suneventsby(method, a, date, static_cast<int16_t>(latitude), -300, 60);
        const SunEvents zero = suneventsby(method, b, date, static_cast<int16_t>(latitude), -300,
                                           60, kAllSunEvents, horizondip(0));
        EXPECT_EQ(std::memcmp(&plain, &zero, sizeof plain), 0) << latitude << " " << day;
      }
    }
  }
}

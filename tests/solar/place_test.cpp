// A place's clock on a date by each of its rules, and the day's sky by it.

#include <gtest/gtest.h>

#include <string>

#include "solar/calendar.h"
#include "solar/method.h"
#include "solar/place.h"
#include "solar/placezone.h"

namespace {

// The code is read as exactly three characters, by length, so nothing here relies on a terminating
// NUL.
std::string code(const PlaceClock& clock) { return std::string(clock.zoneCode, 3); }

// Offsets are minutes east of UT, while longitudes are minutes of arc counted positive to the
// west. The nominal rows expect the nearest whole hour at 900 minutes of arc each: 1800 gives
// -120, and -450, exactly half an hour east, goes up to 60. A zone that is not installed expects
// the same: 6298 is nearly 7 hours, so -420.
TEST(Place, EachClockRuleOnAWinterAndASummerDate) {
  PlaceZones zones;  // the installed zoneinfo, no TZNAMES.DAT needed
  const DateParts winter = gregoriandate(2024, 1, 15), summer = gregoriandate(2024, 7, 15);
  struct Case {
    const char* what;
    Place place;
    int winterMinutes, summerMinutes;
    // A code given with the place gets a D in the middle in summer, so CET turns into CDT even
    // under Paris rules; a place made from a zone name shows the zone's own abbreviations.
    const char *winterCode, *summerCode;
  } cases[] = {
      {"fixed, classic rule", fixedplace(2128, 5851, -360, "CST", true), -360, -300, "CST", "CDT"},
      {"fixed, no daylight", fixedplace(2128, 5851, -360, "CST", false), -360, -360, "CST", "CST"},
      {"zone rules, own code",
       rulesplace(2928, -140, zones, zones.rulesforzone("Europe/Paris"), "CET"), 60, 120, "CET",
       "CDT"},
      {"zone name", zonedplace(2384, 6298, zones, "America/Denver"), -420, -360, "MST", "MDT"},
      {"zone name not installed", zonedplace(2384, 6298, zones, "Nowhere/Atlantis"), -420, -420,
       "???", "???"},
      {"nominal, west", nominalplace(0, 1800), -120, -120, "???", "???"},
      {"nominal, east, half way", nominalplace(0, -450), 60, 60, "???", "???"},
  };
  for (const Case& c : cases) {
    PlaceClock w = clockon(c.place, winter), s = clockon(c.place, summer);
    EXPECT_EQ(w.offsetMinutes, c.winterMinutes) << c.what;
    EXPECT_EQ(s.offsetMinutes, c.summerMinutes) << c.what;
    EXPECT_EQ(code(w), c.winterCode) << c.what;
    EXPECT_EQ(code(s), c.summerCode) << c.what;
    EXPECT_FALSE(w.daylight) << c.what;
    // Daylight is expected just where the row's two offsets differ.
    EXPECT_EQ(s.daylight, c.summerMinutes != c.winterMinutes) << c.what;
  }
}

TEST(Place, CodedPlaceTakesTheTablesZoneOrTheNominalOne) {
  ZoneTable table;  // empty: no code is found
  Place place = codedplace(2128, 5851, table, "CST", true);
  PlaceClock clock = clockon(place, gregoriandate(2024, 7, 15));
  // The classic daylight hour still comes on top of the nominal offset in July.
  EXPECT_EQ(clock.offsetMinutes, nominalzoneminutes(5851) + 60);
  EXPECT_EQ(code(clock), "?D?");
}

TEST(Place, TheSkyIsTheSunsEventsByTheDatesClock) {
  Place place = fixedplace(2128, 5851, -360, "CST", true);
  for (SunMethod method : {SunMethod::kClassic, SunMethod::kPrecise}) {
    for (const DateParts& date : {gregoriandate(2024, 1, 15), gregoriandate(2024, 7, 15)}) {
      PlaceClock clock = clockon(place, date);
      SunComputation c;
      // Expected events use the clock's own offset, so this checks what skyon passes on, not the
      // astronomy.
      const SunEvents& expected = suneventsby(method, c, date, 2128, 5851, clock.offsetMinutes);
      DaySky sky = skyon(place, method, date);
      EXPECT_EQ(sky.zoneMinutes, clock.offsetMinutes);
      EXPECT_EQ(sky.daylight, clock.daylight);
      for (int i = 0; i < kSunEventCount; ++i) EXPECT_EQ(sky.events[i], expected[i]) << i;
    }
  }
}

}  // namespace

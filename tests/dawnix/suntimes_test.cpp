// The results of the main screen: showtime and the computation from the fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dawnix/config.h"
#include "dawnix/suntimes.h"
#include "solar/calendar.h"
#include "solar/convert.h"
#include "solar/sunevents.h"

namespace {

// Checks how counts of seconds become fixed-width time fields, and how the location's character
// fields become the events and lengths of a day. The tests write into the shared location, config
// and displaySettings, call computeresults(), then read results and the returned zone offset in
// minutes. The fixture sets these inputs anew before each test, but a change made inside a test
// lasts until that test ends, so the order of steps matters there.
std::string text(const char* p, int n) { return std::string(p, n); }

// Copies no terminator and leaves the rest of the field as it was, so a value shorter than the
// field keeps the old tail. The field must be at least as long as the value.
void setfield(char* field, const char* value) { std::memcpy(field, value, std::strlen(value)); }

class SunTimes : public ::testing::Test {
 protected:
  void SetUp() override {
    config = defaultconfig();
    displaySettings = DisplaySettings{};
    // The configuration has to be set first, because its separator is passed on here.
    resetlocation(config.timeSeparator);
    setfield(location.date, "12/21/1993");
  }
};

}  // namespace

// Half a minute is added before formatting, and the 24-hour form shows the seconds of that sum:
// 22545 is 6:15:45 and appears as 6:16:15. The count -1 stands for no time and gives blanks.
TEST_F(SunTimes, ShowTimeRoundsToTheMinuteInBothClocks) {
  struct Case {
    int seconds;
    bool event;
    char mode;
    const char* shown;
  } cases[] = {
      {22545, true, '2', " 6:16 AM"},  // 06:15:45
      {22545, true, '4', " 6:16:15"},
      {35140, false, '2', " 9:46:10"},  // a length: hours and minutes (5 are shown)
      {-1, true, '2', "        "},
      {-1, false, '4', "        "},
      {0, true, '2', "12:00 AM"},
      {43200, true, '2', "12:00 PM"},
      {46800, true, '4', "13:00:30"},
      {46800, true, '2', " 1:00 PM"},
      {86399, true, '4', "24:00:29"},  // the day's last seconds round up to hour 24
      {86399, true, '2', "12:00 AM"},  // ... which the 12-hour clock calls midnight
      {86370, true, '2', "12:00 AM"},
      {86369, true, '2', "11:59 PM"},
      {86400, false, '2', "24:00:30"},
  };
  for (const Case& c : cases) {
    config.timeMode = c.mode;
    EXPECT_EQ(text(showtime(c.seconds, c.event), 8), c.shown) << c.seconds << " " << c.mode;
  }
}

TEST_F(SunTimes, OklahomaCityOnTheWinterSolstice) {
  struct Case {
    char mode, sep;
    const char* rise;
    const char* set;
    const char* sun;
  } cases[] = {
      {'2', ':', " 7:35 AM", " 5:21 PM", " 9:46"},
      {'4', ':', " 7:35:51", "17:21:31", " 9:46"},
      {'2', '.', " 7.35 AM", " 5.21 PM", " 9.46"},
  };
  for (const Case& c : cases) {
    config.timeMode = c.mode;
    config.timeSeparator = c.sep;
    EXPECT_EQ(computeresults(), -360);
    EXPECT_EQ(text(results.timeMode, 8), "STANDARD");
    EXPECT_EQ(text(results.event[kSunrise], 8), c.rise);
    EXPECT_EQ(text(results.event[kSunset], 8), c.set);
    EXPECT_EQ(text(results.sun, 5), c.sun);
  }
  // The last case left a period as the separator, while the lengths below are expected with a
  // colon.
  config = defaultconfig();
  computeresults();
  EXPECT_EQ(text(results.dark, 5), "11:12");
  // Each length is rounded by itself, so the three need not add up to a day: 9:46, 11:12 and 3:03
  // make 24:01.
  EXPECT_EQ(text(results.twilight, 5), " 3:03");
  EXPECT_EQ(text(results.event[kAstronomicalDawn], 8), " 6:04 AM");
  EXPECT_EQ(text(results.event[kAstronomicalDusk], 8), " 6:52 PM");
}

TEST_F(SunTimes, SummerAddsTheDaylightSavingHourOnlyWithTheFlag) {
  setfield(location.date, "06/21/1993");
  EXPECT_EQ(computeresults(), -300);
  EXPECT_EQ(text(results.timeMode, 8), "DAYLIGHT");
  location.dstFlag[0] = 'N';
  // The returned offset includes the daylight hour: -360 + 60 = -300 above, and plain -360 once
  // the flag is off.
  EXPECT_EQ(computeresults(), -360);
  EXPECT_EQ(text(results.timeMode, 8), "STANDARD");
}

TEST_F(SunTimes, OtherDateModeAndSeparator) {
  displaySettings.dateMode = 'D';
  displaySettings.dateSeparator = '-';
  setfield(location.date, "21-12-1993");
  computeresults();
  EXPECT_EQ(text(results.event[kSunrise], 8), " 7:35 AM");
}

TEST_F(SunTimes, ZoneOffsetsAndHemispheres) {
  struct Case {
    const char* offset;
    int zone;
  } cases[] = {
      {" 5:30", 330}, {" -3:30", -210}, {"+05:30", 330}, {"-12:00", -720}, {"  0:00", 0},
  };
  for (const Case& c : cases) {
    // The offset is set flush right in its six characters, so blanks must first clear the previous
    // case. The sign covers the minutes too: -3:30 is -(3 * 60 + 30) = -210.
    std::memset(location.zoneOffset, ' ', 6);
    std::memcpy(location.zoneOffset + 6 - std::strlen(c.offset), c.offset, std::strlen(c.offset));
    location.dstFlag[0] = 'N';
    EXPECT_EQ(computeresults(), c.zone) << c.offset;
  }
  // Sydney: south and east are passed negative.
  setfield(location.latDegrees, "33");
  setfield(location.latMinutes, "52");
  location.latHemisphere[0] = 'S';
  setfield(location.lonDegrees, "151");
  setfield(location.lonMinutes, "13");
  location.lonHemisphere[0] = 'E';
  setfield(location.zoneOffset, "+10:00");
  // The flag is still N from the loop, so the result is in standard time.
  computeresults();
  // Almanacs give 5:41 AM daylight time (+11:00) for that morning.
  std::string rise = text(results.event[kSunrise], 8);
  EXPECT_EQ(rise, " 4:41 AM");
  DateParts date = dateparse("12/21/1993", 2);
  // 33 * 60 + 52 = 2032 and 151 * 60 + 13 = 9073, passed here without the minus signs. A different
  // sunrise shows that the hemisphere letters took effect.
  EXPECT_NE(rise, text(showtime(sunevents(date, 2032, 9073, 600)[kSunrise], true), 8));
}

TEST_F(SunTimes, LengthsWhenEventsAreMissing) {
  // Far north in winter: nothing happens; only the twilight field is filled.
  setfield(location.latDegrees, "89");
  computeresults();
  for (int i = 0; i < kSunEventCount; ++i) EXPECT_EQ(text(results.event[i], 8), "        ");
  EXPECT_EQ(text(results.sun, 5), "     ");
  EXPECT_EQ(text(results.dark, 5), "     ");
  EXPECT_EQ(text(results.twilight, 5), "24:00");

  // 60 N at midsummer: the sun rises and sets but it never gets dark.
  setfield(location.latDegrees, "60");
  setfield(location.date, "06/21/1993");
  computeresults();
  // Sun from 4:00 AM to 11:03 PM: 19:03 of sun, and the rest of the day,
  // 24:00 less 19:03, is twilight.
  EXPECT_EQ(text(results.event[kSunrise], 8), " 4:00 AM");
  EXPECT_EQ(text(results.event[kSunset], 8), "11:03 PM");
  EXPECT_EQ(text(results.sun, 5), "19:03");
  EXPECT_EQ(text(results.dark, 5), "     ");
  EXPECT_EQ(text(results.twilight, 5), " 4:57");
}

/*
 * Checks the calendar and clock arithmetic of the solar library against tables of known answers:
 * weekdays, day counts, daylight saving, unit conversion, and the parsing, formatting and checking
 * of date and time texts. The date layout depends on two things, a type number passed to the call
 * and a date mode kept in the global displaySettings, so a test sets the mode before it parses,
 * formats or checks. The fixture puts that global state back around its tests. The day-number
 * tests at the end use no display settings and run without the fixture.
 */
#include "solar/calendar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include "solar/convert.h"

namespace {

// Narrows plain ints to the one-byte fields, so the tables can be written with ordinary numbers.
// Nothing is validated: impossible dates, wildcards and letters pass through as bytes.
DateParts date(int century, int yearOfCentury, int month, int day) {
  DateParts d;
  d.century = static_cast<int8_t>(century);
  d.yearOfCentury = static_cast<int8_t>(yearOfCentury);
  d.month = static_cast<int8_t>(month);
  d.day = static_cast<int8_t>(day);
  return d;
}

// Splits a full year as the record keeps it: 1993 becomes century 19 and year 93, 2000 becomes 20
// and 0.
DateParts ymd(int year, int month, int day) { return date(year / 100, year % 100, month, day); }

// The expected numbers are narrowed in the same way as the fields. A table can thus write 255 for
// a wildcard, which as a signed byte is -1; compared without the cast, 255 would never match.
void expectdate(const DateParts& d, int century, int yearOfCentury, int month, int day,
                const std::string& what) {
  EXPECT_EQ(d.century, static_cast<int8_t>(century)) << what;
  EXPECT_EQ(d.yearOfCentury, static_cast<int8_t>(yearOfCentury)) << what;
  EXPECT_EQ(d.month, static_cast<int8_t>(month)) << what;
  EXPECT_EQ(d.day, static_cast<int8_t>(day)) << what;
}

// Each test starts from the library's default settings and leaves them so.
class Calendar : public ::testing::Test {
 protected:
  void SetUp() override { displaySettings = DisplaySettings{}; }
  // The date source is global too. A test that installs its own and stops early would otherwise
  // leave a fixed date to the tests after it.
  void TearDown() override {
    displaySettings = DisplaySettings{};
    settodaysource(nullptr);
  }
  // Sets both values at once: a call without a separator goes back to '/', so a '-' or '.' from an
  // earlier row of a table does not carry over.
  void mode(char m, char separator = '/') {
    displaySettings.dateMode = m;
    displaySettings.dateSeparator = separator;
  }
};

// Weekdays count from 0 for Sunday: 4 April 1993 was a Sunday, 1 January 2024 a Monday. The dates
// of 1900 and 2000 lie on both sides of the century leap-year rule.
TEST_F(Calendar, DayOfWeek) {
  struct {
    int year, month, day, weekday;
  } cases[] = {
      {2024, 1, 1, 1},  {2000, 1, 1, 6}, {1993, 4, 4, 0},   {1993, 12, 21, 2},
      {2000, 2, 29, 2}, {1900, 3, 1, 4}, {2026, 12, 22, 2},
  };
  for (auto c : cases) {
    EXPECT_EQ(dayofweek(ymd(c.year, c.month, c.day)), c.weekday)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

// Days count from 1. 1 March 2000 is 31 + 29 + 1 = 61, but 1 March 1900 is 60, because 1900 is
// divisible by 100 and not by 400.
TEST_F(Calendar, DayOfYear) {
  struct {
    int year, month, day, n;
  } cases[] = {
      {2000, 3, 1, 61}, {1900, 3, 1, 60},  {1996, 12, 31, 366}, {1993, 12, 31, 365},
      {1993, 1, 1, 1},  {2024, 2, 29, 60}, {1993, 12, 21, 355},
  };
  for (auto c : cases) {
    EXPECT_EQ(dayofyear(ymd(c.year, c.month, c.day)), c.n)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

// Hand-checked against a printed calendar: the end of February in common,
// leap and century years, and the first and last days of the year.
TEST_F(Calendar, MonthLengthsAndDaysOfTheYear) {
  struct Length {
    int year, month, days;
  };
  for (Length c :
       {Length{2023, 2, 28}, Length{2024, 2, 29}, Length{1900, 2, 28}, Length{2000, 2, 29},
        Length{2023, 1, 31}, Length{2023, 4, 30}, Length{2023, 11, 30}, Length{2023, 12, 31}})
    EXPECT_EQ(daysinmonth(c.year, c.month), c.days) << c.year << "-" << c.month;
  struct Day {
    int year, dayOfYear, month, day;
  };
  // The way back from a day number to month and day. Day 60 is the telling one: 29 February in
  // 2024 and 2000, 1 March in 2023 and 2100.
  for (Day c : {Day{2023, 1, 1, 1}, Day{2023, 31, 1, 31}, Day{2023, 32, 2, 1}, Day{2023, 59, 2, 28},
                Day{2023, 60, 3, 1}, Day{2024, 60, 2, 29}, Day{2024, 61, 3, 1}, Day{2100, 60, 3, 1},
                Day{2000, 60, 2, 29}, Day{2023, 365, 12, 31}, Day{2024, 366, 12, 31},
                Day{2026, 172, 6, 21}}) {
    int month = 0, day = 0;
    monthandday(c.year, c.dayOfYear, month, day);
    // Month and day are joined into one number, 6 and 21 giving 621, so that one comparison covers
    // both.
    EXPECT_EQ(month * 100 + day, c.month * 100 + c.day) << c.year << " day " << c.dayOfYear;
  }
}

// The rule works by whole days: it is on from the first Sunday of April and off from the last
// Sunday of October, each change day already counting as the new state. The same rule is expected
// for 2020 and 2024 as for 1993.
TEST_F(Calendar, DaylightSavingRule) {
  struct {
    int year, month, day, dst;
  } cases[] = {
      {1993, 3, 31, 0},
      {1993, 4, 3, 0},
      {1993, 4, 4, 1},
      {1993, 7, 1, 1},
      {1993, 10, 30, 1},
      {1993, 10, 31, 0},
      {1993, 11, 1, 0},
      {1993, 1, 15, 0},
      {1994, 4, 2, 0},
      {1994, 4, 3, 1},
      {1994, 10, 29, 1},
      {1994, 10, 30, 0},
      {1994, 10, 31, 0},
      // April 2024 begins on a Monday: the first Sunday is the 7th, a whole
      // week later.
      {2024, 3, 31, 0},
      {2024, 4, 1, 0},
      {2024, 4, 6, 0},
      {2024, 4, 7, 1},
      // October 2020 ends on a Saturday: its last Sunday is the 25th.
      {2020, 10, 24, 1},
      {2020, 10, 25, 0},
      {2020, 10, 31, 0},
      {2020, 10, 18, 1},
  };
  for (auto c : cases) {
    EXPECT_EQ(isdst(ymd(c.year, c.month, c.day)), c.dst)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

// The sign of the first unit holds for the whole value: -6, 30, 0 is -(21600 + 1800) = -23400, not
// -21600 + 1800. Large first units are not wrapped: 546 * 3600 = 1965600.
TEST_F(Calendar, DegreesMinutesSecondsToSeconds) {
  EXPECT_EQ(dmstosec(-6, 30, 0), -23400);
  EXPECT_EQ(dmstosec(0, 30, 0), 1800);  // a zero unit counts as positive
  EXPECT_EQ(dmstosec(97, 31, 0), 351060);
  EXPECT_EQ(dmstosec(1, 2, 3), 3723);
  EXPECT_EQ(dmstosec(546, 0, 0), 1965600);
}

// Minutes and seconds come back without a sign; only the hours carry it, so -23400 gives -6, 30, 0
// and -59 gives 0, 0, 59. Hours do not wrap at a day: 86429 is 24:00:29.
TEST_F(Calendar, SecondsToHoursMinutesSeconds) {
  struct {
    int32_t n;
    int hours, minutes, seconds;
  } cases[] = {
      {-23400, -6, 30, 0}, {86429, 24, 0, 29}, {0, 0, 0, 0}, {27321, 7, 35, 21}, {-59, 0, 0, 59},
  };
  for (auto c : cases) {
    TimeParts t = sectohms(c.n);
    EXPECT_EQ(t.hours, c.hours) << c.n;
    EXPECT_EQ(t.minutes, c.minutes) << c.n;
    EXPECT_EQ(t.seconds, c.seconds) << c.n;
  }
}

TEST_F(Calendar, TodayComesFromTheClock) {
  settodaysource([](int& y, int& m, int& d) { y = 2024, m = 2, d = 29; });
  expectdate(datetoday(), 20, 24, 2, 29, "installed source");

  // A null source brings back the system clock, which the rest of the test compares with.
  settodaysource(nullptr);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  DateParts today = datetoday();
  // The date is the local one, not UTC. The C library counts tm_year from 1900 and tm_mon from 0,
  // hence the two corrections.
  EXPECT_EQ(today.century * 100 + today.yearOfCentury, local.tm_year + 1900);
  EXPECT_EQ(today.month, local.tm_mon + 1);
  EXPECT_EQ(today.day, local.tm_mday);
}

// The mode orders the parts, the type says which are present. Two-digit years turn at 30: "29" is
// 2029, "30" is 1930. A part the layout lacks comes back as 0, as the day in types 4 and 5 and the
// year in type 6, while asterisks give the wildcard byte, written 255 here.
TEST_F(Calendar, ParseDates) {
  struct {
    const char* text;
    int type;
    char mode;
    int century, year, month, day;
  } cases[] = {
      {"06/21/1993", 2, 'M', 19, 93, 6, 21},
      {"06/21/1993", 2, 'D', 19, 93, 21, 6},  // no validation
      {"12/31/29", 3, 'M', 20, 29, 12, 31},
      {"12/31/30", 3, 'M', 19, 30, 12, 31},
      {"**/21/1993", 2, 'M', 19, 93, 255, 21},
      {"06/**/****", 2, 'M', 255, 255, 6, 255},
      {"1993/06/21", 2, 'Y', 19, 93, 6, 21},
      {"93/06/21", 3, 'Y', 19, 93, 6, 21},
      {"21/06/93", 3, 'D', 19, 93, 6, 21},
      {"06/1993", 4, 'M', 19, 93, 6, 0},
      {"1993/06", 4, 'Y', 19, 93, 6, 0},
      {"06/05", 5, 'D', 20, 5, 6, 0},
      {"21/06", 6, 'D', 0, 0, 6, 21},
      {"06/21", 6, 'Y', 0, 0, 6, 21},
      {"19930621", 1, 'Y', 19, 93, 6, 21},
      {"06211993", 1, 'M', 19, 93, 6, 21},
      {"21061993", 1, 'D', 19, 93, 6, 21},
      {" 6/2x/1993", 2, 'M', 19, 93, 6, 2},  // blanks and letters are skipped
  };
  for (auto c : cases) {
    mode(c.mode);
    expectdate(dateparse(c.text, c.type), c.century, c.year, c.month, c.day,
               std::string(c.text) + " type " + std::to_string(c.type) + " mode " + c.mode);
  }
}

// Mode 'Y' moves only the year, so layouts without one (6 and 7) read the same as in mode 'M'. The
// separator is used in types 2 to 6 and 8; type 1 has none, and types 7 and 9 have fixed blanks
// and commas.
TEST_F(Calendar, FormatDates) {
  struct {
    int type;
    char mode;
    char separator;
    const char* text;
  } cases[] = {
      {2, 'M', '/', "06/21/1993"},   {2, 'D', '/', "21/06/1993"},   {2, 'Y', '/', "1993/06/21"},
      {3, 'M', '/', "06/21/93"},     {3, 'D', '/', "21/06/93"},     {3, 'Y', '/', "93/06/21"},
      {4, 'M', '/', "06/1993"},      {4, 'D', '/', "06/1993"},      {4, 'Y', '/', "1993/06"},
      {5, 'M', '/', "06/93"},        {5, 'D', '/', "06/93"},        {5, 'Y', '/', "93/06"},
      {6, 'M', '/', "06/21"},        {6, 'D', '/', "21/06"},        {6, 'Y', '/', "06/21"},
      {7, 'M', '/', "Jun 21"},       {7, 'D', '/', "21 Jun"},       {7, 'Y', '/', "Jun 21"},
      {8, 'M', '/', "Jun/21/1993"},  {8, 'D', '/', "21/Jun/1993"},  {8, 'Y', '-', "1993-Jun-21"},
      {9, 'M', '/', "Jun 21, 1993"}, {9, 'D', '/', "21, Jun 1993"}, {9, 'Y', '/', "1993 Jun, 21"},
      {1, 'Y', '/', "19930621"},     {1, 'M', '/', "06211993"},     {1, 'D', '/', "21061993"},
      {2, 'D', '.', "21.06.1993"},
  };
  for (auto c : cases) {
    mode(c.mode, c.separator);
    EXPECT_STREQ(dateformat(ymd(1993, 6, 21), c.type), c.text)
        << "type " << c.type << " mode " << c.mode;
    // The declared length counts the characters without the terminating zero, and is the same in
    // all three modes.
    EXPECT_EQ(std::strlen(c.text), static_cast<size_t>(datetypelength(c.type)));
  }
}

// A wildcard fills the width of the part it replaces, three asterisks for a month name and four
// for a year, so columns stay in place.
TEST_F(Calendar, FormatWildcards) {
  DateParts any = date(kDateAny, kDateAny, kDateAny, kDateAny);
  EXPECT_STREQ(dateformat(any, 2), "**/**/****");
  EXPECT_STREQ(dateformat(any, 9), "*** **, ****");
  EXPECT_STREQ(dateformat(date(19, 93, kDateAny, 5), 8), "***/05/1993");
}

// Every layout that can be parsed gives back the date it formats, and the
// checker accepts it, in every date mode.
TEST_F(Calendar, FormattedDatesParseBackAndCheck) {
  // The four parts 20, 7, 11 and 3 all differ, so swapped fields would show. Year 07 lies below
  // the turning point of 30, so two-digit layouts also come back as 2007.
  const DateParts d = ymd(2007, 11, 3);
  for (char m : {'M', 'D', 'Y'}) {
    mode(m);
    for (int type = 1; type <= kDateTypeParseMax; ++type) {
      std::string what = std::string("mode ") + m + " type " + std::to_string(type);
      std::string text = dateformat(d, type);
      DateParts back = dateparse(text.c_str(), type);
      EXPECT_EQ(back.month, d.month) << what;
      // Types 4 and 5 hold only month and year, so there is no day to compare.
      if (type != 4 && type != 5) {
        EXPECT_EQ(back.day, d.day) << what;
      }
      if (type != 6) {
        EXPECT_EQ(back.century, d.century) << what;
        EXPECT_EQ(back.yearOfCentury, d.yearOfCentury) << what;
      }
      // The year check is switched on here; 2007 lies within the years it accepts, 1930 to 2029.
      EXPECT_EQ(datecheck(text.c_str(), type, 0, 1, 0), 1) << what << ": " << text;
    }
  }
}

// Types 1 and 2 use the 24-hour clock, 3 and 4 the 12-hour clock, where hour 0 shows as 12 AM and
// hour 12 as 12 PM. An hour of 24 is printed as it is.
TEST_F(Calendar, FormatTimes) {
  struct {
    int hours, minutes, seconds, type;
    const char* text;
  } cases[] = {
      {13, 5, 9, 2, "13:05:09"},   {13, 5, 9, 1, "13:05:09"},  {13, 5, 9, 3, "01:05:09 PM"},
      {13, 5, 9, 4, "01:05 PM"},   {0, 30, 0, 4, "12:30 AM"},  {12, 0, 0, 4, "12:00 PM"},
      {0, 0, 1, 3, "12:00:01 AM"}, {24, 0, 29, 2, "24:00:29"}, {11, 59, 0, 4, "11:59 AM"},
  };
  for (auto c : cases) {
    TimeParts t;
    t.hours = static_cast<int8_t>(c.hours);
    t.minutes = static_cast<int8_t>(c.minutes);
    t.seconds = static_cast<int8_t>(c.seconds);
    EXPECT_STREQ(timeformat(t, c.type), c.text)
        << c.hours << ":" << c.minutes << " type " << c.type;
  }
}

// For an unknown type the bytes pass straight between text and record, in the order century, year,
// month, day, or hours, minutes, seconds. The types tried lie just outside the valid ranges; for
// parsing, 7 is already outside, since month names are only formatted.
TEST_F(Calendar, TypesOutOfRangeReturnTheirInput) {
  DateParts parsed = dateparse("ABCDEFG", 7);
  expectdate(parsed, 'A', 'B', 'C', 'D', "dateparse type 7");
  parsed = dateparse("XY", 0);  // a short text is not read beyond its end
  expectdate(parsed, 'X', 'Y', 0, 0, "dateparse type 0");

  const char* text = dateformat(date('a', 'b', 'c', 'd'), 10);
  EXPECT_STREQ(text, "abcd");
  EXPECT_STREQ(dateformat(date('a', 'b', 'c', 'd'), 0), "abcd");

  TimeParts t;
  t.hours = 'h';
  t.minutes = 'm';
  t.seconds = 's';
  EXPECT_STREQ(timeformat(t, 5), "hms");
  EXPECT_STREQ(timeformat(t, 0), "hms");

  EXPECT_EQ(datecheck("06/21/1993", 0, 0, 0, 0), 0);
  EXPECT_EQ(datecheck("Jun 21", 7, 0, 0, 0), 0);
}

TEST_F(Calendar, CheckDates) {
  struct {
    const char* text;
    char mode;
    // With largestDay 0 the day must fit its month, February having 29 days in every year; with
    // 31, days 0 to 31 pass in any month. The month must be 1 to 12 either way. yearCheck accepts
    // 1930 to 2029, and wildcards lets asterisks pass, even for a year under yearCheck.
    int largestDay, yearCheck, wildcards, valid;
  } cases[] = {
      {"02/29/1993", 'M', 0, 0, 0, 1},  // no leap-year test
      {"02/30/1993", 'M', 0, 0, 0, 0},
      {"04/31/1993", 'M', 0, 0, 0, 0},
      {"04/30/1993", 'M', 0, 0, 0, 1},
      {"12/00/1993", 'M', 0, 0, 0, 0},
      {"12/31/1993", 'M', 0, 0, 0, 1},
      {"02/30/1993", 'M', 31, 0, 0, 1},  // what both programs pass
      {"12/00/1993", 'M', 31, 0, 0, 1},
      {"12/32/1993", 'M', 31, 0, 0, 0},
      {"13/01/1993", 'M', 31, 0, 0, 0},
      {"00/01/1993", 'M', 31, 0, 0, 0},
      {"12-31-1993", 'M', 0, 0, 0, 0},  // wrong separator
      {"12/31-1993", 'M', 0, 0, 0, 0},
      {"12/31/1929", 'M', 0, 1, 0, 0},
      {"12/31/2030", 'M', 0, 1, 0, 0},
      {"01/01/1930", 'M', 0, 1, 0, 1},
      {"12/31/2029", 'M', 0, 1, 0, 1},
      {"12/31/2030", 'M', 0, 0, 0, 1},
      {"12/31/19x3", 'M', 0, 0, 0, 0},
      {"1 /31/1993", 'M', 0, 0, 0, 0},
      {"**/**/1993", 'M', 0, 0, 0, 0},
      {"**/**/1993", 'M', 0, 0, 1, 1},
      {"06/21/****", 'M', 0, 1, 1, 1},
      {"31/04/1993", 'D', 0, 0, 0, 0},
      {"30/04/1993", 'D', 0, 0, 0, 1},
      {"21/13/1993", 'D', 31, 0, 0, 0},
      {"1993/06/21", 'Y', 0, 0, 0, 1},
      {"06/21/1993", 'Y', 0, 0, 0, 0},
  };
  // The checker is stricter than the parser: "1 /31/1993" fails here, though dateparse skips
  // blanks and letters.
  for (auto c : cases) {
    mode(c.mode);
    EXPECT_EQ(datecheck(c.text, 2, static_cast<int16_t>(c.largestDay),
                        static_cast<int16_t>(c.yearCheck), static_cast<int16_t>(c.wildcards)),
              c.valid)
        << c.text << " mode " << c.mode;
  }
}

// Month lengths hold without a year too: "06/31" fails in type 6. In type 4, mode 'D' still puts
// the month first, so "13/1993" fails.
TEST_F(Calendar, CheckOtherLayouts) {
  struct {
    const char* text;
    int type;
    char mode;
    int valid;
  } cases[] = {
      {"06/21/93", 3, 'M', 1}, {"06/21/9x", 3, 'M', 0}, {"93/06/21", 3, 'Y', 1},
      {"93/06-21", 3, 'Y', 0}, {"06/1993", 4, 'M', 1},  {"13/1993", 4, 'D', 0},
      {"1993/06", 4, 'Y', 1},  {"1993-06", 4, 'Y', 0},  {"06/93", 5, 'M', 1},
      {"93/06", 5, 'Y', 1},    {"06/31", 6, 'M', 0},    {"31/12", 6, 'D', 1},
      {"06211993", 1, 'M', 1}, {"21061993", 1, 'D', 1}, {"19930621", 1, 'Y', 1},
      {"19931321", 1, 'Y', 0},
  };
  for (auto c : cases) {
    mode(c.mode);
    EXPECT_EQ(datecheck(c.text, c.type, 0, 0, 0), c.valid)
        << c.text << " type " << c.type << " mode " << c.mode;
  }
}

}  // namespace

// A day beyond the end of its month runs on into the next: 30 February 2023 counts as 2 March, day
// 19418.
TEST(DayNumbers, OfRecordsCountAsTheSunComputationDoes) {
  struct Case {
    int year, month, day;  // as the record holds it
    int64_t days;          // since 1970-01-01
    CivilDate civil;       // the date it stands for
  } cases[] = {
      {1970, 1, 1, 0, {1970, 1, 1}},         {1969, 12, 31, -1, {1969, 12, 31}},
      {2000, 3, 1, 11017, {2000, 3, 1}},     {2023, 2, 30, 19418, {2023, 3, 2}},
      {2024, 2, 30, 19783, {2024, 3, 1}},    {1900, 1, 1, -25567, {1900, 1, 1}},
      {2099, 12, 31, 47481, {2099, 12, 31}},
  };
  for (const Case& c : cases) {
    DateParts date = gregoriandate(c.year, c.month, c.day);
    EXPECT_EQ(daynumber(date), c.days) << c.year << "-" << c.month << "-" << c.day;
    CivilDate civil = civilof(date);
    EXPECT_EQ(civil.year * 10000 + civil.month * 100 + civil.day,
              c.civil.year * 10000 + c.civil.month * 100 + c.civil.day);
    EXPECT_EQ(daysfromcivil(civil), c.days);
    // 1 January 1900 is -25567 * 86400 = -2208988800 seconds, which does not fit in 32 bits.
    EXPECT_EQ(unixmidnight(date), c.days * 86400);
    // Compared by day number and not field by field, because 30 February need not come back as the
    // record it was.
    DateParts back = datefromdaynumber(c.days);
    EXPECT_EQ(daynumber(back), c.days);
    EXPECT_EQ(daynumber(dateafter(date, 1)), c.days + 1);
    // 400 days are more than a year, so the step back crosses a year boundary from any date.
    EXPECT_EQ(daynumber(dateafter(date, -400)), c.days - 400);
  }
}

// Division must round down, not towards zero as in C++: second -1 is the last second, 86399, of
// day -1. In each row day * 86400 + into gives the seconds again, with into from 0 to 86399.
TEST(DayNumbers, SecondsFallIntoTheirDayAlsoBefore1970) {
  struct Case {
    int64_t seconds, day;
    int32_t into;
  } cases[] = {{0, 0, 0},       {86399, 0, 86399}, {86400, 1, 0},
               {-1, -1, 86399}, {-86400, -1, 0},   {-86401, -2, 86399}};
  for (const Case& c : cases) {
    EXPECT_EQ(floordays(c.seconds), c.day) << c.seconds;
    EXPECT_EQ(secondsintoday(c.seconds), c.into) << c.seconds;
  }
}

#pragma once
// Dates and clock times: the four-byte date record, today's date, day of the
// week and of the year, the daylight-saving rule, seconds to and from
// hours/minutes/seconds, and date texts in the configured date order
// (displaySettings.dateMode and .dateSeparator, see convert.h).
//
// Text results live in static buffers, one per routine, valid until that
// routine's next call.

#include <cstdint>

// A field holding kDateAny (255 as a byte) means "any": written as asterisks,
// parsed from text beginning with '*'.
constexpr int8_t kDateAny = -1;

struct DateParts {
  int8_t century = 0;        // year / 100
  int8_t yearOfCentury = 0;  // year % 100
  int8_t month = 0;          // 1..12
  int8_t day = 0;            // 1..31
};

// The whole year of a date record (century * 100 + yearOfCentury).
constexpr int yearof(const DateParts& date) { return date.century * 100 + date.yearOfCentury; }

struct TimeParts {
  int8_t hours = 0;  // carries the sign of a negative duration
  int8_t minutes = 0;
  int8_t seconds = 0;
};

// A date of the proleptic Gregorian calendar as three numbers.
struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// Day numbers: days since 1970-01-01 (negative before it). A day past the end
// of its month counts on into the next (30 February is 1 or 2 March), as the
// sun computation's day of the year does.
int64_t daysfromcivil(int64_t year, int month, int day);
int64_t daysfromcivil(const CivilDate& date);
CivilDate civilfromdays(int64_t days);
// The weekday of a day number, 0 = Sunday .. 6 = Saturday.
int weekdayofdays(int64_t days);
// The day number of a date record (its year and day of the year), and the
// record of a day number.
int64_t daynumber(const DateParts& date);
DateParts datefromdaynumber(int64_t days);
// The date `days` after `date` (before it when negative).
DateParts dateafter(const DateParts& date, int days);
// The day before `date` as the sun computation counts days (30 February
// comes after 29 February; the 1st of a month after its month's last day).
DateParts daybefore(const DateParts& date);
// The date record of a civil date, and the civil date a record stands for
// (so a 30 February is the 1st or 2nd of March).
DateParts dateparts(const CivilDate& date);
CivilDate civilof(const DateParts& date);
// 00:00 of `date` in seconds since 1970-01-01 00:00 on a clock of the same
// offset (subtract the offset for Universal Time).
int64_t unixmidnight(const DateParts& date);
// The day number of a count of seconds since 1970-01-01 00:00 (rounded down,
// also before 1970), and the seconds into that day (0..86399).
constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t floordays(int64_t seconds) {
  return seconds / kSecondsPerDay - (seconds % kSecondsPerDay < 0 ? 1 : 0);
}
constexpr int32_t secondsintoday(int64_t seconds) {
  return static_cast<int32_t>(seconds - floordays(seconds) * kSecondsPerDay);
}

// Date layout types 1..9 (1..6 can be parsed and checked, all can be
// formatted); the text length of each type.
constexpr int kDateTypeMin = 1;
constexpr int kDateTypeMax = 9;
constexpr int kDateTypeParseMax = 6;
int datetypelength(int type);  // 0 for a type outside 1..9

// Where datetoday() reads the calendar date. The default reads the system
// clock (local time); tests install a fixed date. nullptr restores the clock.
using TodaySource = void (*)(int& year, int& month, int& day);
void settodaysource(TodaySource source);

DateParts datetoday();
int16_t dayofweek(const DateParts& date);  // 0 = Sunday .. 6 = Saturday
int16_t dayofyear(const DateParts& date);  // 1..366
// The record of a Gregorian date given as year, month and day.
DateParts gregoriandate(int year, int month, int day);
// The Gregorian calendar's leap years, and the length of a month (1..12).
bool isleapyear(int64_t year);
int daysinmonth(int year, int month);
// The month and day of a day of the year (1..365, or 366 in a leap year).
void monthandday(int year, int dayOfYear, int& month, int& day);
// 1 from the first Sunday of April through the day before the last Sunday of
// October (whole days), else 0.
int isdst(const DateParts& date);

// sign(units) * ((|units| * 60 + minutes) * 60 + seconds); units are degrees
// or hours, |units| at most 546.
int32_t dmstosec(int16_t units, int16_t minutes, int16_t seconds);
// Seconds split into hours (signed, below 128), minutes and seconds.
TimeParts sectohms(int32_t seconds);

// Reads a date text of layout type 1..6; no range check. For another type the
// first four bytes of the text (up to its terminator) are returned as they are.
DateParts dateparse(const char* text, int type);
// The date as the layout type's text, terminated. For a type outside 1..9 the
// four bytes of the record are returned, terminated.
char* dateformat(const DateParts& date, int type);
// dateformat into `text` (16 bytes) instead of the shared buffer, for callers
// that format on several threads.
char* dateformatinto(char* text, const DateParts& date, int type);
// Time layouts: 1, 2 "hh:mm:ss"; 3 "hh:mm:ss AM"; 4 "hh:mm AM". For a type
// outside 1..4 the three bytes of the record are returned, terminated.
char* timeformat(const TimeParts& time, int type);
// 1 when `text` is a valid date of layout type 1..6 in the configured date
// mode and separator, else 0. largestDay 0: the month's days (29 in
// February); otherwise the day may be at most largestDay. yearCheck: the year
// must lie in centuryBase .. centuryBase + 99. wildcards: "**" is accepted.
int datecheck(const char* text, int type, int16_t largestDay, int16_t yearCheck, int16_t wildcards);

/*
 * Converts between calendar dates, text and day counts. Text work picks a layout from the
 * configured element order (Y, M or D) and a type number; the same offset tables serve parsing,
 * checking and formatting, so a layout changed there changes for all three. Date arithmetic goes
 * through days since 1970-01-01: daynumber makes the count, civilfromdays turns one back into a
 * date. dateformat and timeformat each return a static buffer that their next call overwrites, so
 * a result must be used or copied before then. The source of today's date is shared state too, and
 * can be replaced.
 */
#include "solar/calendar.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "solar/convert.h"

namespace {

// Days before each month of a common year, indexed by month 1..12.
constexpr int16_t kDaysBeforeMonth[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr char kMonthNames[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

// Date layouts, indexed by mode (Y, M, D) and type 1..9 (index 0 unused).
// The element that comes first in the mode sits at offset 0; these tables
// give the other two:
//   kFirstOffset:  month in modes Y and D, day in mode M;
//   kSecondOffset: day in mode Y, year in modes M and D.
// Type 1 in modes M and D is mmddyyyy and ddmmyyyy.
enum ModeIndex { kModeY = 0, kModeM = 1, kModeD = 2 };
constexpr int kLength[10] = {0, 8, 10, 8, 7, 5, 5, 6, 11, 12};
// For example, type 2 in mode Y has the year at 0, the month at 5 and the day at 8 (next table),
// which fills the 10 characters kLength gives.
constexpr int kFirstOffset[3][10] = {
    {0, 4, 5, 3, 5, 3, 0, 0, 5, 5},
    {0, 2, 3, 3, 0, 0, 3, 4, 4, 4},
    {0, 2, 3, 3, 0, 0, 3, 3, 3, 4},
};
constexpr int kSecondOffset[3][10] = {
    {0, 6, 8, 6, 0, 0, 3, 4, 9, 10},
    {0, 4, 6, 6, 3, 3, 0, 0, 7, 8},
    {0, 4, 6, 6, 3, 3, 0, 0, 7, 8},
};

// The buffers of the text results.
char dateText[16];
char timeText[12];

// A mode other than 'Y' or 'D' counts as M, so the result can always index the tables.
ModeIndex modeindex() {
  switch (displaySettings.dateMode) {
    case 'Y': return kModeY;
    case 'D': return kModeD;
    default: return kModeM;
  }
}

int monthoffset(ModeIndex mode, int type) { return mode == kModeM ? 0 : kFirstOffset[mode][type]; }

// The day changes tables with the mode: it is the second element after the month in mode M, but
// the third in mode Y.
int dayoffset(ModeIndex mode, int type) {
  if (mode == kModeD) return 0;
  return mode == kModeM ? kFirstOffset[mode][type] : kSecondOffset[mode][type];
}

int yearoffset(ModeIndex mode, int type) { return mode == kModeY ? 0 : kSecondOffset[mode][type]; }

// Types 4 and 5 hold month and year, 6 and 7 month and day. The offset of an absent element is a
// meaningless 0, so callers ask hasday and hasyear before using one.
bool hasday(int type) { return type != 4 && type != 5; }
bool hasyear(int type) { return type != 6 && type != 7; }
bool twodigityear(int type) { return type == 3 || type == 5; }

bool isdigitchar(char c) { return c >= '0' && c <= '9'; }

// A two-character field of a date text; '*' first means "any".
int8_t parsefield(const char* text) {
  if (text[0] == '*') return kDateAny;
  return static_cast<int8_t>(strtonum(text, 2, 0));
}

// Two digits with a leading zero (a negative value shows '-' and its last digit).
void writetwodigits(char* out, int value) {
  int magnitude = std::abs(value) % 100;
  out[0] = value < 0 ? '-' : static_cast<char>('0' + magnitude / 10);
  out[1] = static_cast<char>('0' + magnitude % 10);
}

// A date field: two digits, or "**" for "any".
void writefield(char* out, int8_t value) {
  if (value == kDateAny) {
    out[0] = out[1] = '*';
    return;
  }
  writetwodigits(out, value);
}

void writemonthname(char* out, int8_t month) {
  if (month >= 1 && month <= 12) {
    std::memcpy(out, kMonthNames + (month - 1) * 3, 3);
  } else {
    // "any" and values no month name belongs to.
    std::memset(out, '*', 3);
  }
}

void systemtoday(int& year, int& month, int& day) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  year = local.tm_year + 1900;
  month = local.tm_mon + 1;
  day = local.tm_mday;
}

// Stays non-null, because settodaysource puts systemtoday in place of a null; datetoday can call
// it unchecked.
TodaySource todaySource = systemtoday;

}  // namespace

int datetypelength(int type) {
  return type >= kDateTypeMin && type <= kDateTypeMax ? kLength[type] : 0;
}

void settodaysource(TodaySource source) { todaySource = source ? source : systemtoday; }

DateParts datetoday() {
  int year = 0, month = 0, day = 0;
  todaySource(year, month, day);
  return gregoriandate(year, month, day);
}

DateParts gregoriandate(int year, int month, int day) {
  DateParts date;
  date.century = static_cast<int8_t>(year / 100);
  date.yearOfCentury = static_cast<int8_t>(year % 100);
  date.month = static_cast<int8_t>(month);
  date.day = static_cast<int8_t>(day);
  return date;
}

// Returns 0 for Sunday to 6 for Saturday, the numbering weekdayofdays uses and isdst relies on.
int16_t dayofweek(const DateParts& date) {
  int year = yearof(date);
  int m = date.month;
  int d = date.day;
  // January and February count as months 13 and 14 of the year before, so that a leap day falls at
  // the end of the counted year.
  if (m <= 2) {
    m += 12;
    year -= 1;
  }
  // For 1970-01-01 (m 13, year 1969) the sum is 2483; 2483 % 7 is 5, less 1 gives 4, a Thursday.
  int s = d + 2 * m + (6 * (m + 1)) / 10 + year + year / 4 - year / 100 + year / 400 + 2;
  while (s < 0) s += 7;
  int r = s % 7 - 1;
  if (r < 0) r = 6;
  return static_cast<int16_t>(r);
}

bool isleapyear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int weekdayofdays(int64_t days) {
  // 1970-01-01 was a Thursday.
  const int64_t r = (days + 4) % 7;
  // The remainder takes the sign of the dividend: day -5 gives -1, moved up to 6, a Saturday.
  return static_cast<int>(r < 0 ? r + 7 : r);
}

int daysinmonth(int year, int month) {
  // The table has no entry after December to subtract from. The month must be 1 to 12.
  if (month == 12) return 31;
  int days = kDaysBeforeMonth[month + 1] - kDaysBeforeMonth[month];
  return month == 2 && isleapyear(year) ? days + 1 : days;
}

// Inverse of dayofyear: walks back from December to the last month that starts before the given
// day. Day 60 is February 29 in 2000, where 60 days precede March, but March 1 in 2001, where 59
// do.
void monthandday(int year, int dayOfYear, int& month, int& day) {
  auto before = [year](int m) { return kDaysBeforeMonth[m] + (m > 2 && isleapyear(year) ? 1 : 0); };
  month = 12;
  while (month > 1 && dayOfYear <= before(month)) --month;
  day = dayOfYear - before(month);
}

int16_t dayofyear(const DateParts& date) {
  int year = yearof(date);
  // A month outside 1 to 12, which would index past the table, counts as January.
  int month = date.month >= 1 && date.month <= 12 ? date.month : 1;
  int result = date.day + kDaysBeforeMonth[month];
  if (isleapyear(year) && month > 2) result += 1;
  return static_cast<int16_t>(result);
}

// Returns 1 from the first Sunday of April up to the day before the last Sunday of October, else
// 0. Whole days are judged, not the hour of the change.
int isdst(const DateParts& date) {
  if (date.month < 4 || date.month > 10) return 0;
  int w = dayofweek(date);
  // The latest Sunday is day - w; at 0 or below it still lies in March.
  if (date.month == 4) return date.day <= w ? 0 : 1;            // first Sunday not yet come
  // The next Sunday is day + 7 - w; past 31 means none is left in October. On Sunday the 29th, 2
  // <= 6 gives 0; on Saturday the 28th, 3 <= 0 fails and gives 1.
  if (date.month == 10) return 31 - date.day <= 6 - w ? 0 : 1;  // last Sunday come
  return 1;
}

int32_t dmstosec(int16_t units, int16_t minutes, int16_t seconds) {
  int32_t sign = units < 0 ? -1 : 1;
  // The degrees (or hours) times 60 are formed in 16 bits.
  int16_t unitMinutes = static_cast<int16_t>(std::abs(units) * 60);
  // The sign of the units covers the whole value: -1, 30, 0 gives -5400.
  return sign * ((static_cast<int32_t>(unitMinutes) + minutes) * 60 + seconds);
}

TimeParts sectohms(int32_t seconds) {
  // 64 bits, because the lowest 32-bit value has no positive counterpart to negate to.
  int64_t n = seconds;
  int sign = n < 0 ? -1 : 1;
  if (n < 0) n = -n;
  int64_t hours = n / 3600;
  n -= hours * 3600;
  TimeParts time;
  time.minutes = static_cast<int8_t>(n / 60);
  time.seconds = static_cast<int8_t>(n % 60);
  // Only the hours carry the sign: -5400 becomes hours -1, minutes 30.
  time.hours = static_cast<int8_t>(sign * hours);
  return time;
}

DateParts dateparse(const char* text, int type) {
  DateParts date;
  // Other types take the text as the raw bytes of a DateParts, up to four and zero-filled after an
  // early end; dateformatinto writes the same form.
  if (type < kDateTypeMin || type > kDateTypeParseMax) {
    char raw[4] = {};
    for (int i = 0; i < 4 && text[i] != '\0'; ++i) raw[i] = text[i];
    std::memcpy(&date, raw, sizeof date);
    return date;
  }
  ModeIndex mode = modeindex();
  date.month = parsefield(text + monthoffset(mode, type));
  if (hasday(type)) date.day = parsefield(text + dayoffset(mode, type));
  if (hasyear(type)) {
    const char* year = text + yearoffset(mode, type);
    if (twodigityear(type)) {
      int base = displaySettings.centuryBase;
      int century = base / 100;
      int yearOfCentury = strtonum(year, 2, 0);
      // Places the two digits in the hundred years from centuryBase: with a base of 1950, 50
      // becomes 1950 and 49 becomes 2049.
      if (yearOfCentury < base % 100) century += 1;
      date.century = static_cast<int8_t>(century);
      date.yearOfCentury = year[0] == '*' ? kDateAny : static_cast<int8_t>(yearOfCentury);
    } else {
      date.century = parsefield(year);
      date.yearOfCentury = parsefield(year + 2);
    }
  }
  return date;
}

char* dateformatinto(char* out, const DateParts& date, int type) {
  // `out` must have room for 16 bytes whatever the type. The longest layout takes 12, so the text
  // ends in a zero byte.
  std::memset(out, 0, 16);
  if (type < kDateTypeMin || type > kDateTypeMax) {
    std::memcpy(out, &date, sizeof date);
    return out;
  }
  ModeIndex mode = modeindex();
  bool named = type >= 7;
  char fill = (type == 7 || type == 9) ? ' ' : displaySettings.dateSeparator;
  // Filling first puts the separators in; the fields then overwrite their own places. Type 1 has
  // no gaps, so none shows.
  std::memset(out, fill, static_cast<size_t>(kLength[type]));

  int month = monthoffset(mode, type);
  if (named) {
    writemonthname(out + month, date.month);
  } else {
    writefield(out + month, date.month);
  }
  // Type 9 reads "yyyy Mon, dd" in mode Y, "Mon dd, yyyy" in M and "dd, Mon yyyy" in D; the comma
  // follows the middle element in the first two and the day in the last.
  if (type == 9 && mode == kModeY) out[month + 3] = ',';

  if (hasday(type)) {
    int day = dayoffset(mode, type);
    writefield(out + day, date.day);
    if (type == 9 && mode != kModeY) out[day + 2] = ',';
  }
  if (hasyear(type)) {
    int year = yearoffset(mode, type);
    if (twodigityear(type)) {
      writefield(out + year, date.yearOfCentury);
    } else {
      writefield(out + year, date.century);
      writefield(out + year + 2, date.yearOfCentury);
    }
  }
  return out;
}

char* dateformat(const DateParts& date, int type) { return dateformatinto(dateText, date, type); }

char* timeformat(const TimeParts& time, int type) {
  std::memset(timeText, 0, sizeof timeText);
  if (type < 1 || type > 4) {
    std::memcpy(timeText, &time, sizeof time);
    return timeText;
  }
  timeText[2] = ':';
  timeText[5] = type == 4 ? ' ' : ':';
  // For types 1 and 2 the marker lands behind the zero byte at index 8, so the text ends after the
  // seconds. Type 3 puts a blank there, which joins the marker on.
  int marker = type == 4 ? 6 : 9;
  timeText[marker] = time.hours >= 12 ? 'P' : 'A';
  timeText[marker + 1] = 'M';

  int8_t hours = time.hours;
  if (type == 3 || type == 4) {
    // Twelve-hour form: 13 becomes 1 and 0 becomes 12. The marker was already chosen from the
    // unchanged hour.
    if (hours > 12) hours = static_cast<int8_t>(hours - 12);
    if (hours == 0) hours = 12;
  }
  if (type == 3) timeText[8] = ' ';
  writetwodigits(timeText, hours);
  writetwodigits(timeText + 3, time.minutes);
  if (type != 4) writetwodigits(timeText + 6, time.seconds);
  return timeText;
}

namespace {

// Month or day value of a two-character field for datecheck: "**" (when
// allowed) as 1, two digits as their value, anything else as `otherwise`.
int checkfield(const char* text, bool wildcards, int otherwise) {
  if (wildcards && text[0] == '*' && text[1] == '*') return 1;
  if (isdigitchar(text[0]) && isdigitchar(text[1])) return (text[0] - '0') * 10 + (text[1] - '0');
  return otherwise;
}

// February has 29 days because no year is considered here.
int monthdays(int month) {
  switch (month) {
    case 2: return 29;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
  }
}

}  // namespace

// Returns 1 when the text fits the layout and its values are in range, else 0. A non-zero
// largestDay replaces the month's own length as the upper limit for the day.
int datecheck(const char* text, int type, int16_t largestDay, int16_t yearCheck,
              int16_t wildcards) {
  if (type < kDateTypeMin || type > kDateTypeParseMax) return 0;
  ModeIndex mode = modeindex();
  char separator = displaySettings.dateSeparator;

  if (type != 1) {
    // The first separator follows a four-digit year when that leads, else a two-digit field; a
    // second one comes three places on.
    int first = (mode == kModeY && (type == 2 || type == 4)) ? 4 : 2;
    if (text[first] != separator) return 0;
    if ((type == 2 || type == 3) && text[first + 3] != separator) return 0;
  }

  int month = checkfield(text + monthoffset(mode, type), wildcards != 0, 0);
  if (month < 1 || month > 12) return 0;

  if (hasday(type)) {
    // 999 stands for an unreadable day and is above the length of any month.
    int day = checkfield(text + dayoffset(mode, type), wildcards != 0, 999);
    if (largestDay == 0) {
      if (day < 1 || day > monthdays(month)) return 0;
    } else if (day > largestDay) {
      return 0;
    }
  }

  if (hasyear(type)) {
    const char* year = text + yearoffset(mode, type);
    int digits = twodigityear(type) ? 2 : 4;
    if (wildcards) {
      int stars = 0;
      while (stars < digits && year[stars] == '*') ++stars;
      // Only a year made wholly of stars passes; a partly starred one fails the digit test below.
      if (stars == digits) return 1;
    }
    int value = 0;
    for (int i = 0; i < digits; ++i) {
      if (!isdigitchar(year[i])) return 0;
      value = value * 10 + (year[i] - '0');
    }
    if (yearCheck && digits == 4) {
      int base = displaySettings.centuryBase;
      if (value < base || value > base + 99) return 0;
    }
  }
  return 1;
}

// The days-from-civil algorithm of H. Hinnant's date library (public domain):
// eras of 400 years, years counted from March.
int64_t daysfromcivil(int64_t year, int month, int day) {
  int64_t y = month <= 2 ? year - 1 : year;
  // Rounds down for negative years too: year -1 belongs to era -1, as its year 399.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468
  // gives 0.
  return era * 146097 + doe - 719468;
}

int64_t daysfromcivil(const CivilDate& date) {
  return daysfromcivil(date.year, date.month, date.day);
}

CivilDate civilfromdays(int64_t days) {
  days += 719468;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t doe = days - era * 146097;
  // Takes out the leap days passed so far, so that dividing by 365 cannot run into the next year.
  // Day 0 has doe 135080: 134991 / 365 gives 369.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  CivilDate d;
  d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
  return d;
}

int64_t daynumber(const DateParts& date) {
  // Counting on from January 1 lets a day beyond the month's end run over: February 30, 2001 is
  // day 61 of the year, the same as March 2. civilof and dateafter therefore return a real
  // calendar date for it.
  return daysfromcivil(yearof(date), 1, 1) + dayofyear(date) - 1;
}

DateParts datefromdaynumber(int64_t days) { return dateparts(civilfromdays(days)); }

DateParts dateafter(const DateParts& date, int days) {
  return datefromdaynumber(daynumber(date) + days);
}

DateParts daybefore(const DateParts& date) {
  DateParts d = date;
  if (d.day > 1) {
    d.day = static_cast<int8_t>(d.day - 1);
    return d;
  }
  int year = yearof(d);
  int month = d.month - 1;
  if (month < 1) {
    month = 12;
    year -= 1;
  }
  // March 1, 2000 gives February 29, as the length is taken for the year stepped back into.
  return gregoriandate(year, month, daysinmonth(year, month));
}

DateParts dateparts(const CivilDate& date) {
  return gregoriandate(date.year, date.month, date.day);
}

CivilDate civilof(const DateParts& date) { return civilfromdays(daynumber(date)); }

int64_t unixmidnight(const DateParts& date) { return daynumber(date) * kSecondsPerDay; }

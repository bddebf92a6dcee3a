/*
 * Parses a TZ string from left to right and turns its change dates into seconds within a year.
 * Each parse helper takes a cursor and returns it moved past what it read, or nullptr on a
 * mismatch, so parseposixzone must test for nullptr before each further step. posixchangeinyear
 * then works on the parsed dates alone.
 */
#include "solar/posixtz.h"

#include <cctype>

#include "solar/calendar.h"

namespace {

// A name: three or more letters, or <...> of letters, digits, '+' and '-'.
const char* parsename(const char* p, std::string& name) {
  const char* first = p;
  if (*p == '<') {
    first = ++p;
    while (std::isalnum(static_cast<unsigned char>(*p)) || *p == '+' || *p == '-') ++p;
    // A string that ends before the closing bracket fails here too, on its terminating NUL.
    if (*p != '>') return nullptr;
    name.assign(first, p);
    ++p;
  } else {
    while (std::isalpha(static_cast<unsigned char>(*p))) ++p;
    name.assign(first, p);
  }
  return name.size() >= 3 ? p : nullptr;
}

// Checks the upper limit after each digit, so a long run of digits is refused before value can
// overflow.
const char* parsenumber(const char* p, int low, int high, int& value) {
  if (!std::isdigit(static_cast<unsigned char>(*p))) return nullptr;
  value = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    value = value * 10 + (*p++ - '0');
    if (value > high) return nullptr;
  }
  return value < low ? nullptr : p;
}

// [+-]hh[:mm[:ss]] within hours [-maxHours, maxHours], as seconds.
const char* parsehms(const char* p, int maxHours, std::int32_t& seconds) {
  int sign = 1;
  if (*p == '+' || *p == '-') sign = *p++ == '-' ? -1 : 1;
  int hours = 0, minutes = 0, secs = 0;
  p = parsenumber(p, 0, maxHours, hours);
  if (p != nullptr && *p == ':') {
    p = parsenumber(p + 1, 0, 59, minutes);
    if (p != nullptr && *p == ':') p = parsenumber(p + 1, 0, 59, secs);
  }
  if (p == nullptr) return nullptr;
  // The sign covers minutes and seconds too: -1:30 is -5400.
  seconds = sign * (hours * 3600 + minutes * 60 + secs);
  return p;
}

// An offset as the TZ string writes it (west positive), as seconds east.
const char* parseoffset(const char* p, std::int32_t& east) {
  std::int32_t west = 0;
  p = parsehms(p, 24, west);
  east = -west;
  return p;
}

const char* parsedate(const char* p, PosixZone::Date& date) {
  if (*p++ != ',') return nullptr;
  if (*p == 'J') {
    date.kind = PosixZone::Date::Julian;
    p = parsenumber(p + 1, 1, 365, date.day);
  } else if (*p == 'M') {
    date.kind = PosixZone::Date::Month;
    p = parsenumber(p + 1, 1, 12, date.month);
    if (p != nullptr && *p++ == '.')
      p = parsenumber(p, 1, 5, date.week);
    else
      p = nullptr;
    if (p != nullptr && *p++ == '.')
      p = parsenumber(p, 0, 6, date.day);
    else
      p = nullptr;
  } else {
    date.kind = PosixZone::Date::Zero;
    p = parsenumber(p, 0, 365, date.day);
  }
  if (p == nullptr) return nullptr;
  // Without a /time part the change comes at 02:00.
  date.time = 7200;
  if (*p == '/') p = parsehms(p + 1, 167, date.time);
  return p;
}

// Days before each month, indexed by leap year and month 1 to 12; entry 0 is filler, and entry 13
// lets December look up the start of the month after it.
constexpr int kMonthStarts[2][14] = {
    {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

}  // namespace

// All-year example: EST5EDT,0/0,J365/25 ends at 90000 s on the daylight clock, less 3600 is 86400,
// so this returns false.
bool PosixZone::changes() const {
  if (dstName.empty()) return false;
  // All year: from day 0 at 00:00 to past the end of 31 December.
  return !(start.kind == Date::Zero && start.day == 0 && start.time == 0 &&
           end.kind == Date::Julian && end.day == 365 &&
           end.time + (stdOffset - dstOffset) == 86400);
}

// Daylight time needs both dates: EST5EDT alone is refused. After a failure zone may be partly
// filled.
bool parseposixzone(const std::string& text, PosixZone& zone) {
  zone = PosixZone();
  const char* p = parsename(text.c_str(), zone.stdName);
  if (p != nullptr) p = parseoffset(p, zone.stdOffset);
  if (p == nullptr) return false;
  if (*p == '\0') return true;
  p = parsename(p, zone.dstName);
  if (p == nullptr) return false;
  // Daylight time is one hour ahead of standard unless an offset follows the name.
  zone.dstOffset = zone.stdOffset + 3600;
  if (*p != ',') p = parseoffset(p, zone.dstOffset);
  if (p != nullptr) p = parsedate(p, zone.start);
  if (p != nullptr) p = parsedate(p, zone.end);
  return p != nullptr && *p == '\0';
}

std::int64_t posixchangeinyear(const PosixZone::Date& date, std::int64_t year) {
  const bool leap = isleapyear(year);
  std::int64_t days = 0;
  switch (date.kind) {
    case PosixZone::Date::Julian:
      days = date.day - 1;
      if (leap && date.day >= 60) ++days;  // 29 February is not counted
      break;
    case PosixZone::Date::Zero: days = date.day; break;
    case PosixZone::Date::Month: {
      const int jan1 = weekdayofdays(daysfromcivil(year, 1, 1));
      const bool last = date.week == 5;
      days = kMonthStarts[leap][date.month + (last ? 1 : 0)];
      const int weekday = static_cast<int>((jan1 + days) % 7);
      // Counts back 1 to 7 days from the first of the next month. M10.5.0 in 2024: 1 November is
      // day 305, a Friday, so 5 days back gives day 300, 27 October.
      if (last) {
        days -= (weekday + 7 - 1 - date.day) % 7 + 1;
      } else {
        // Goes forward to the first such weekday, then by whole weeks. M3.2.0 in 2024: day 60 is a
        // Friday, plus 2 plus 7 gives day 69, 10 March.
        days += (date.day + 7 - weekday) % 7;
        days += (date.week - 1) * 7;
      }
      break;
    }
  }
  return days * 86400 + date.time;
}

#include "dawntab/isodate.h"

#include <cstdio>
#include <cstdlib>

#include "solar/seasons.h"

namespace {

bool digits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return !text.empty();
}

int number(std::string_view text) {
  int n = 0;
  for (char c : text) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

std::optional<CivilDate> parseisodate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  if (!digits(text.substr(0, 4)) || !digits(text.substr(5, 2)) || !digits(text.substr(8, 2)))
    return std::nullopt;
  CivilDate d{number(text.substr(0, 4)), number(text.substr(5, 2)), number(text.substr(8, 2))};
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > daysinmonth(d.year, d.month))
    return std::nullopt;
  return d;
}

std::string isodate(const CivilDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

int64_t daysfromcivil(const CivilDate& date) {
  return daysfromdate(date.year, date.month, date.day);
}

CivilDate civilfromdays(int64_t days) {
  CivilDate d;
  datefromdays(days, d.year, d.month, d.day);
  return d;
}

DateParts dateparts(const CivilDate& date) {
  DateParts d;
  d.century = static_cast<int8_t>(date.year / 100);
  d.yearOfCentury = static_cast<int8_t>(date.year % 100);
  d.month = static_cast<int8_t>(date.month);
  d.day = static_cast<int8_t>(date.day);
  return d;
}

CivilDate civilof(const DateParts& date) {
  CivilDate first{date.century * 100 + date.yearOfCentury, 1, 1};
  return civilfromdays(daysfromcivil(first) + dayofyear(date) - 1);
}

std::string isooffset(int minutes) {
  char text[16];
  int magnitude = std::abs(minutes);
  std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+', magnitude / 60,
                magnitude % 60);
  return text;
}

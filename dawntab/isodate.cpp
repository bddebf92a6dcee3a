#include "dawntab/isodate.h"

#include <cstdio>
#include <cstdlib>

#include "dawntab/digits.h"

std::optional<CivilDate> parseisodate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  std::optional<int> year = digitsvalue(text.substr(0, 4), 4, 4);
  std::optional<int> month = digitsvalue(text.substr(5, 2), 2, 2);
  std::optional<int> day = digitsvalue(text.substr(8, 2), 2, 2);
  if (!year || !month || !day) return std::nullopt;
  CivilDate d{*year, *month, *day};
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

std::string isooffset(int minutes) {
  char text[16];
  int magnitude = std::abs(minutes);
  std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+', magnitude / 60,
                magnitude % 60);
  return text;
}

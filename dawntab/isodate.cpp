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

std::string numericzone(int minutes) {
  char text[16];
  int magnitude = std::abs(minutes);
  if (magnitude % 60 == 0)
    std::snprintf(text, sizeof text, "%c%02d", minutes < 0 ? '-' : '+', magnitude / 60);
  else
    std::snprintf(text, sizeof text, "%c%02d%02d", minutes < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
  return text;
}

std::optional<std::string> isolocalinstant(int64_t instant, int zoneMinutes) {
  int64_t local = instant + int64_t{zoneMinutes} * 60;
  int64_t day = local >= 0 ? local / 86400 : (local - 86399) / 86400;
  CivilDate date = civilfromdays(day);
  if (date.year < kFirstWrittenYear || date.year > kLastWrittenYear) return std::nullopt;
  auto seconds = static_cast<int>(local - day * 86400);
  char text[32];
  std::snprintf(text, sizeof text, "T%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return isodate(date) + text + isooffset(zoneMinutes);
}

/*
 * Turns dates, offsets and instants into fixed-width ISO text and reads YYYY-MM-DD back. An
 * instant is shifted by its offset and split into a day number and a second of the day; the day's
 * text comes from a per-thread cache, and only the clock digits are filled in. The
 * optional-returning form wraps the appending one, so both refuse the same years.
 */
#include "dawntab/isodate.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dawntab/digits.h"

std::optional<CivilDate> parseisodate(std::string_view text) {
  // The length is tested first, so the fixed positions 4 and 7 exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  std::optional<int> year = digitsvalue(text.substr(0, 4), 4, 4);
  std::optional<int> month = digitsvalue(text.substr(5, 2), 2, 2);
  std::optional<int> day = digitsvalue(text.substr(8, 2), 2, 2);
  if (!year || !month || !day) return std::nullopt;
  CivilDate d{*year, *month, *day};
  // The month range is tested before daysinmonth is asked, so it gets only 1 to 12. 2023-02-29
  // fails here, as 29 > 28.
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
  // The sign comes from minutes and the digits from the magnitude: -30 gives "-00:30", where the
  // signed quotient 0 would lose the minus.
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

namespace {

void putdigits(char* text, size_t at, int value, int digits) {
  // Fills from the right, so short values get leading zeros and digits beyond the width are
  // dropped.
  for (int i = digits - 1; i >= 0; --i, value /= 10)
    text[at + static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
}

// The text of a local day at one offset, "YYYY-MM-DDT00:00:00+HH:MM", kept
// from the call before: the times of a row mostly lie on one date.
struct LocalDay {
  // No instant divides down to this day number, so a thread's first call always fills the cache.
  int64_t day = INT64_MIN;
  int zoneMinutes = 0;
  bool written = false;  // the date lies in the years written
  char text[26] = "0000-00-00T00:00:00+00:00";
};

const LocalDay& localday(int64_t day, int zoneMinutes) {
  thread_local LocalDay last;
  if (day == last.day && zoneMinutes == last.zoneMinutes) return last;
  last.day = day;
  last.zoneMinutes = zoneMinutes;
  const CivilDate date = civilfromdays(day);
  last.written = date.year >= kFirstWrittenYear && date.year <= kLastWrittenYear;
  // The key is already stored, so a refused day is refused again from the cache; the text still
  // holds an older day and must not be used.
  if (!last.written) return last;
  const int offset = std::abs(zoneMinutes);
  putdigits(last.text, 0, date.year, 4);
  putdigits(last.text, 5, date.month, 2);
  putdigits(last.text, 8, date.day, 2);
  last.text[19] = zoneMinutes < 0 ? '-' : '+';
  putdigits(last.text, 20, offset / 60 % 100, 2);
  putdigits(last.text, 23, offset % 60, 2);
  return last;
}

}  // namespace

std::optional<std::string> isolocalinstant(int64_t instant, int zoneMinutes) {
  std::string text;
  if (!appendisolocalinstant(text, instant, zoneMinutes)) return std::nullopt;
  return text;
}

bool appendisolocalinstant(std::string& out, int64_t instant, int zoneMinutes) {
  // Instant 0 at -300 minutes gives local -18000: day -1, second 68400, hence
  // 1969-12-31T19:00:00-05:00.
  int64_t local = instant + int64_t{zoneMinutes} * 60;
  int64_t day = floordays(local);
  const LocalDay& written = localday(day, zoneMinutes);
  if (!written.written) return false;
  int seconds = secondsintoday(local);
  if (std::abs(zoneMinutes) >= 100 * 60) {  // no zone is that far off; the general form
    char clock[32];
    std::snprintf(clock, sizeof clock, "T%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    out += isodate(civilfromdays(day)) + clock + isooffset(zoneMinutes);
    return true;
  }
  // Written digit by digit in place: every row of the outputs holds many of
  // these (a copy of bytes just stored one by one would wait on them).
  constexpr size_t kLength = sizeof written.text - 1;
  const size_t at = out.size();
  out.resize(at + kLength);
  // Taken after the resize, which may move the string's buffer.
  char* text = out.data() + at;
  std::memcpy(text, written.text, kLength);
  auto twodigits = [text](size_t place, int value) {
    text[place] = static_cast<char>('0' + value / 10);
    text[place + 1] = static_cast<char>('0' + value % 10);
  };
  const int minutes = seconds / 60;
  twodigits(11, minutes / 60);
  twodigits(14, minutes % 60);
  twodigits(17, seconds - minutes * 60);
  return true;
}

#include "solar/nextevent.h"

#include "solar/seasons.h"

namespace {

constexpr int64_t kDay = 86400;

int64_t floordiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

DateParts datefor(int64_t days) {
  int y, m, d;
  datefromdays(days, y, m, d);
  return DateParts{static_cast<int8_t>(y / 100), static_cast<int8_t>(y % 100),
                   static_cast<int8_t>(m), static_cast<int8_t>(d)};
}

int64_t daysof(const DateParts& date) {
  return daysfromdate(date.century * 100 + date.yearOfCentury, date.month, date.day);
}

}  // namespace

int64_t unixmidnight(const DateParts& date) { return daysof(date) * kDay; }

DateParts dateafter(const DateParts& date, int days) { return datefor(daysof(date) + days); }

DateParts localdateof(const DaySkySource& source, int64_t instant) {
  // The clock of the Greenwich date first, then of the local date it gives.
  DateParts date = datefor(floordiv(instant, kDay));
  for (int pass = 0; pass < 2; ++pass)
    date = datefor(floordiv(instant + source(date).zoneMinutes * 60, kDay));
  return date;
}

std::optional<NextEvent> nextsunevent(const DaySkySource& source, int16_t longitudeMinutes,
                                      int64_t from, SunEventMask kinds, int64_t offsetSeconds,
                                      int maxDays) {
  DateParts first = localdateof(source, from);
  bool missingOnFirstDay = true;
  std::optional<NextEvent> best;
  // The day before as well: its evening may run past midnight.
  for (int d = -1; d <= maxDays; ++d) {
    DateParts date = dateafter(first, d);
    DaySky sky = source(date);
    for (int i = 0; i < kSunEventCount; ++i) {
      if (!(kinds & suneventbit(i))) continue;
      std::optional<int64_t> clock = eventclock(sky, longitudeMinutes, i);
      if (!clock) continue;
      if (d == 0) missingOnFirstDay = false;
      int64_t instant = unixmidnight(date) + *clock - sky.zoneMinutes * 60;
      if (instant + offsetSeconds < from) continue;  // one at `from` itself is due
      if (!best || instant < best->instant)
        best = NextEvent{i, instant, date, sky.zoneMinutes, false, first};
    }
    // Days further on only give later events (two days' margin for the
    // evenings that run past midnight).
    if (best && d >= 1 && unixmidnight(date) - 2 * kDay > best->instant) break;
  }
  if (best) best->missingOnFirstDay = missingOnFirstDay;
  return best;
}

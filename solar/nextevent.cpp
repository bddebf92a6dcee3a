#include "solar/nextevent.h"

#include "solar/calendar.h"

namespace {

constexpr int64_t kDay = kSecondsPerDay;

}  // namespace

DateParts localdateof(const DaySkySource& source, int64_t instant) {
  // The clock of the Greenwich date first, then of the local date it gives.
  DateParts date = datefromdaynumber(floordays(instant));
  for (int pass = 0; pass < 2; ++pass)
    date = datefromdaynumber(floordays(instant + source(date).zoneMinutes * 60));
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

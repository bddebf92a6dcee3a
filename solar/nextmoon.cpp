#include "solar/nextmoon.h"

#include <cmath>
#include <cstring>

#include "solar/nextevent.h"

const char* const kMoonEventName[kMoonEventCount] = {
    "moonrise", "moonset", "new_moon", "first_quarter", "full_moon", "last_quarter",
};

std::optional<MoonEvent> mooneventnamed(const char* name) {
  for (int i = 0; i < kMoonEventCount; ++i)
    if (std::strcmp(name, kMoonEventName[i]) == 0) return static_cast<MoonEvent>(i);
  return std::nullopt;
}

namespace {

constexpr int64_t kDay = 86400;

int64_t floordiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

DateParts dateofday(int64_t day) {
  return dateafter(DateParts{19, 70, 1, 1}, static_cast<int>(day));
}

// The local date of an instant by the clock in force on it.
DateParts localdate(const ZoneSource& zoneof, int64_t instant) {
  DateParts date = dateofday(floordiv(instant, kDay));
  for (int pass = 0; pass < 2; ++pass)
    date = dateofday(floordiv(instant + zoneof(date) * 60, kDay));
  return date;
}

}  // namespace

std::optional<NextMoonEvent> nextmoonevent(const MoonObserver& observer, const ZoneSource& zoneof,
                                           int64_t after, MoonEventMask kinds,
                                           int64_t offsetSeconds, int maxDays) {
  std::optional<NextMoonEvent> best;
  const DateParts first = localdate(zoneof, after);
  auto consider = [&](MoonEvent kind, double at, int16_t zone, bool missing) {
    const auto instant = static_cast<int64_t>(std::floor(at));
    if (instant + offsetSeconds <= after) return false;
    if (!best || instant < best->instant) best = NextMoonEvent{kind, instant, zone, missing, first};
    return true;
  };
  // The principal phases: instants of their own.
  for (int q = 0; q < 4; ++q) {
    const auto kind = static_cast<MoonEvent>(static_cast<int>(MoonEvent::kNewMoon) + q);
    if (!(kinds & mooneventbit(kind))) continue;
    const PhaseInstant p = nextprincipalphase(static_cast<double>(after - offsetSeconds),
                                              static_cast<PrincipalPhase>(q));
    const DateParts day = localdate(zoneof, static_cast<int64_t>(std::floor(p.instant)));
    consider(kind, p.instant, zoneof(day), false);
  }
  // Rises and sets, day by day.
  const MoonEventMask horizon =
      mooneventbit(MoonEvent::kMoonrise) | mooneventbit(MoonEvent::kMoonset);
  if (!(kinds & horizon)) return best;
  MoonSky sky;
  bool missingOnFirstDay = true;
  for (int d = 0; d <= maxDays; ++d) {
    const DateParts date = dateafter(first, d);
    const int16_t zone = zoneof(date);
    const int64_t start = unixmidnight(date) - zone * 60;
    if (best && start > best->instant) break;
    const MoonDay day = sky.day(observer, start, start + kDay, start + kDay / 2);
    const std::optional<double> events[2] = {day.rise, day.set};
    bool found = false;
    for (int i = 0; i < 2; ++i) {
      const auto kind = static_cast<MoonEvent>(i);
      if (!(kinds & mooneventbit(kind)) || !events[i]) continue;
      if (d == 0) missingOnFirstDay = false;
      found = consider(kind, *events[i], zone, false) || found;
    }
    if (found) break;  // later days only give later events
  }
  if (best && best->kind <= MoonEvent::kMoonset) best->missingOnFirstDay = missingOnFirstDay;
  return best;
}

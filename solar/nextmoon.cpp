/*
 * Finds the earliest wanted moon event that is due. The principal phases come first, one search
 * each, then rises and sets day by day from the local date of `from`. Both feed one helper that
 * drops what is too early and keeps the earliest so far, so a phase already found also bounds the
 * day search.
 */
#include "solar/nextmoon.h"

#include <cmath>
#include <cstring>

const char* const kMoonEventName[kMoonEventCount] = {
    "moonrise", "moonset", "new_moon", "first_quarter", "full_moon", "last_quarter",
};

std::optional<MoonEvent> mooneventnamed(const char* name) {
  for (int i = 0; i < kMoonEventCount; ++i)
    if (std::strcmp(name, kMoonEventName[i]) == 0) return static_cast<MoonEvent>(i);
  return std::nullopt;
}

std::optional<NextMoonEvent> nextmoonevent(const Place& place, int64_t from, MoonEventMask kinds,
                                           int64_t offsetSeconds, int maxDays,
                                           double dipArcminutes) {
  std::optional<NextMoonEvent> best;
  auto zoneof = [&place](const DateParts& date) { return clockon(place, date).offsetMinutes; };
  const DateParts first = localdateon(place, from);
  auto consider = [&](MoonEvent kind, double at, int16_t zone, bool missing) {
    const auto instant = static_cast<int64_t>(std::floor(at));
    // With an offset of -600, an event 500 seconds after `from` is dropped, since 500 - 600 falls
    // before it; one 600 seconds after still counts.
    if (instant + offsetSeconds < from) return false;
    // On equal seconds the event considered first stays, so a phase wins over a rise or set.
    if (!best || instant < best->instant) best = NextMoonEvent{kind, instant, zone, missing, first};
    return true;
  };
  // The principal phases: instants of their own.
  for (int q = 0; q < 4; ++q) {
    const auto kind = static_cast<MoonEvent>(static_cast<int>(MoonEvent::kNewMoon) + q);
    if (!(kinds & mooneventbit(kind))) continue;
    // Instants in the second before `from` round down to it.
    const PhaseInstant p = nextprincipalphase(static_cast<double>(from - offsetSeconds) - 1,
                                              static_cast<PrincipalPhase>(q));
    const DateParts day = localdateon(place, static_cast<int64_t>(std::floor(p.instant)));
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
    const int64_t start = moondaystart(place, date);
    // A day that starts after the best event, perhaps a phase, cannot hold an earlier one.
    if (best && start > best->instant) break;
    const MoonDay day = moonon(sky, place, date, dipArcminutes);
    const std::optional<double> events[2] = {day.rise, day.set};
    bool found = false;
    for (int i = 0; i < 2; ++i) {
      const auto kind = static_cast<MoonEvent>(i);
      if (!(kinds & mooneventbit(kind)) || !events[i]) continue;
      // Cleared before the time test: an event of the first day that is already past still means
      // the day has one.
      if (d == 0) missingOnFirstDay = false;
      // The call stands left of || so that the set is considered even when the rise was found; it
      // may be the earlier one.
      found = consider(kind, *events[i], zone, false) || found;
    }
    if (found) break;  // later days only give later events
  }
  if (best && best->kind <= MoonEvent::kMoonset) best->missingOnFirstDay = missingOnFirstDay;
  return best;
}

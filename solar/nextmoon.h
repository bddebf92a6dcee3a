#pragma once
// The next moon event after an instant, at one place: for `dawntab --next`
// and `--wait`. A moonrise or moonset is looked for day by day, each day the
// place's local calendar day (00:00 to 24:00 of its clock on that date, see
// moonon); a principal phase is an instant for the whole earth.

#include <cstdint>
#include <optional>

#include "solar/calendar.h"
#include "solar/moon.h"
#include "solar/place.h"

enum class MoonEvent : uint8_t {
  kMoonrise,
  kMoonset,
  kNewMoon,
  kFirstQuarter,
  kFullMoon,
  kLastQuarter
};
constexpr int kMoonEventCount = 6;
using MoonEventMask = uint8_t;
constexpr MoonEventMask mooneventbit(MoonEvent e) {
  return static_cast<MoonEventMask>(1u << static_cast<int>(e));
}

// The names the script outputs and the command line use ("moonrise",
// "new_moon", ...), and the event of a name.
extern const char* const kMoonEventName[kMoonEventCount];
std::optional<MoonEvent> mooneventnamed(const char* name);

struct NextMoonEvent {
  MoonEvent kind;
  int64_t instant;         // seconds since 1970-01-01 00:00 UT, rounded down
  int16_t zoneMinutes;     // the place's offset on the local date that holds it
  bool missingOnFirstDay;  // a rise or set: the local date of `from` has none
  DateParts firstDay;      // that local date
};

// The first event of the `kinds` whose instant plus `offsetSeconds` is at
// `from` or later (one at `from`'s very second is due then), as the sun's
// next event counts; rises and sets looked for over the local date of
// `from` and up to `maxDays` days beyond (the horizon's dip
// `dipArcminutes`). Nothing when none is found.
std::optional<NextMoonEvent> nextmoonevent(const Place& place, int64_t from, MoonEventMask kinds,
                                           int64_t offsetSeconds, int maxDays,
                                           double dipArcminutes = 0);

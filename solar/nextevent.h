#pragma once
// The next sun event from an instant on, at one place: for `dawntab --next`
// and `--wait`. Days are computed by the caller (its method and zone rules),
// as for the year picture; an event's instant is its day's local midnight
// plus its clock time (evening events past midnight counted into the next
// day, see eventclock) minus the day's offset.

#include <cstdint>
#include <optional>

#include "solar/yearpicture.h"

struct NextEvent {
  int index;               // SunEvents order
  int64_t instant;         // seconds since 1970-01-01 00:00 UT, the event itself
  DateParts date;          // the date whose computation gives it
  int16_t zoneMinutes;     // that date's offset
  bool missingOnFirstDay;  // the local date of `from` has no such event
  DateParts firstDay;      // that local date
};

// Bit i of `kinds` asks for SunEvents entry i. The event found is the first
// whose instant plus `offsetSeconds` is at `from` or later (one at `from`'s
// very second is due then, not a day later), looked for over the local date
// of `from` and up to `maxDays` days beyond; nothing when no day in that
// range has one.
std::optional<NextEvent> nextsunevent(const DaySkySource& source, int16_t longitudeMinutes,
                                      int64_t from, SunEventMask kinds, int64_t offsetSeconds,
                                      int maxDays);

// The local date of `instant` by the clock in force on it.
DateParts localdateof(const DaySkySource& source, int64_t instant);

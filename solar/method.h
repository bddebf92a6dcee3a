#pragma once
// The choice of computation: the classic almanac method (the default, as
// the programs have always computed) or the precise method. Both fill the
// library's one SunEvents record and return it; the method is a value the
// caller passes, never a setting of the library.

#include <cstdint>

#include "solar/calendar.h"
#include "solar/precise.h"
#include "solar/sunevents.h"

enum class SunMethod : uint8_t { kClassic, kPrecise };

inline const SunEvents& suneventsby(SunMethod method, const DateParts& date,
                                    int16_t latitudeMinutes, int16_t longitudeMinutes,
                                    int16_t zoneMinutes) {
  if (method == SunMethod::kPrecise)
    return sunprecise(date, latitudeMinutes, longitudeMinutes, zoneMinutes);
  return sunevents(date, latitudeMinutes, longitudeMinutes, zoneMinutes);
}

// The same in a computation of the caller's own (see SunComputation), with
// only the `wanted` events computed, the others -1; `dipDegrees` lowers the
// horizon of sunrise and sunset (horizondip).
inline const SunEvents& suneventsby(SunMethod method, SunComputation& c, const DateParts& date,
                                    int16_t latitudeMinutes, int16_t longitudeMinutes,
                                    int16_t zoneMinutes, SunEventMask wanted = kAllSunEvents,
                                    double dipDegrees = 0) {
  if (method == SunMethod::kPrecise)
    return sunprecise(c, date, latitudeMinutes, longitudeMinutes, zoneMinutes, wanted, dipDegrees);
  return sunevents(c, date, latitudeMinutes, longitudeMinutes, zoneMinutes, wanted, dipDegrees);
}

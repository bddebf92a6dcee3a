/*
 * Finds the moon's values for a line and writes its chart fields. linemoon turns the instants from
 * moonon into seconds from the start of the line's day, and fillmoonfields prints rise, set and
 * lit share from them.
 */
#include "dawntab/chart/moonfields.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "dawntab/chart/timetext.h"
#include "solar/place.h"

namespace {

std::optional<int32_t> clockof(const std::optional<double>& instant, int64_t start) {
  if (!instant) return std::nullopt;
  // Floor, not a plain cast, which would round toward zero: half a second before the start gives
  // -1, not 0.
  return static_cast<int32_t>(std::floor(*instant - static_cast<double>(start)));
}

}  // namespace

LineMoon linemoon(MoonSky& sky, const DateParts& date, int16_t latitudeMinutes,
                  int16_t longitudeMinutes, int16_t zoneMinutes, double dipDegrees) {
  // The line's clock on its date, as the computation of its sun found it.
  const Place place = fixedplace(latitudeMinutes, longitudeMinutes, zoneMinutes, "???", false);
  const int64_t start = moondaystart(place, date);
  // The dip is passed in arcminutes: 0.5 degrees becomes 30.
  const MoonDay day = moonon(sky, place, date, dipDegrees * 60);
  LineMoon moon;
  moon.rise = clockof(day.rise, start);
  moon.set = clockof(day.set, start);
  moon.transit = clockof(day.transit, start);
  moon.litPercent = day.illumination * 100;
  moon.phase = day.phase;
  if (day.principalAt) moon.principalAt = static_cast<int64_t>(std::floor(*day.principalAt));
  return moon;
}

void fillmoonfields(const LineMoon& moon, char (*fields)[kMoonFieldMax]) {
  for (int i = 0; i < kMoonFieldCount; ++i) std::memset(fields[i], ' ', kMoonFieldMax);
  if (moon.rise) std::memcpy(fields[0], timetext(*moon.rise, false).text, 8);
  if (moon.set) std::memcpy(fields[1], timetext(*moon.set, false).text, 8);
  char text[32];
  // Six characters for 0 to 100: 7.3 gives two blanks and 7.3%, 100 gives 100.0%.
  std::snprintf(text, sizeof text, "%5.1f%%", moon.litPercent);
  std::memcpy(fields[2], text, 6);
}

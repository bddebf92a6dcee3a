/*
 * Answers a list of altitudes with morning and evening crossing times, by whichever method the
 * caller picks. The Place overload looks up the clock offset and hands over to the other, which
 * does the work.
 */
#include "solar/sunangles.h"

#include <cmath>

#include "solar/precise.h"
#include "solar/sunevents.h"

std::vector<AngleEvents> sunangleevents(SunMethod method, const DateParts& date,
                                        int16_t latitudeMinutes, int16_t longitudeMinutes,
                                        int16_t zoneMinutes, const std::vector<double>& degrees) {
  std::vector<AngleEvents> out(degrees.size());
  if (degrees.empty()) return out;
  if (method == SunMethod::kPrecise) {
    // One PreciseDay serves the whole list, as date and place are the same for each altitude.
    const PreciseDay day(date, latitudeMinutes, longitudeMinutes, zoneMinutes);
    for (size_t i = 0; i < degrees.size(); ++i)
      out[i] = AngleEvents{day.crossing(kRising, degrees[i]), day.crossing(kSetting, degrees[i])};
    return out;
  }
  SunComputation c;
  // The sine of an altitude is the cosine of its zenith distance: -6 deg gives cos(96 deg), about
  // -0.1045.
  for (size_t i = 0; i < degrees.size(); ++i) {
    // The cosine of the zenith distance, as kSunEventTable holds the twilights'.
    const auto cosZenith = static_cast<float>(std::sin(degrees[i] * 3.14159265358979323846 / 180));
    out[i].morning =
        suneventat(c, date, latitudeMinutes, longitudeMinutes, zoneMinutes, kRising, cosZenith);
    out[i].evening =
        suneventat(c, date, latitudeMinutes, longitudeMinutes, zoneMinutes, kSetting, cosZenith);
  }
  return out;
}

std::vector<AngleEvents> sunangleevents(SunMethod method, const Place& place, const DateParts& date,
                                        const std::vector<double>& degrees) {
  // The offset is the one in force on this date, so daylight-saving time is counted.
  return sunangleevents(method, date, place.latitudeMinutes, place.longitudeMinutes,
                        clockon(place, date).offsetMinutes, degrees);
}

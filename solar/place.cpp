/*
 * Builds places by their kind of clock and answers which clock a place keeps on a date. The
 * builders only fill in a rule and its data; clockon later reads the rule and works out offset,
 * daylight flag and code for each date. skyon passes that offset to the sun computation and
 * returns the events together with the clock they are given in.
 */
#include "solar/place.h"

#include <cstdlib>
#include <cstring>

Place fixedplace(int16_t latitudeMinutes, int16_t longitudeMinutes, int16_t zoneMinutes,
                 const char* zoneCode, bool classicDaylight) {
  Place place;
  place.latitudeMinutes = latitudeMinutes;
  place.longitudeMinutes = longitudeMinutes;
  place.rule = ClockRule::kFixed;
  place.zoneMinutes = zoneMinutes;
  place.classicDaylight = classicDaylight;
  // Three characters are copied whatever they are, with no terminator, so the caller must supply
  // at least three.
  std::memcpy(place.zoneCode, zoneCode, 3);
  return place;
}

Place codedplace(int16_t latitudeMinutes, int16_t longitudeMinutes, const ZoneTable& zones,
                 const char* zoneCode, bool classicDaylight) {
  int found = findzone(zones, zoneCode);
  if (found >= 0)
    return fixedplace(latitudeMinutes, longitudeMinutes, zoneminutes(zones.records[found]),
                      zoneCode, classicDaylight);
  // A fixed place rather than nominalplace, because only the fixed rule can add the classic
  // daylight hour.
  return fixedplace(latitudeMinutes, longitudeMinutes,
                    static_cast<int16_t>(nominalzoneminutes(longitudeMinutes)), "???",
                    classicDaylight);
}

Place rulesplace(int16_t latitudeMinutes, int16_t longitudeMinutes, const PlaceZones& zones,
                 int rules, const char* zoneCode) {
  Place place;
  place.latitudeMinutes = latitudeMinutes;
  place.longitudeMinutes = longitudeMinutes;
  place.rule = ClockRule::kZoneRules;
  place.zones = &zones;
  place.rules = rules;
  place.abbreviate = zoneCode == nullptr;
  if (zoneCode) std::memcpy(place.zoneCode, zoneCode, 3);
  return place;
}

Place zonedplace(int16_t latitudeMinutes, int16_t longitudeMinutes, PlaceZones& zones,
                 const std::string& zoneName) {
  // Negative when the zone did not load; the place then falls back to its longitude.
  int rules = zones.rulesforzone(zoneName);
  if (rules < 0) return nominalplace(latitudeMinutes, longitudeMinutes);
  return rulesplace(latitudeMinutes, longitudeMinutes, zones, rules, nullptr);
}

Place nominalplace(int16_t latitudeMinutes, int16_t longitudeMinutes) {
  Place place;
  place.latitudeMinutes = latitudeMinutes;
  place.longitudeMinutes = longitudeMinutes;
  place.rule = ClockRule::kNominal;
  return place;
}

int nominalzoneminutes(int longitudeMinutes) {
  // Rounding the absolute value treats east and west alike. For 6300 (105 degrees west), 6750 /
  // 900 gives 7 hours, returned as -420; 449 gives 0 and 450 a full hour.
  int hours = (std::abs(longitudeMinutes) + 450) / 900;
  return longitudeMinutes > 0 ? -hours * 60 : hours * 60;
}

PlaceClock clockon(const Place& place, const DateParts& date) {
  PlaceClock clock;
  switch (place.rule) {
    case ClockRule::kFixed:
      clock.offsetMinutes = place.zoneMinutes;
      std::memcpy(clock.zoneCode, place.zoneCode, 3);
      if (place.classicDaylight && isdst(date)) {
        // The place holds the standard offset, so the hour is added to the result only and the
        // place stays valid for other dates.
        clock.offsetMinutes = static_cast<int16_t>(clock.offsetMinutes + 60);
        clock.daylight = true;
        clock.zoneCode[1] = 'D';
      }
      break;
    case ClockRule::kZoneRules: {
      PlaceTime time = place.zones->placetime(place.rules, date);
      clock.offsetMinutes = time.offsetMinutes;
      clock.daylight = time.daylight;
      if (!place.abbreviate) {
        std::memcpy(clock.zoneCode, place.zoneCode, 3);
        // The offset from the rules already includes daylight saving, so only the letter changes
        // here.
        if (time.daylight) clock.zoneCode[1] = 'D';
      } else {
        // The abbreviation's first three letters, blank-padded; none: "???".
        std::string abbreviation = place.zones->abbreviation(place.rules, date);
        if (!abbreviation.empty())
          for (size_t i = 0; i < 3; ++i)
            clock.zoneCode[i] = i < abbreviation.size() ? abbreviation[i] : ' ';
      }
      break;
    }
    case ClockRule::kNominal:
      clock.offsetMinutes = static_cast<int16_t>(nominalzoneminutes(place.longitudeMinutes));
      break;
  }
  return clock;
}

DaySky skyon(const Place& place, SunMethod method, const DateParts& date, SunComputation& c,
             SunEventMask wanted, double dipDegrees) {
  PlaceClock clock = clockon(place, date);
  DaySky sky;
  // The events must be computed with the same offset that is stored beside them, or they could not
  // be turned back into instants.
  sky.events = suneventsby(method, c, date, place.latitudeMinutes, place.longitudeMinutes,
                           clock.offsetMinutes, wanted, dipDegrees);
  sky.zoneMinutes = clock.offsetMinutes;
  sky.daylight = clock.daylight;
  std::memcpy(sky.zoneCode, clock.zoneCode, 3);
  return sky;
}

DaySky skyon(const Place& place, SunMethod method, const DateParts& date) {
  // A computation local to the call, so calls on several threads share none.
  SunComputation c;
  return skyon(place, method, date, c);
}

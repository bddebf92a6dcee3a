/*
 * Answers for places with a named zone out of chartPlaceZones: namedzone gives the handle with
 * which zoneat looks up a date.
 */
#include "dawntab/zonelookup.h"

#include <cstring>

#include "dawntab/databases.h"
#include "solar/placezone.h"

bool zoneknown(const std::string& name) { return zoneinstalled(name); }

int namedzone(const std::string& name) { return chartPlaceZones.rulesforzone(name); }

ZoneAt zoneat(int zone, const DateParts& date) {
  PlaceTime clock = chartPlaceZones.placetime(zone, date);
  ZoneAt at;
  at.minutes = clock.offsetMinutes;
  at.daylight = clock.daylight;
  std::string abbreviation = chartPlaceZones.abbreviation(zone, date);
  // Cuts or pads the abbreviation to three characters, so "CEST" becomes "CES"; an empty one
  // leaves the question marks.
  if (!abbreviation.empty())
    for (size_t i = 0; i < 3; ++i) at.code[i] = i < abbreviation.size() ? abbreviation[i] : ' ';
  return at;
}

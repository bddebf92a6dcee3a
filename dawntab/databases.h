#pragma once
// dawntab's two databases, loaded once at start-up and kept to the end.

#include "solar/citydb.h"
#include "solar/placezone.h"

extern CityTable chartCities;
extern ZoneTable chartZones;
// The zone rules of cities with a zone key, from TZNAMES.DAT (none without it).
extern PlaceZones chartPlaceZones;

// CITIES.DAT with the progress box, and TIMEZONE.DAT, by dawntab's rules:
// upper-cased name slots, unprintable first bytes skipped, messages with a
// colon. Either ends the run on a failure.
void loadchartcities(const char* programDir, LoadReporter& reporter);
void loadchartzones(const char* programDir, LoadReporter& reporter);
// TZNAMES.DAT, when there is one; never ends the run.
void loadchartplacezones(const char* programDir);

#pragma once
// dawntab's two databases, loaded once at start-up and kept to the end.

#include "solar/citydb.h"

extern CityTable chartCities;
extern ZoneTable chartZones;

// CITIES.DAT with the progress box, and TIMEZONE.DAT, by dawntab's rules:
// upper-cased name slots, unprintable first bytes skipped, messages with a
// colon. Either ends the run on a failure.
void loadchartcities(const char* programDir, LoadReporter& reporter);
void loadchartzones(const char* programDir, LoadReporter& reporter);

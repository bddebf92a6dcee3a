#include "dawntab/databases.h"

CityTable chartCities;
ZoneTable chartZones;
PlaceZones chartPlaceZones;

void loadchartcities(const char* programDir, LoadReporter& reporter) {
  loadcitydb(programDir, nullptr, DbVariant::dawntab, chartCities, reporter);
}

void loadchartzones(const char* programDir, LoadReporter& reporter) {
  loadzonedb(programDir, DbVariant::dawntab, chartZones, reporter);
}

void loadchartplacezones(const char* programDir) { chartPlaceZones.load(programDir); }

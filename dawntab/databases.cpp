/*
 * Holds the city, zone and place-zone tables and fills each from programDir. All three must be
 * loaded before the driver's first city lookup, because valuesof works out a city's offset and
 * rules from them then and keeps the result.
 */
#include "dawntab/databases.h"

#include <string>

#include "dawntab/failure.h"

CityTable chartCities;
ZoneTable chartZones;
PlaceZones chartPlaceZones;

void loadchartcities(const char* programDir, LoadReporter& reporter) {
  loadcitydb(programDir, nullptr, DbVariant::dawntab, chartCities, reporter);
  // The table keeps its size; the cities it had no room for are named.
  if (chartCities.dropped > 0)
    consolewrite("Warning: " + std::to_string(chartCities.dropped) +
                 " cities not loaded from CITIES.DAT: the table is full (" +
                 std::to_string(chartCities.capacity) + " cities).\r\n");
}

void loadchartzones(const char* programDir, LoadReporter& reporter) {
  loadzonedb(programDir, DbVariant::dawntab, chartZones, reporter);
}

void loadchartplacezones(const char* programDir) { chartPlaceZones.load(programDir); }

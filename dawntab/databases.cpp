#include "dawntab/databases.h"

#include <string>

#include "dawntab/failure.h"
#include "solar/usercities.h"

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
std::string addchartusercities(const std::string& userDir, LoadReporter& reporter) {
  std::string path = userDir.empty() ? std::string() : userDir + "CITIES.DAT";
  CityTable own;
  if (path.empty() || !loadusercities(userDir.c_str(), DbVariant::dawntab, own, reporter)) return {};
  mergeusercities(chartCities, own, nullptr, reporter);
  return path;
}

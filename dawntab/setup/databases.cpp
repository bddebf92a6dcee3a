/*
 * Fills the global tables of cities, zones and place zones that the rest of the run reads. The
 * city and zone loaders end the run with a message on a failed load and take over the result only
 * after that check. The user's cities must come after loadchartcities, which replaces the whole
 * table and would discard a merge made before it.
 */
#include "dawntab/setup/databases.h"

#include <string>

#include "dawntab/failure.h"
#include "dawntab/setup/dbfiles.h"
#include "dawntab/showntext.h"
#include "solar/usercities.h"

CityTable chartCities;
ZoneTable chartZones;
PlaceZones chartPlaceZones;

void loadchartcities(const char* programDir, LoadProgress& progress) {
  CityLoad loaded = loadcitydb(programDir, nullptr, kChartFiles, progress);
  if (!loaded.ok()) endrun(chartloadmessage(loaded.failure.kind, "CITIES.DAT"));
  // Moved, not copied: loaded.cities must not be used after this, so the warning below reads
  // chartCities.
  chartCities = std::move(loaded.cities);
  // The table keeps its size; the cities it had no room for are named.
  if (chartCities.dropped > 0)
    consolewrite("Warning: " + std::to_string(chartCities.dropped) +
                 " cities not loaded from CITIES.DAT: the table is full (" +
                 std::to_string(chartCities.capacity) + " cities).\r\n");
}

void loadchartzones(const char* programDir) {
  ZoneLoad loaded = loadzonedb(programDir, kChartFiles);
  if (!loaded.ok()) endrun(chartloadmessage(loaded.failure.kind, "TIMEZONE.DAT"));
  chartZones = std::move(loaded.zones);
}

void loadchartplacezones(const char* programDir) { chartPlaceZones.load(programDir); }
std::string chartOwnPlaces;

std::string addchartusercities(const std::string& userDir) {
  if (userDir.empty()) return {};
  // The name is appended as it stands, so userDir must end in a directory separator.
  std::string file = userDir + "CITIES.DAT";
  CityLoad own = loadusercities(userDir.c_str(), kChartFiles);
  if (!own.ok()) endrun(chartloadmessage(own.failure.kind, own.failure.path));
  if (!mergeusercities(chartCities, own.cities))
    endrun(chartloadmessage(LoadError::insufficientMemory, {}));
  if (chartCities.ownDropped > 0)
    consolewrite("Warning: " + std::to_string(chartCities.ownDropped) + " cities not loaded from " +
                 messagetext(file) + ": the table is full (" + std::to_string(own.cities.capacity) +
                 " cities).\r\n");
  // Set only after the load and the merge have succeeded, and left as it was when userDir is
  // empty.
  chartOwnPlaces = file;
  return file;
}

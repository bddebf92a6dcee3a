#pragma once
// dawntab's two databases, loaded once at start-up and kept to the end.

#include <string>

#include "solar/citydb.h"
#include "solar/placezone.h"

extern CityTable chartCities;
extern ZoneTable chartZones;
// The zone rules of cities with a zone key, from TZNAMES.DAT (none without it).
extern PlaceZones chartPlaceZones;

// CITIES.DAT with the progress box, and TIMEZONE.DAT, by dawntab's rules
// (dawntab/dbfiles.h). Either ends the run with its message on a failure.
void loadchartcities(const char* programDir, LoadProgress& progress);
void loadchartzones(const char* programDir);
// TZNAMES.DAT, when there is one; never ends the run.
void loadchartplacezones(const char* programDir);

// The user's own CITIES.DAT in userDir, when there is one, merged into the
// cities (a user city before a bundled one of the same name). Returns the
// file's path, or empty when there was none. Ends the run on a failure,
// naming the file by its path.
// Cities the table had no room for are named in a warning, as for the
// bundled file.
std::string addchartusercities(const std::string& userDir);
// The user's own CITIES.DAT that addchartusercities merged in, or empty.
extern std::string chartOwnPlaces;

#pragma once
// State the start-up owns for the whole run and the screens share.

#include <cstdint>
#include <string>

#include "dawnix/settings.h"
#include "solar/citydb.h"

struct ProgramState {
  std::string programDir;     // directory of the program, ending in '/', or empty
  std::string dataDir;        // where the bundled data files are read from
  std::string settingsFile;   // DAWNIX.CFG as read this pass, else where it is saved
  std::string userCities;     // the user's own CITIES.DAT when one was added, else empty
  DerivedSettings derived{};  // what the configuration letters gave this pass
  CityTable cities;           // loaded at every pass, freed before the next
  ZoneTable zones;
  std::int16_t startCity = -1;   // the configured city's index, or -1
  std::int16_t currentCity = 0;  // the city in use, an index of cities
  std::int16_t currentZone = 0;  // the zone in use, an index of zones
  bool restartPending = false;   // the setup screen accepted new settings
};

extern ProgramState program;

// dataDir + name: a bundled data file.
std::string datafile(const char* name);

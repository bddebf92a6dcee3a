/*
 * Both lookups forward the name unchanged; handles come from the shared chartPlaceZones.
 */
#include "dawntab/zonelookup.h"

#include "dawntab/databases.h"
#include "solar/placezone.h"

bool zoneknown(const std::string& name) { return zoneinstalled(name); }

int namedzone(const std::string& name) { return chartPlaceZones.rulesforzone(name); }

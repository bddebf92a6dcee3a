/*
 * Forwards zone names unchanged; a handle from namedzone belongs to chartPlaceZones.
 */
#include "dawntab/input/zonelookup.h"

#include "dawntab/setup/databases.h"
#include "solar/placezone.h"

bool zoneknown(const std::string& name) { return zoneinstalled(name); }

int namedzone(const std::string& name) { return chartPlaceZones.rulesforzone(name); }

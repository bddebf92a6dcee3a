#pragma once
// The places given with a time-zone name (--at LAT,LON --zone Area/Location):
// their zone rules are the place rules of the computation library, asked
// once per place and date like those of a city with a zone key.

#include <string>

// Whether `name` names a zone of the installed zoneinfo ($TZDIR or
// /usr/share/zoneinfo).
bool zoneknown(const std::string& name);

// The rules of the zone `name` among dawntab's place rules: a handle for a
// Place (rulesplace), or -1 when it is not a zone of the installed zoneinfo.
// Called before the chart starts, after the databases are loaded.
int namedzone(const std::string& name);

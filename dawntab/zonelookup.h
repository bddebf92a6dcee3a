#pragma once
// The places given with a time-zone name (--at LAT,LON --zone Area/Location):
// their zone rules are the place rules of the computation library, asked
// once per place and date like those of a city with a zone key.

#include <cstdint>
#include <string>

#include "solar/calendar.h"

struct ZoneAt {
  int16_t minutes = 0;             // east of Greenwich, daylight-saving hour included
  bool daylight = false;           // daylight-saving time is in force, by the place rules
  char code[3] = {'?', '?', '?'};  // the zone's abbreviation, its first three letters
};

// Whether `name` names a zone of the installed zoneinfo ($TZDIR or
// /usr/share/zoneinfo).
bool zoneknown(const std::string& name);

// The rules of the zone `name` among dawntab's place rules: a handle for
// zoneat, or -1 when it is not a zone of the installed zoneinfo. Called
// before the chart starts, after the databases are loaded.
int namedzone(const std::string& name);

// The zone in force at 12:00 local clock time of `date` (the computation
// takes one offset for a whole day). It may be called from several threads.
ZoneAt zoneat(int zone, const DateParts& date);

#pragma once
// The offset in force for a place given with a time-zone name
// (--zone Area/Location) on a date: one call, so that the library's own
// zone rules can take its place.

#include <cstdint>
#include <string>

#include "dawntab/isodate.h"

struct ZoneAt {
  int16_t minutes = 0;    // east of Greenwich, daylight-saving hour included
  bool daylight = false;  // daylight-saving time is in force
  char code[3] = {'?', '?', '?'};  // the zone's abbreviation, its first three letters
};

// Whether `name` names a zone of the system's zone database.
bool zoneknown(const std::string& name);

// The zone in force at local noon of `date` (the computation takes one
// offset for a whole day).
ZoneAt zoneat(const std::string& name, const CivilDate& date);

#pragma once
// A place on the earth with the clock its people keep: the one value the
// computations of a day (the sun's events, and what is built on them) start
// from. A Place is small and copied freely; it refers to zone rules only
// through a PlaceZones it does not own, which must outlive it.
//
// Conventions, as the sun computation takes them: latitude north positive,
// longitude WEST positive, zone offsets east of Greenwich positive; all in
// whole minutes. A zone code is three characters, not terminated.
//
// The clock of a place is one of:
//   - a fixed offset (a zone of TIMEZONE.DAT, or a zone picked by hand), with
//     or without the classic daylight-saving rule (isdst: an hour more from
//     the first Sunday of April to the last Sunday of October);
//   - the zone rules of the tz database (a PlaceZones handle): the offset in
//     force at 12:00 local clock time of the date;
//   - the nominal zone of the longitude (an hour for every 15 degrees), for a
//     place with no zone known.

#include <cstdint>
#include <string>

#include "solar/calendar.h"
#include "solar/citydb.h"
#include "solar/method.h"
#include "solar/placezone.h"
#include "solar/sunevents.h"

enum class ClockRule : uint8_t { kFixed, kZoneRules, kNominal };

struct Place {
  int16_t latitudeMinutes = 0;   // north positive
  int16_t longitudeMinutes = 0;  // WEST positive
  ClockRule rule = ClockRule::kNominal;
  // kFixed: the standard offset, and whether the classic rule adds its hour.
  int16_t zoneMinutes = 0;
  bool classicDaylight = false;
  // kZoneRules: the rules and their handle (PlaceZones::rulesfor/rulesforzone).
  const PlaceZones* zones = nullptr;
  int rules = -1;
  // The code to show. kZoneRules with abbreviate: the tz database's
  // abbreviation of the date's time ("MDT", "+03") in its place.
  char zoneCode[3] = {'?', '?', '?'};
  bool abbreviate = false;
};

// A place whose clock is a fixed offset with its code (a code of
// TIMEZONE.DAT, or "???"), by the classic daylight rule when classicDaylight.
Place fixedplace(int16_t latitudeMinutes, int16_t longitudeMinutes, int16_t zoneMinutes,
                 const char* zoneCode, bool classicDaylight);
// A place by a zone code of TIMEZONE.DAT: that zone's offset and code; a
// code the table lacks shows "???" and takes the nominal zone of the
// longitude (still by the classic rule when classicDaylight).
Place codedplace(int16_t latitudeMinutes, int16_t longitudeMinutes, const ZoneTable& zones,
                 const char* zoneCode, bool classicDaylight);
// A place on the zone rules `rules` of `zones`, showing `zoneCode` (D in the
// middle in daylight saving), or the rules' own abbreviation when zoneCode is
// nullptr.
Place rulesplace(int16_t latitudeMinutes, int16_t longitudeMinutes, const PlaceZones& zones,
                 int rules, const char* zoneCode);
// A place by a zone name of the tz database ("Europe/Paris"), its
// abbreviations shown; the nominal zone when the name is not an installed
// zone (the caller may check zoneinstalled first). Loads the zone: not while
// other threads use `zones`.
Place zonedplace(int16_t latitudeMinutes, int16_t longitudeMinutes, PlaceZones& zones,
                 const std::string& zoneName);
// A place on the nominal zone of its longitude, shown as "???".
Place nominalplace(int16_t latitudeMinutes, int16_t longitudeMinutes);

// The nominal zone of a longitude (minutes of arc, WEST positive): whole
// hours, east positive, of (degrees + 7.5) / 15 truncated, in minutes. In
// whole minutes of arc that is (minutes + 450) / 900 exactly.
int nominalzoneminutes(int longitudeMinutes);

// The clock of a place on a date.
struct PlaceClock {
  int16_t offsetMinutes = 0;  // in force, east positive, daylight-saving hour included
  bool daylight = false;      // daylight-saving time is in force
  char zoneCode[3] = {'?', '?', '?'};
};
// Safe on several threads at once (see PlaceZones::placetime).
PlaceClock clockon(const Place& place, const DateParts& date);

// A day's sky at a place: the sun's events in its local clock time, and that
// clock.
struct DaySky {
  SunEvents events;         // seconds after local midnight, or -1
  int16_t zoneMinutes = 0;  // the offset in force, east positive
  bool daylight = false;    // daylight-saving time is in force
  char zoneCode[3] = {'?', '?', '?'};
  int32_t noon = -1;  // the sun's transit (sundetails), clock seconds; -1: not computed
};
// The day's sky by `method` for `date` (a real calendar date). Safe on
// several threads at once.
DaySky skyon(const Place& place, SunMethod method, const DateParts& date);
// The same in a computation of the caller's own, with only the `wanted`
// events computed (the others -1); the events are left in c.events too. For
// many days of one place, `c` keeps the place's terms between calls.
// `dipDegrees` lowers the horizon of sunrise and sunset (horizondip).
DaySky skyon(const Place& place, SunMethod method, const DateParts& date, SunComputation& c,
             SunEventMask wanted = kAllSunEvents, double dipDegrees = 0);

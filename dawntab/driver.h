#pragma once
// The driver file: one chart line per line, each naming a city (columns
// 1-24; five blanks in columns 1-5 mean the city of the line before), a date
// (columns 27-36, ten characters in the configured date mode with a
// four-digit year) and optionally a zone code (columns 38-40, present when
// column 39 is printable) that replaces the city's own.
//
// The driver is read twice and never held whole: checkdriver reads it all
// and checks every line before any chart output; the chart then reads it
// again, a batch of records at a time (nextrecords). A driver file is simply
// read again; a driver that cannot be (a pipe, standard input given as "-",
// a device) is kept in a DriverSpool between the two.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dawntab/driverrecord.h"
#include "solar/calendar.h"
#include "solar/place.h"
#include "solar/sunevents.h"

// What lineevents leaves for the chart line.
struct LineValues {
  DateParts lineDate;
  char lineZoneCode[3];  // "???" when not in TIMEZONE.DAT; 'D' in the middle
                         // when the daylight-saving hour was added
  // The place and zone the events were computed for, in minutes: latitude
  // north positive, longitude west positive, zone east positive with any
  // daylight-saving hour added.
  int16_t lineLatitude;
  int16_t lineLongitude;
  int16_t lineZoneMinutes;
  // Daylight-saving time is in force: the hour the classic rule adds, or the
  // place rules' daylight time (not a zone code given on the line).
  bool lineDaylight;
  // The place rules (a chartPlaceZones handle) the offset came from, -1 when
  // none did (the classic rule, a zone code on the line, a nominal zone).
  int linePlaceRules;
};
// The values of the interface without a computation of its own.
extern LineValues lineValues;

// Opens the driver file `name` ("-": standard input); ends the run when it
// cannot be opened.
void readdriver(const char* name);
// Finds every line's city and checks every date; ends the run at the first
// failure, before any chart output.
void checkdriver();
// The chart lines checkdriver found.
size_t driverlines();
// The next checked records in file order, at most `max`, their cities set;
// 0 after the last.
size_t nextrecords(DriverRecord* records, size_t max);

// The per-line computation: from the record's city, date and zone field to
// the day's events. Each thread that charts lines has one of these; `wanted`
// names the events the chart prints (the others are -1).
struct LineComputation {
  SunComputation sun;
  SunEventMask wanted = kAllSunEvents;
  LineValues values;
  const SunEvents& events() const { return sun.events; }
};
void lineevents(const DriverRecord& record, LineComputation& computation);

// Places and dates given on the command line take the driver file's place:
// `next` fills the next record (its city set) and returns false after the
// last; `count` records in all. A record whose city is kGivenPlaceBase + n
// is of places[n], a place not in CITIES.DAT. Called on the thread that
// reads records.
constexpr uint16_t kGivenPlaceBase = 0x8000;
using RecordSource = bool (*)(DriverRecord& record);
void usegivenrecords(RecordSource next, size_t count, std::vector<Place> places);
// The Place of a city of the table (its clock as a line without a zone code
// takes it), worked out on first use; call it before lines are computed on
// several threads, which then only read it.
const Place& cityplace(uint16_t cityIndex);
// Ends the run with a message naming the city (as `shown`), its zone and
// the zone file when the city's zone key names a zone that the installed
// zoneinfo cannot give (a damaged or missing file): its times would quietly
// follow the classic rule, an hour off for part of the year.
void checkcityzone(uint16_t cityIndex, std::string_view shown);
// lineValues and the library's sunEvents for one record.
void lineevents(const DriverRecord& record);

#pragma once
// The driver file: one chart line per line, each naming a city (columns
// 1-24; five blanks in columns 1-5 mean the city of the line before), a date
// (columns 27-36, ten characters in the configured date mode with a
// four-digit year) and optionally a zone code (columns 38-40, present when
// column 39 is printable) that replaces the city's own.

#include <cstdint>
#include <vector>

#include "solar/calendar.h"

constexpr int kDriverTextWidth = 41;

struct DriverRecord {
  char text[kDriverTextWidth];  // columns 1-41 as read; NUL past the line's end
  uint16_t cityIndex;           // into chartCities, set by checkdriver
};

struct DriverTable {
  std::vector<DriverRecord> records;  // allocated once for the counted lines
};

extern DriverTable driverTable;

// What lineevents leaves for the chart line; overwritten for every line.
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
};
extern LineValues lineValues;

// A place given on the command line rather than by CITIES.DAT computes its
// own records: the hook fills lineValues and sunEvents and returns true, or
// returns false for a record of the city table.
using PlaceEventsHook = bool (*)(const DriverRecord& record);
void setplaceeventshook(PlaceEventsHook hook);

// Reads the whole driver file into driverTable; ends the run when it cannot
// be opened or the table cannot be allocated.
void readdriver(const char* name);
// Finds every record's city and checks every date; ends the run at the first
// failure, before any chart output.
void checkdriver();
// lineValues and sunEvents for one record.
void lineevents(const DriverRecord& record);
// The offset in minutes, east positive, of the zone `code`; when the code is
// not in TIMEZONE.DAT it becomes "???" and the nominal zone of the longitude
// (minutes, west positive) is used.
int16_t zoneoffset(char* code, int16_t longitudeMinutes);

#pragma once
// The driver file: one chart line per line, each naming a city (columns
// 1-24; five blanks in columns 1-5 mean the city of the line before), a date
// (columns 27-36, ten characters in the configured date mode with a
// four-digit year) and optionally a zone code (columns 38-40, present when
// column 39 is printable) that replaces the city's own.
//
// The driver is read twice and never held whole: checkdriver reads it all
// and checks every line before any chart output, its byte ranges on several
// threads (driverchunks.h); the chart then reads it again, by byte ranges
// (chartcores.h) or a batch of records at a time (nextrecords). A driver
// file is simply read again; the bytes of a driver that cannot be (a pipe,
// standard input given as "-", a device) are kept in a DriverSpool between
// the two.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dawntab/input/driverbytes.h"
#include "dawntab/input/driverrecord.h"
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
// The driver as readdriver opened it, for the check (driverchunks.h): its
// descriptor, and whether it can be read again from its start.
struct OpenedDriver {
  int fd;
  bool rereadable;
};
OpenedDriver openeddriver();
// After the check: the bytes the chart reads (the file, or the spool of a
// driver that cannot be read twice) and the count of chart lines.
void usecheckeddriver(const DriverBytes& bytes, size_t counted);
// The bytes of the checked driver.
DriverBytes driverbytes();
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
// The events at `place` on computation.values.lineDate, set beforehand; the
// rest of the line's values from them.
void placeevents(const Place& place, LineComputation& computation);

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

// The rules of the driver's lines, for the readers of its byte ranges.
// A line read as a piece of at most kChartTextMax bytes is a chart line
// unless it is empty, a comment ('*') or begins with a byte that is not
// printable ASCII.
bool ischartline(const char* line, int length);
// Columns 1-5 are blanks: the city of the line before.
bool blankcity(const char* text);
// Column 39 holds a printable character: columns 38-40 are a zone code that
// replaces the city's clock.
bool zonegiven(const DriverRecord& record);
// Columns 1-41 of a line into a record, NUL past the line's end.
void fillrecord(DriverRecord& record, const char* line, int length);
bool recorddateok(const DriverRecord& record);
// The messages of the two failures of the check, byte for byte.
std::string citynotfound(const DriverRecord& record);
std::string invaliddate(const DriverRecord& record);
// The message checkcityzone ends the run with for the record's city, or
// empty when its zone is sound (any thread may ask).
std::string cityzoneproblem(const DriverRecord& record);
// The city of a name as the driver writes it (columns 1-24, any case), its
// values made ready for lineevents; -1 when it is not in the table. Any
// thread may ask.
int lookupcity(const char* name);

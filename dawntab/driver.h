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

#include "solar/calendar.h"
#include "solar/sunevents.h"

constexpr int kDriverTextWidth = 41;

struct DriverRecord {
  char text[kDriverTextWidth];  // columns 1-41 as read; NUL past the line's end
  uint16_t cityIndex;           // into chartCities
};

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
};
// The values of the interface without a computation of its own.
extern LineValues lineValues;

// Opens the driver file `name` ("-": standard input); ends the run when it
// cannot be opened.
void readdriver(const char* name);
// Finds every line's city and checks every date, on `jobs` threads; ends the
// run at the first failure in file order, before any chart output.
void checkdriver(int jobs = 1);
// The bytes of the checked driver (a file, or the spool of a pipe).
struct DriverBytes;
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

// Places and dates given on the command line take the driver file's place:
// `next` fills the next record (its city set) and returns false after the
// last; `count` records in all. Called on the thread that reads records.
using RecordSource = bool (*)(DriverRecord& record);
void usegivenrecords(RecordSource next, size_t count);
// Works out what lineevents needs of a city of the table before lines are
// computed (on several threads, which only read it).
void preparecity(uint16_t cityIndex);

// A place given on the command line rather than by CITIES.DAT computes its
// own records: the hook fills computation.values and its events and returns
// true, or returns false for a record of the city table. It may run on
// several threads at once.
using PlaceEventsHook = bool (*)(const DriverRecord& record, LineComputation& computation);
void setplaceeventshook(PlaceEventsHook hook);
// lineValues and the library's sunEvents for one record.
void lineevents(const DriverRecord& record);

// The rules of the driver's lines, for the readers of its byte ranges.
// A line read as a piece of at most kChartTextMax bytes is a chart line
// unless it is empty, a comment ('*') or begins with a byte that is not
// printable ASCII.
bool ischartline(const char* line, int length);
// Columns 1-5 are blanks: the city of the line before.
bool blankcity(const char* text);
// Columns 1-41 of a line into a record, NUL past the line's end.
void fillrecord(DriverRecord& record, const char* line, int length);
bool recorddateok(const DriverRecord& record);
// The messages of the two failures of the check, byte for byte.
std::string citynotfound(const DriverRecord& record);
std::string invaliddate(const DriverRecord& record);
// The city of a name as the driver writes it (columns 1-24, any case), its
// values made ready for lineevents; -1 when it is not in the table. Any
// thread may ask.
int lookupcity(const char* name);

// The offset in minutes, east positive, of the zone `code`; when the code is
// not in TIMEZONE.DAT it becomes "???" and the nominal zone of the longitude
// (minutes, west positive) is used.
int16_t zoneoffset(char* code, int16_t longitudeMinutes);

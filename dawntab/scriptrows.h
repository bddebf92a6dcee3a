#pragma once
// The rows of the outputs for scripts (--csv, --json, --ics): the same
// computation as a chart line, one row for each record of driverTable, with
// ISO 8601 dates and local times whatever DAWNTAB.CFG says.

#include <cstdint>
#include <memory>
#include <string>

#include "dawntab/cli.h"
#include "dawntab/isodate.h"
#include "dawntab/moonfields.h"
#include "solar/sundetails.h"
#include "solar/sunevents.h"

struct ScriptRow {
  std::string city;         // the line's name, or the city before for a blank name
  CivilDate date;           // the calendar date computed (30 February is in March)
  int16_t latitude = 0;     // minutes, north positive
  int16_t longitude = 0;    // minutes, WEST positive
  int16_t zoneMinutes = 0;  // east positive, daylight-saving hour included
  std::string zone;         // the zone code as the chart shows it
  SunEvents events;
  SunDetails details;
  std::optional<LineMoon> moon;  // with --moon
};

// A time of the row's day, "YYYY-MM-DDTHH:MM:SS+HH:MM"; empty for -1.
std::string isolocaltime(const ScriptRow& row, int32_t seconds);
// Degrees, east positive for a longitude, as the writers print them.
double latitudedegrees(const ScriptRow& row);
double longitudedegrees(const ScriptRow& row);

// With --moon the rows end in the moon's values (its columns even in a row
// without them, as the CSV header is).
struct ScriptColumns {
  bool moon = false;
};
extern ScriptColumns scriptColumns;

// The named values of a row in the order of the CSV columns and JSON keys.
// Times and angles are empty when they do not exist; `number` marks a value
// that JSON writes bare.
struct ScriptValue {
  const char* name;
  std::string text;
  bool number;
};
std::vector<ScriptValue> scriptvalues(const ScriptRow& row);

class RowWriter {
 public:
  virtual ~RowWriter() = default;
  virtual void begin() {}
  virtual void row(const ScriptRow& row) = 0;
  virtual void end() {}
};

std::unique_ptr<RowWriter> makecsvwriter();
std::unique_ptr<RowWriter> makejsonwriter();
std::unique_ptr<RowWriter> makeicswriter();

// Computes every record of driverTable and writes it in `form` to standard
// output; ends the run with exit code 1 if the output cannot be written.
void writescript(OutputForm form, SunMethod method, bool moon = false);

#pragma once
// The rows of the outputs for scripts (--csv, --json, --ics): the same
// computation as a chart line, one row for each record of driverTable, with
// ISO 8601 dates and local times whatever DAWNTAB.CFG says.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dawntab/chart/moonfields.h"
#include "dawntab/cli/cli.h"
#include "dawntab/isodate.h"
#include "solar/sunangles.h"
#include "solar/sundetails.h"
#include "solar/sunevents.h"

struct ScriptRow {
  std::string city;         // the name as the database spells it (scripttext), or the --at text
  CivilDate date;           // the calendar date computed (30 February is in March)
  int16_t latitude = 0;     // minutes, north positive
  int16_t longitude = 0;    // minutes, WEST positive
  int16_t zoneMinutes = 0;  // east positive, daylight-saving hour included
  std::string zone;         // the tz database's abbreviation, else the chart's zone code
  SunEvents events;
  SunDetails details;
  std::vector<AngleEvents> angles;  // one for each --angle (setscriptangles)
  int64_t transit = 0;              // the sun's transit, seconds from the date's local midnight
  std::optional<LineMoon> moon;     // with --moon
};

// The instant (seconds since 1970, UT) of a time of the row's day as the
// computation writes it (0..86399): a morning time is the one in the 12
// hours before the row's transit, an evening time the one in the 12 hours
// after it, so either may fall on the date before or after. Nothing for -1.
std::optional<int64_t> rowinstant(const ScriptRow& row, int32_t seconds);
// That instant as "YYYY-MM-DDTHH:MM:SS+HH:MM" by the row's offset; empty for
// -1, and for an instant whose date lies outside the years 1 to 9999.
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
  std::string_view text;
  bool number;
  bool plain = true;  // the program's own digits, signs and letters: nothing to quote or escape
};
// Those values, their texts in one buffer kept from row to row (no text of
// its own for each value): each fill replaces the ones before. With a
// `separator` the buffer holds it between each two values (outside their
// texts), so that a row of plain values is the buffer as it stands.
class ScriptValues {
 public:
  const std::vector<ScriptValue>& fill(const ScriptRow& row, char separator = 0);
  // The buffer: the values' texts, with the separator of the last fill.
  std::string& text() { return text_; }

 private:
  std::string text_;
  std::vector<size_t> starts_;  // where each value's text begins in text_
  std::vector<ScriptValue> values_;
};

// The altitudes of --angle: each row gets their crossings, and two values
// at the end, angle_DEG_morning and angle_DEG_evening (DEG as typed).
void setscriptangles(const std::vector<AngleRequest>& angles);
const std::vector<AngleRequest>& scriptangles();

class RowWriter {
 public:
  virtual ~RowWriter() = default;
  virtual void begin() {}
  virtual void row(const ScriptRow& row) = 0;
  virtual void end() {}
};

// One CSV cell and one JSON string as the writers write them.
std::string csvfield(const std::string& value);
std::string jsonfield(const std::string& value);

std::unique_ptr<RowWriter> makecsvwriter();
std::unique_ptr<RowWriter> makejsonwriter();
std::unique_ptr<RowWriter> makeicswriter();

// Computes every record of driverTable and writes it in `form` to standard
// output; ends the run with exit code 1 if the output cannot be written.
void writescript(OutputForm form, SunMethod method, bool moon = false);

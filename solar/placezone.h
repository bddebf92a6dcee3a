#pragma once
// Place rules: which offset from Greenwich is in force for a place on a local
// date, and whether that is daylight-saving time, from the tz database that
// the system ships (its zoneinfo directory: $TZDIR when set, else
// /usr/share/zoneinfo).
//
// A city has place rules when its zone key names, in TZNAMES.DAT, a zone of
// the installed zoneinfo. For such a city every time of a date is local clock
// time by the offset in force at 12:00 local clock time on that date; when
// 12:00 falls into a gap or an overlap of the clocks, the offset in force
// before the change counts. Daylight saving is in force when the tz database
// marks that instant as daylight time and its offset is greater than that of
// the standard time next to it (so the negative daylight saving of Dublin's
// winter or Morocco's Ramadan hour is not daylight time).
//
// Zones are loaded once each, at their first use; the rules of a zone are
// worked out once per year (eight years at a time) and kept. The process time
// zone is never touched.

#include <cstdint>
#include <memory>
#include <string>

#include "solar/calendar.h"
#include "solar/tznames.h"

struct PlaceTime {
  std::int16_t offsetMinutes;  // east of Greenwich, rounded to the minute
  bool daylight;               // daylight-saving time in force
};

class PlaceZones {
 public:
  PlaceZones();
  ~PlaceZones();
  PlaceZones(PlaceZones&&) noexcept;
  PlaceZones& operator=(PlaceZones&&) noexcept;

  // Reads programDir + "TZNAMES.DAT" (readzonenames); without that file no
  // key has place rules. Forgets what was loaded before.
  void load(const char* programDir);
  // Takes the names given (tests, fuzzing). Forgets what was loaded before.
  void usenames(ZoneNameTable names);
  // True when TZNAMES.DAT gave at least one name.
  bool hasnames() const;

  // The place rules of a zone key: a handle (>= 0) for placetime, or -1 when
  // the key is not in TZNAMES.DAT or its name is not a zone of the installed
  // zoneinfo (the city then keeps the classic rule).
  int rulesfor(int key);
  // The place rules of a zone named outright (a place not in CITIES.DAT):
  // a handle as rulesfor gives, or -1 when `name` is not a zone of the
  // installed zoneinfo. Not while other threads call placetime.
  int rulesforzone(const std::string& name);

  // The offset and daylight saving at 12:00 local clock time of `date`
  // (day of the year as dayofyear counts it, so 30 February is 2 March in a
  // common year). `rules` is a handle from rulesfor. Several threads may ask
  // at once, also while others call rulesfor.
  PlaceTime placetime(int rules, const DateParts& date) const;
  // The instant (seconds since 1970-01-01T00:00:00Z) of a local clock time,
  // `seconds` after the midnight that starts `date`, by the offset in force
  // at that time (not the one at noon). A time the clocks skip is read by
  // the offset before the change, which makes it the later of its two
  // readings (02:30 in a gap from 02:00 to 03:00 is 03:30 after it); a time
  // they show twice is its first occurrence, the earlier reading.
  std::int64_t localinstant(int rules, const DateParts& date, std::int32_t seconds) const;
  // The tz database's abbreviation of the time in force at that same instant
  // ("MDT", "CET", "+03"), for a place that has no zone code of its own.
  std::string abbreviation(int rules, const DateParts& date) const;

  // Why a key that TZNAMES.DAT names a zone for has no place rules although
  // the zoneinfo is installed (zoneinfomissing is false): the zone's name and
  // the file that should hold its rules, which is missing, damaged or holds
  // none. Empty for a key that has rules, that TZNAMES.DAT lacks, or that
  // rulesfor has not been asked about. The caller says so: the city keeps
  // the classic rule, an hour off for part of the year.
  struct ZoneProblem {
    std::string zone;
    std::string file;
    bool any() const { return !zone.empty(); }
  };
  ZoneProblem zoneproblem(int key) const;

  // True when there are names to look up but no zoneinfo to look them up in
  // (the zoneinfo directory lacks Etc/UTC): the tzdata package is missing.
  bool zoneinfomissing() const;

 private:
  int handlefor(const std::string& name);  // loads the zone at its first use
  struct State;
  std::unique_ptr<State> state_;
};

// The zoneinfo directory: $TZDIR when set and not empty, else
// /usr/share/zoneinfo.
const char* zoneinfodir();

// Whether `name` is a zone of the installed zoneinfo: a safe name
// (zonenamesafe) of a regular file there that holds zone rules.
bool zoneinstalled(const std::string& name);

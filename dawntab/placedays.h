#pragma once
// The days of the one place of the command line (--svg, --next, --wait),
// computed as the chart computes its lines: the same records, zone rules and
// method, so a time here is the time a chart line of that date shows.

#include <cstdint>
#include <map>
#include <string>

#include "dawntab/cli.h"
#include "solar/yearpicture.h"

class PlaceDays {
 public:
  // `line` has one place; its city must be in CITIES.DAT (else the run ends
  // with a usage error).
  explicit PlaceDays(const CommandLine& line);

  // The day's events and clock. Dates are computed in blocks as they are
  // asked for.
  DaySky day(const DateParts& date);
  DaySkySource source() {
    return [this](const DateParts& date) { return day(date); };
  }

  // The instant of a local clock time of the place: for a place with zone
  // rules by the offset in force at that time (PlaceZones::localinstant),
  // else by the clock of its date.
  int64_t instantof(const LocalClock& clock);

  int16_t latitude() const { return latitude_; }    // minutes, north positive
  int16_t longitude() const { return longitude_; }  // minutes, WEST positive
  // The zone as the title of a picture names it.
  const std::string& zonename() const { return zoneName_; }

 private:
  void compute(int64_t firstDay, int64_t lastDay);

  CommandLine line_;
  std::map<int64_t, DaySky> days_;
  int16_t latitude_ = 0;
  int16_t longitude_ = 0;
  std::string zoneName_;
  int rules_ = -1;  // the place rules of its lines, or -1
};

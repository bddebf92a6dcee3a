#pragma once
// The days of the one place of the command line (--svg, --next, --wait),
// computed as the chart computes its lines: the same Place (clock rule) and
// method, so a time here is the time a chart line of that date shows.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "dawntab/cli/cli.h"
#include "solar/place.h"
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

  // Minutes, north positive and WEST positive; known once a day was asked for.
  int16_t latitude() const { return place_ ? place_->latitudeMinutes : int16_t{0}; }
  int16_t longitude() const { return place_ ? place_->longitudeMinutes : int16_t{0}; }
  // The zone as the title of a picture names it.
  const std::string& zonename() const { return zoneName_; }

 private:
  void compute(int64_t firstDay, int64_t lastDay);

  GivenPlace given_;
  std::optional<Place> place_;  // looked up at the first day asked for
  std::map<int64_t, DaySky> days_;
  std::string zoneName_;
};

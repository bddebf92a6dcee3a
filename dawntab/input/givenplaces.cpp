#include "dawntab/input/givenplaces.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dawntab/cli/argumenterror.h"
#include "dawntab/failure.h"
#include "dawntab/input/driver.h"
#include "dawntab/input/givenline.h"
#include "dawntab/input/zonelookup.h"
#include "dawntab/scripts/scripttext.h"
#include "dawntab/setup/databases.h"
#include "dawntab/setup/settings.h"
#include "dawntab/showntext.h"
#include "solar/calendar.h"
#include "solar/place.h"

namespace {

// A given place as its lines use it: its Place and its name as a driver
// line's columns 1-24 would hold it.
struct GivenLinePlace {
  Place place;
  char name[kCityNameWidth];
};

// The places and dates of the run, and the lines handed out so far. The
// zones of the --at places are loaded before the chart starts; the threads
// that compute lines then only ask them.
struct GivenRun {
  bool used = false;
  std::vector<GivenLinePlace> places;
  int64_t first = 0;
  int every = 1;
  size_t perPlace = 0;
  size_t made = 0;
};
GivenRun givenRun;

int cityof(const GivenPlace& place) {
  char name[kCityNameWidth];
  std::memset(name, ' ', sizeof name);
  std::memcpy(name, place.text.data(), place.text.size());
  int city = findcity(chartCities, name);
  if (city < 0)
    argumenterror("--city: '" + messagetext(place.text) + "' is not in CITIES.DAT" +
                  (chartOwnPlaces.empty() ? "" : " or " + messagetext(chartOwnPlaces)));
  return city;
}

// An --at place: by its --zone's rules, else the nominal zone.
Place atplace(const GivenPlace& place) {
  if (place.zoneName.empty()) return nominalplace(place.latitude, place.longitude);
  int zone = namedzone(place.zoneName);
  // The command line found the zone; it can only be gone since if the
  // zoneinfo changed under the run.
  if (zone < 0)
    argumenterror("--zone: '" + messagetext(place.zoneName) +
                  "' is not a zone of the time-zone database");
  return rulesplace(place.latitude, place.longitude, chartPlaceZones, zone, nullptr);
}

}  // namespace

Place givenplace(const GivenPlace& place) {
  if (place.fromDatabase) {
    const auto city = static_cast<uint16_t>(cityof(place));
    checkcityzone(city, place.text);
    return cityplace(city);
  }
  return atplace(place);
}

void buildgivenlines(const CommandLine& line) {
  GivenRun& run = givenRun;
  run = GivenRun{};
  run.used = true;
  run.first = daysfromcivil(line.from);
  run.every = line.every;
  run.perPlace = static_cast<size_t>((daysfromcivil(line.to) - run.first) / line.every + 1);
  for (const GivenPlace& place : line.places) {
    GivenLinePlace& given = run.places.emplace_back();
    std::memset(given.name, ' ', sizeof given.name);
    if (place.fromDatabase) {
      // The name as the database spells it, whatever letter case was typed.
      const auto city = static_cast<uint16_t>(cityof(place));
      given.place = cityplace(city);
      checkcityzone(city, place.text);
      std::memcpy(given.name, chartCities.readname(city), kCityNameWidth);
      continue;
    }
    given.place = atplace(place);
    std::memcpy(given.name, place.text.data(), std::min<size_t>(place.text.size(), kCityNameWidth));
  }
}

bool givenlinesused() { return givenRun.used; }

size_t givenlinecount() { return givenRun.perPlace * givenRun.places.size(); }

size_t nextgivenlines(GivenLine* lines, size_t max) {
  GivenRun& run = givenRun;
  size_t n = 0;
  for (; n < max && run.made < givenlinecount(); ++n, ++run.made) {
    const int64_t day = run.first + static_cast<int64_t>(run.made % run.perPlace) * run.every;
    lines[n] =
        GivenLine{static_cast<uint32_t>(run.made / run.perPlace), dateparts(civilfromdays(day))};
  }
  return n;
}

const char* givenlinename(const GivenLine& line) { return givenRun.places[line.place].name; }

void lineevents(const GivenLine& line, LineComputation& computation) {
  computation.values.lineDate = line.date;
  placeevents(givenRun.places[line.place].place, computation);
}

std::string givenplacename(const GivenPlace& place) {
  if (!place.fromDatabase) return scripttext(place.text);
  char name[kCityNameWidth];
  std::memset(name, ' ', sizeof name);
  std::memcpy(name, place.text.data(), std::min<size_t>(place.text.size(), kCityNameWidth));
  int city = findcity(chartCities, name);
  if (city < 0) return scripttext(place.text);
  return scriptfield(chartCities.readname(city), kCityNameWidth);
}

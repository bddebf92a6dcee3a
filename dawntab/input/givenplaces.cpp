#include "dawntab/input/givenplaces.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dawntab/cli/argumenterror.h"
#include "dawntab/failure.h"
#include "dawntab/input/driver.h"
#include "dawntab/input/zonelookup.h"
#include "dawntab/scripts/scripttext.h"
#include "dawntab/setup/databases.h"
#include "dawntab/setup/settings.h"
#include "dawntab/showntext.h"
#include "solar/calendar.h"
#include "solar/place.h"

namespace {

// The places and dates of the run, and the records made so far. The zones of
// the --at places are loaded before the chart starts; the threads that
// compute lines then only ask them.
struct GivenRun {
  std::vector<GivenPlace> places;
  std::vector<uint16_t> cities;  // the record's city for each place
  int64_t first = 0;
  int every = 1;
  size_t perPlace = 0;
  size_t made = 0;
};
GivenRun givenRun;

// A --city's record carries the name as the database spells it, whatever
// letter case was typed; an --at place's its text as typed.
DriverRecord recordfor(const GivenPlace& place, const CivilDate& date, uint16_t city) {
  DriverRecord record;
  std::memset(record.text, 0, sizeof record.text);
  std::memset(record.text, ' ', 26);
  if (place.fromDatabase)
    std::memcpy(record.text, chartCities.readname(city), kCityNameWidth);
  else
    std::memcpy(record.text, place.text.data(),
                std::min<size_t>(place.text.size(), kCityNameWidth));
  char text[16];
  std::memcpy(record.text + 26, dateformatinto(text, dateparts(date), 2), 10);
  record.cityIndex = city;
  return record;
}

bool nextgiven(DriverRecord& record) {
  GivenRun& run = givenRun;
  if (run.made >= run.perPlace * run.places.size()) return false;
  size_t place = run.made / run.perPlace;
  int64_t day = run.first + static_cast<int64_t>(run.made % run.perPlace) * run.every;
  record = recordfor(run.places[place], civilfromdays(day), run.cities[place]);
  ++run.made;
  return true;
}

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

void buildgivenrecords(const CommandLine& line) {
  GivenRun& run = givenRun;
  run = GivenRun{};
  run.places = line.places;
  run.first = daysfromcivil(line.from);
  run.every = line.every;
  run.perPlace = static_cast<size_t>((daysfromcivil(line.to) - run.first) / line.every + 1);
  std::vector<Place> atPlaces;
  for (const GivenPlace& place : line.places) {
    if (place.fromDatabase) {
      int city = cityof(place);
      cityplace(static_cast<uint16_t>(city));
      checkcityzone(static_cast<uint16_t>(city), place.text);
      run.cities.push_back(static_cast<uint16_t>(city));
      continue;
    }
    run.cities.push_back(static_cast<uint16_t>(kGivenPlaceBase + atPlaces.size()));
    atPlaces.push_back(atplace(place));
  }
  usegivenrecords(nextgiven, run.perPlace * run.places.size(), std::move(atPlaces));
}

bool isgivenplace(uint16_t cityIndex) { return cityIndex >= kGivenPlaceBase; }

std::string givenplacename(const GivenPlace& place) {
  if (!place.fromDatabase) return scripttext(place.text);
  char name[kCityNameWidth];
  std::memset(name, ' ', sizeof name);
  std::memcpy(name, place.text.data(), std::min<size_t>(place.text.size(), kCityNameWidth));
  int city = findcity(chartCities, name);
  if (city < 0) return scripttext(place.text);
  return scriptfield(chartCities.readname(city), kCityNameWidth);
}

#include "dawntab/givenplaces.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dawntab/databases.h"
#include "dawntab/driver.h"
#include "dawntab/failure.h"
#include "dawntab/scripttext.h"
#include "dawntab/settings.h"
#include "dawntab/zonelookup.h"
#include "solar/calendar.h"
#include "solar/method.h"
#include "solar/sunevents.h"

namespace {

// Records of --at places carry this plus the place's number as their city.
constexpr uint16_t kGivenPlaceBase = 0x8000;

// The places and dates of the run, and the records made so far. The zones of
// the --at places are loaded before the chart starts; the threads that
// compute lines then only ask them.
struct GivenRun {
  std::vector<GivenPlace> places;
  std::vector<uint16_t> cities;  // the record's city for each place
  std::vector<GivenPlace> atPlaces;
  std::vector<int> atZones;  // per --at place: its zone (namedzone), -1 for the nominal zone
  int64_t first = 0;
  int every = 1;
  size_t perPlace = 0;
  size_t made = 0;
};
GivenRun givenRun;

bool atplaceevents(const DriverRecord& record, LineComputation& computation) {
  if (record.cityIndex < kGivenPlaceBase) return false;
  size_t number = record.cityIndex - kGivenPlaceBase;
  const GivenPlace& place = givenRun.atPlaces[number];
  LineValues& values = computation.values;
  values.lineDate = dateparse(record.text + 26, 2);
  ZoneAt zone;
  int rules = givenRun.atZones[number];
  if (rules >= 0) {
    zone = zoneat(rules, values.lineDate);
  } else {
    zone.minutes = static_cast<int16_t>(nominalzoneminutes(place.longitude));
  }
  std::memcpy(values.lineZoneCode, zone.code, 3);
  values.lineLatitude = place.latitude;
  values.lineLongitude = place.longitude;
  values.lineZoneMinutes = zone.minutes;
  values.lineDaylight = zone.daylight;
  values.linePlaceRules = rules;
  suneventsby(chartSettings.method, computation.sun, values.lineDate, place.latitude,
              place.longitude, zone.minutes, computation.wanted, chartSettings.horizonDip);
  return true;
}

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

}  // namespace

void buildgivenrecords(const CommandLine& line) {
  GivenRun& run = givenRun;
  run = GivenRun{};
  run.places = line.places;
  run.first = daysfromcivil(line.from);
  run.every = line.every;
  run.perPlace = static_cast<size_t>((daysfromcivil(line.to) - run.first) / line.every + 1);
  for (const GivenPlace& place : line.places) {
    if (place.fromDatabase) {
      char name[kCityNameWidth];
      std::memset(name, ' ', sizeof name);
      std::memcpy(name, place.text.data(), place.text.size());
      int city = findcity(chartCities, name);
      if (city < 0) argumenterror("--city: '" + messagetext(place.text) + "' is not in CITIES.DAT");
      preparecity(static_cast<uint16_t>(city));
      run.cities.push_back(static_cast<uint16_t>(city));
      continue;
    }
    run.cities.push_back(static_cast<uint16_t>(kGivenPlaceBase + run.atPlaces.size()));
    run.atPlaces.push_back(place);
    int zone = -1;
    if (!place.zoneName.empty()) {
      zone = namedzone(place.zoneName);
      // The command line found the zone; it can only be gone since if the
      // zoneinfo changed under the run.
      if (zone < 0)
        argumenterror("--zone: '" + messagetext(place.zoneName) +
                      "' is not a zone of the time-zone database");
    }
    run.atZones.push_back(zone);
  }
  setplaceeventshook(atplaceevents);
  usegivenrecords(nextgiven, run.perPlace * run.places.size());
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

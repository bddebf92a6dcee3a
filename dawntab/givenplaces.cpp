#include "dawntab/givenplaces.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dawntab/databases.h"
#include "dawntab/driver.h"
#include "dawntab/failure.h"
#include "dawntab/zonelookup.h"
#include "solar/calendar.h"
#include "solar/sunevents.h"

namespace {

// Records of --at places carry this plus the place's number as their city.
constexpr uint16_t kGivenPlaceBase = 0x8000;

std::vector<GivenPlace> atPlaces;

// The nominal zone of a longitude (minutes, west positive), as a zone code
// missing from TIMEZONE.DAT gets it.
int16_t nominalzone(int16_t longitudeMinutes) {
  int hours = static_cast<int>((std::abs(longitudeMinutes) / 60.0 + 7.5) / 15.0);
  return static_cast<int16_t>(longitudeMinutes > 0 ? -hours * 60 : hours * 60);
}

bool atplaceevents(const DriverRecord& record) {
  if (record.cityIndex < kGivenPlaceBase) return false;
  const GivenPlace& place = atPlaces[record.cityIndex - kGivenPlaceBase];
  lineValues.lineDate = dateparse(record.text + 26, 2);
  int16_t zone;
  if (place.zoneName.empty()) {
    zone = nominalzone(place.longitude);
    std::memcpy(lineValues.lineZoneCode, "???", 3);
  } else {
    ZoneAt at = zoneat(place.zoneName, civilof(lineValues.lineDate));
    zone = at.minutes;
    std::memcpy(lineValues.lineZoneCode, at.code, 3);
  }
  lineValues.lineLatitude = place.latitude;
  lineValues.lineLongitude = place.longitude;
  lineValues.lineZoneMinutes = zone;
  sunevents(lineValues.lineDate, place.latitude, place.longitude, zone);
  return true;
}

DriverRecord recordfor(const std::string& name, const CivilDate& date, uint16_t city) {
  DriverRecord record;
  std::memset(record.text, 0, sizeof record.text);
  std::memset(record.text, ' ', 26);
  std::memcpy(record.text, name.data(), std::min<size_t>(name.size(), kCityNameWidth));
  std::memcpy(record.text + 26, dateformat(dateparts(date), 2), 10);
  record.cityIndex = city;
  return record;
}

}  // namespace

void buildgivenrecords(const CommandLine& line) {
  std::vector<uint16_t> cities;
  for (const GivenPlace& place : line.places) {
    if (place.fromDatabase) {
      char name[kCityNameWidth];
      std::memset(name, ' ', sizeof name);
      std::memcpy(name, place.text.data(), place.text.size());
      int city = findcity(chartCities, name);
      if (city < 0) argumenterror("--city: '" + messagetext(place.text) + "' is not in CITIES.DAT");
      cities.push_back(static_cast<uint16_t>(city));
    } else {
      cities.push_back(static_cast<uint16_t>(kGivenPlaceBase + atPlaces.size()));
      atPlaces.push_back(place);
    }
  }
  setplaceeventshook(atplaceevents);

  int64_t first = daysfromcivil(line.from);
  int64_t last = daysfromcivil(line.to);
  driverTable.records.clear();
  driverTable.records.reserve(static_cast<size_t>((last - first) / line.every + 1) * line.places.size());
  for (size_t i = 0; i < line.places.size(); ++i) {
    for (int64_t day = first; day <= last; day += line.every)
      driverTable.records.push_back(recordfor(line.places[i].text, civilfromdays(day), cities[i]));
  }
}

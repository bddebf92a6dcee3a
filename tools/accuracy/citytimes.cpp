// Prints, for the bundled cities on every seventh day of 1993, 2026 and 2040,
// the sunrise and sunset the programs show by the city's zone rules and by
// the classic rule, and the tz database's offsets around that day, for the
// end-to-end comparison of clock times (offset and computation together):
//   citytimes DATA_DIR
// One line a city-day:
//   year month day lat lon(west+) placeZone classicZone rise set classicRise
//   classicSet offset0 changeAt1 offset1 changeAt2 offset2
// Times in seconds after local midnight (-1: no event), zones in minutes,
// offsets in seconds east, changeAt in seconds of Unix time (0: no change):
// offset0 is in force from 12 hours before the day's midnight (by the place
// zone) until changeAt1, and so on, to 36 hours after it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cctz/civil_time.h"
#include "cctz/time_zone.h"
#include "dawntab/setup/dbfiles.h"
#include "solar/calendar.h"
#include "solar/citydb.h"
#include "solar/placezone.h"
#include "solar/sunevents.h"
#include "solar/tznames.h"

namespace {

const int kYears[] = {1993, 2026, 2040};
const int kDayStep = 7;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: citytimes DATA_DIR\n");
    return 2;
  }
  std::string dir = std::string(argv[1]) + "/";
  NoProgress progress;
  CityLoad cityLoad = loadcitydb(dir.c_str(), nullptr, kChartFiles, progress);
  ZoneLoad zoneLoad = loadzonedb(dir.c_str(), kChartFiles);
  if (!cityLoad.ok() || !zoneLoad.ok()) {
    std::fprintf(stderr, "citytimes: cannot load %s\n",
                 (cityLoad.ok() ? zoneLoad.failure : cityLoad.failure).path.c_str());
    return 1;
  }
  const CityTable& cities = cityLoad.cities;
  const ZoneTable& zones = zoneLoad.zones;
  ZoneNameTable names;
  readzonenames((dir + "TZNAMES.DAT").c_str(), names);
  PlaceZones place;
  place.usenames(names);

  std::printf(
      "# year month day lat lon placeZone classicZone rise set classicRise classicSet "
      "offset0 changeAt1 offset1 changeAt2 offset2\n");
  for (int c = 0; c < cities.count; ++c) {
    const CityCoords& city = cities.coords[c];
    int key = cityzonekey(city);
    int rules = place.rulesfor(key);
    const std::string* name = names.find(key);
    cctz::time_zone tz;
    if (rules < 0 || name == nullptr || !cctz::load_time_zone(*name, &tz)) {
      std::fprintf(stderr, "citytimes: city %d has no zone rules\n", c);
      return 1;
    }
    int16_t lat = latitudeminutes(city);
    int16_t lon = longitudeminutes(city);
    int found = findzone(zones, city.cityZone);
    int16_t standard = found >= 0 ? zoneminutes(zones.records[found]) : 0;
    for (int year : kYears) {
      cctz::civil_day first(year, 1, 1), end(year + 1, 1, 1);
      for (cctz::civil_day d = first; d < end; d += kDayStep) {
        DateParts date{int8_t(year / 100), int8_t(year % 100), int8_t(d.month()), int8_t(d.day())};
        PlaceTime t = place.placetime(rules, date);
        int16_t classic = int16_t(standard + (city.dstFlag == 'Y' && isdst(date) ? 60 : 0));
        const SunEvents& ours = sunevents(date, lat, lon, t.offsetMinutes);
        int rise = ours[kSunrise], set = ours[kSunset];
        const SunEvents& old = sunevents(date, lat, lon, classic);
        int classicRise = old[kSunrise], classicSet = old[kSunset];

        // The tz database's offsets from 12 h before to 36 h after midnight.
        auto midnight = cctz::convert(cctz::civil_second(d), cctz::utc_time_zone()) -
                        cctz::seconds(t.offsetMinutes * 60);
        auto from = midnight - cctz::seconds(12 * 3600),
             until = midnight + cctz::seconds(36 * 3600);
        long offsets[3] = {tz.lookup(from).offset, 0, 0};
        long changes[3] = {0, 0, 0};
        cctz::time_zone::civil_transition tr;
        auto at = from;
        for (int n = 1; n < 3 && tz.next_transition(at, &tr); ++n) {
          auto change = tz.lookup(tr.to).trans;
          if (change >= until) break;
          changes[n] = long(change.time_since_epoch().count());
          offsets[n] = tz.lookup(change).offset;
          at = change;
        }
        std::printf("%d %d %d %d %d %d %d %d %d %d %d %ld %ld %ld %ld %ld\n", year, d.month(),
                    d.day(), lat, lon, t.offsetMinutes, classic, rise, set, classicRise, classicSet,
                    offsets[0], changes[1], offsets[1], changes[2], offsets[2]);
      }
    }
  }
  return 0;
}

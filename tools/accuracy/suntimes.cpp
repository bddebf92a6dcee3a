// Prints the library's eight event times for the accuracy grid, one line per
// place and date:
//   year month day latitudeMinutes longitudeMinutes(west+) zoneMinutes e0 .. e7
// The zone is the nominal zone of the longitude (whole hours), the same local
// clock time the reference side is given.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "solar/calendar.h"
#include "solar/citydb.h"
#include "solar/place.h"
#include "solar/sunevents.h"

namespace {

const int kYears[] = {1993, 2026};
const int kDayStep = 5;                                          // every fifth day of the year
const int kSouthmost = -60, kNorthmost = 70, kLatitudeStep = 5;  // degrees
// Longitudes in minutes of arc, west positive: Greenwich, and three that lie
// off their zone meridians, as real places do.
const int kLongitudes[] = {0, 97 * 60 + 31, -(37 * 60 + 37), -(151 * 60 + 13)};

}  // namespace

int main() {
  std::printf("# year month day lat lon zone ev0 ev1 ev2 ev3 ev4 ev5 ev6 ev7\n");
  for (int year : kYears) {
    int lastDay = isleapyear(year) ? 366 : 365;
    for (int dayOfYear = 1; dayOfYear <= lastDay; dayOfYear += kDayStep) {
      int month = 0, day = 0;
      monthandday(year, dayOfYear, month, day);
      DateParts date = gregoriandate(year, month, day);
      for (int lat = kSouthmost; lat <= kNorthmost; lat += kLatitudeStep) {
        for (int lon : kLongitudes) {
          int zone = nominalzoneminutes(lon);
          const SunEvents& ev = sunevents(date, int16_t(lat * 60), int16_t(lon), int16_t(zone));
          std::printf("%d %d %d %d %d %d", year, month, day, lat * 60, lon, zone);
          for (int i = 0; i < 8; ++i) std::printf(" %d", int(ev[i]));
          std::printf("\n");
        }
      }
    }
  }
  return 0;
}

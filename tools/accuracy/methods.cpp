// Prints the eight event times of both methods, classic and precise, for the
// grid of the method comparison, one line per place and date:
//   year month day latitudeMinutes longitudeMinutes(west+) zoneMinutes c0 .. c7 p0 .. p7
// The zone is the nominal zone of the longitude (whole hours).
//
//   methods grid FIRST_YEAR LAST_YEAR DAY_STEP SOUTH NORTH LAT_STEP
//       every DAY_STEP-th day counted on from 1 January FIRST_YEAR, latitudes
//       SOUTH..NORTH degrees every LAT_STEP (0 is skipped when LAT_STEP is 0:
//       then the list SOUTH..NORTH is taken as |lat| and both hemispheres)
//   methods polar FIRST_YEAR LAST_YEAR YEAR_STEP
//       every day from April to September (north) and from October to March
//       (south) at 66..72 degrees, for the first and last day of midnight sun
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "solar/calendar.h"
#include "solar/citydb.h"
#include "solar/method.h"
#include "solar/place.h"

namespace {

// Longitudes in minutes of arc, west positive: Greenwich, and five that lie
// off their zone meridians, as real places do.
const int kLongitudes[] = {
    0, 97 * 60 + 31, -(37 * 60 + 37), -(151 * 60 + 13), 122 * 60 + 25, -(77 * 60 + 13)};

int yearLength(int year) { return isleapyear(year) ? 366 : 365; }

void printline(int year, int dayOfYear, int latMinutes, int lon) {
  int month = 0, day = 0;
  monthandday(year, dayOfYear, month, day);
  DateParts date = gregoriandate(year, month, day);
  int zone = nominalzoneminutes(lon);
  std::printf("%d %d %d %d %d %d", year, month, day, latMinutes, lon, zone);
  for (SunMethod method : {SunMethod::kClassic, SunMethod::kPrecise}) {
    SunEvents ev = suneventsby(method, date, int16_t(latMinutes), int16_t(lon), int16_t(zone));
    for (int i = 0; i < 8; ++i) std::printf(" %d", int(ev[i]));
  }
  std::printf("\n");
}

void header() {
  std::printf("# year month day lat lon zone c0 c1 c2 c3 c4 c5 c6 c7 p0 p1 p2 p3 p4 p5 p6 p7\n");
}

int grid(int firstYear, int lastYear, int dayStep, int south, int north, int latStep) {
  std::vector<int> lats;
  if (latStep > 0) {
    for (int lat = south; lat <= north; lat += latStep) lats.push_back(lat);
  } else {
    for (int lat = south; lat <= north; ++lat) {
      lats.push_back(-lat);
      lats.push_back(lat);
    }
  }
  header();
  int year = firstYear, dayOfYear = 1;
  while (year <= lastYear) {
    for (int lat : lats)
      for (int lon : kLongitudes) printline(year, dayOfYear, lat * 60, lon);
    dayOfYear += dayStep;
    while (dayOfYear > yearLength(year)) {
      dayOfYear -= yearLength(year);
      ++year;
    }
  }
  return 0;
}

int polar(int firstYear, int lastYear, int yearStep) {
  header();
  for (int year = firstYear; year <= lastYear; year += yearStep) {
    for (int lat = 66; lat <= 72; ++lat) {
      for (int lon : kLongitudes) {
        // North: April to September; south: October to March of the next
        // year, each day.
        for (int d = 91; d <= 273; ++d) printline(year, d, lat * 60, lon);
        if (year < lastYear || yearStep == 1) {
          for (int d = 274; d <= yearLength(year); ++d) printline(year, d, -lat * 60, lon);
          for (int d = 1; d <= 90; ++d) printline(year + 1, d, -lat * 60, lon);
        }
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 8 && std::strcmp(argv[1], "grid") == 0)
    return grid(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                std::atoi(argv[6]), std::atoi(argv[7]));
  if (argc == 5 && std::strcmp(argv[1], "polar") == 0)
    return polar(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
  std::fprintf(
      stderr,
      "usage: methods grid Y0 Y1 DAYSTEP SOUTH NORTH LATSTEP | methods polar Y0 Y1 YEARSTEP\n");
  return 2;
}

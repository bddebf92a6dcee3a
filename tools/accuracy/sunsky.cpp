// The sun's position and custom-angle events of the library, at random
// instants, places and days, for the comparison with the ephemeris:
//
//   sunsky position N SEED
//       N random instants of 1900-2100 (uniform in time) at random places
//       (uniform over the sphere):  unixSeconds latitude longitudeEast
//       altitude azimuth  (degrees; the apparent altitude of suninsky)
//   sunsky angles N SEED
//       N random place-days of 1900-2100 at latitudes -60..60 (uniform in
//       degrees), each with a random altitude of -18..45 degrees:
//       year month day latitudeMinutes longitudeMinutes(west+) zoneMinutes
//       degrees classicMorning classicEvening preciseMorning preciseEvening
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "solar/calendar.h"
#include "solar/citydb.h"
#include "solar/position.h"
#include "solar/sunangles.h"

namespace {

constexpr double kFirst = -2208988800.0;  // 1900-01-01 00:00 UT
constexpr double kLast = 4133980799.0;    // 2100-12-31 23:59:59 UT

int positions(long count, std::mt19937_64& random) {
  std::uniform_real_distribution<double> instant(kFirst, kLast);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_real_distribution<double> longitude(-180.0, 180.0);
  std::printf("# unix latitude longitude altitude azimuth\n");
  for (long i = 0; i < count; ++i) {
    const double t = std::floor(instant(random));
    const double lat = std::asin(unit(random)) * 180.0 / 3.14159265358979323846;
    const double lon = longitude(random);
    const SunInSky sun = suninsky(lat, lon, t);
    std::printf("%.0f %.6f %.6f %.6f %.6f\n", t, lat, lon, sun.altitude, sun.azimuth);
  }
  return 0;
}

int angles(long count, std::mt19937_64& random) {
  std::uniform_int_distribution<int> year(1900, 2100);
  std::uniform_int_distribution<int> dayOfYear(1, 365);
  std::uniform_int_distribution<int> latitude(-60 * 60, 60 * 60);
  std::uniform_int_distribution<int> longitude(-180 * 60, 180 * 60);
  std::uniform_real_distribution<double> altitude(-18.0, 45.0);
  std::printf("# year month day lat lon zone degrees c_morning c_evening p_morning p_evening\n");
  for (long i = 0; i < count; ++i) {
    const int y = year(random);
    int month = 0, day = 0;
    monthandday(y, dayOfYear(random), month, day);
    const int lat = latitude(random), lon = longitude(random);
    const double degrees = std::round(altitude(random) * 10) / 10;
    const int zone = nominalzoneminutes(lon);
    const DateParts date = gregoriandate(y, month, day);
    std::printf("%d %d %d %d %d %d %.1f", y, month, day, lat, lon, zone, degrees);
    for (SunMethod method : {SunMethod::kClassic, SunMethod::kPrecise}) {
      const AngleEvents e =
          sunangleevents(method, date, int16_t(lat), int16_t(lon), int16_t(zone), {degrees})
              .front();
      std::printf(" %d %d", int(e.morning), int(e.evening));
    }
    std::printf("\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: sunsky position|angles N SEED\n");
    return 2;
  }
  std::mt19937_64 random(std::strtoull(argv[3], nullptr, 10));
  const long count = std::strtol(argv[2], nullptr, 10);
  if (std::strcmp(argv[1], "position") == 0) return positions(count, random);
  if (std::strcmp(argv[1], "angles") == 0) return angles(count, random);
  std::fprintf(stderr, "sunsky: unknown mode %s\n", argv[1]);
  return 2;
}

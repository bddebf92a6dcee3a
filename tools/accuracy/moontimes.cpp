// Prints the library's moon for the accuracy comparison.
//   moontimes days COUNT SEED   random place-days 1900-2100, |latitude| <= 60:
//     year month day latitude longitude(west+) zoneMinutes start rise set transit illumination
//     (degrees; instants in Unix seconds, "none" where the day has none; the day is
//     00:00-24:00 of the longitude's nominal zone, the lit fraction at its 12:00)
//   moontimes phases FIRSTYEAR LASTYEAR   every principal phase in those years:
//     quarter instant   (0 new moon .. 3 last quarter)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "solar/moon.h"

namespace {

// Days from 1970-01-01 to a Gregorian date.
int64_t daysfromcivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilfromdays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

void printinstant(const std::optional<double>& t) {
  if (t)
    std::printf(" %.1f", *t);
  else
    std::printf(" none");
}

int days(int count, unsigned seed) {
  std::mt19937_64 random(seed);
  const int64_t first = daysfromcivil(1900, 1, 1), last = daysfromcivil(2100, 12, 31);
  std::uniform_int_distribution<int64_t> dayOf(first, last);
  std::uniform_real_distribution<double> latitudeOf(-60, 60), longitudeOf(-180, 180);
  MoonSky sky;
  std::printf("# year month day lat lonwest zone start rise set transit illumination\n");
  for (int i = 0; i < count; ++i) {
    const int64_t day = dayOf(random);
    const double latitude = std::round(latitudeOf(random) * 1000) / 1000;
    const double longitudeWest = std::round(longitudeOf(random) * 1000) / 1000;
    const int zone = -static_cast<int>(std::lround(longitudeWest / 15)) * 60;
    const int64_t start = day * 86400 - zone * 60;
    const MoonDay m =
        sky.day(MoonObserver{latitude, longitudeWest, 0}, start, start + 86400, start + 43200);
    int y, mo, d;
    civilfromdays(day, y, mo, d);
    std::printf("%d %d %d %.3f %.3f %d %lld", y, mo, d, latitude, longitudeWest, zone,
                static_cast<long long>(start));
    printinstant(m.rise);
    printinstant(m.set);
    printinstant(m.transit);
    std::printf(" %.6f\n", m.illumination);
  }
  return 0;
}

int phases(int firstYear, int lastYear) {
  const double from = static_cast<double>(daysfromcivil(firstYear, 1, 1)) * 86400;
  const double to = static_cast<double>(daysfromcivil(lastYear + 1, 1, 1)) * 86400;
  std::printf("# quarter instant\n");
  for (double t = from;;) {
    const PhaseInstant p = nextprincipalphase(t);
    if (p.instant >= to) break;
    std::printf("%d %.1f\n", static_cast<int>(p.phase), p.instant);
    t = p.instant;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "days") == 0)
    return days(std::atoi(argv[2]), static_cast<unsigned>(std::atoi(argv[3])));
  if (argc == 4 && std::strcmp(argv[1], "phases") == 0)
    return phases(std::atoi(argv[2]), std::atoi(argv[3]));
  std::fprintf(stderr, "usage: moontimes days COUNT SEED | moontimes phases FIRST LAST\n");
  return 2;
}

// Compares the sun computation with a reference build of it (names prefixed
// "reference_"): every event, the state left behind, the step-by-step path
// and normangle, over a dense grid. Prints the counts; exit status 1 when
// anything differs.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "solar/sunevents.h"

const SunEvents& reference_sunevents(const DateParts&, int16_t, int16_t, int16_t);
extern SolarState reference_solarState;
void reference_sunposition(int side);
int32_t reference_suneventtime(int side, float cosZenith);
float reference_normangle(float x);

namespace {

long differences = 0;

bool samestate(const SolarState& a, const SolarState& b) {
  return a.dayOfYear == b.dayOfYear && a.zone == b.zone && a.declination == b.declination &&
         a.rightAscension == b.rightAscension && a.approxTime == b.approxTime &&
         a.longitude == b.longitude && a.latitude == b.latitude &&
         a.trueLongitude == b.trueLongitude;
}

void differs(const char* what, int year, int month, int day, int latitude, int longitude,
             int zone) {
  if (++differences <= 10) {
    std::printf("%s differs: %d-%02d-%02d latitude %d longitude %d zone %d\n", what, year, month,
                day, latitude, longitude, zone);
  }
}

}  // namespace

int main() {
  const int zones[] = {-720, -600, -345, 0, 330, 545, 840};
  long calls = 0;
  // Every day of a common year and every third day of a leap year; latitudes
  // in 37' steps pole to pole, longitudes in 211' steps; the nominal zone of
  // the longitude or one far from it.
  for (int year : {1993, 2024}) {
    const int days[] = {31, year % 4 ? 28 : 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int latitude = -5400; latitude <= 5400; latitude += 37) {
      for (int longitude = -10800; longitude <= 10800; longitude += 211) {
        for (int month = 1; month <= 12; ++month) {
          for (int day = 1; day <= days[month - 1]; day += year % 4 ? 1 : 3) {
            DateParts date = gregoriandate(year, month, day);
            int zone = calls % 3 == 0 ? -longitude / 15 / 60 * 60 : zones[calls % 7];
            ++calls;
            auto where = [&](const char* what) {
              differs(what, year, month, day, latitude, longitude, zone);
            };
            const auto lat = static_cast<int16_t>(latitude), lon = static_cast<int16_t>(longitude);
            SunEvents mine = sunevents(date, lat, lon, static_cast<int16_t>(zone));
            SolarState myState = solarState;
            SunEvents theirs = reference_sunevents(date, lat, lon, static_cast<int16_t>(zone));
            if (std::memcmp(&mine, &theirs, sizeof mine) != 0) where("events");
            if (!samestate(myState, reference_solarState)) where("state");
            if (calls % 97 != 0) continue;
            for (int side : {kRising, kSetting}) {
              sunposition(side);
              reference_sunposition(side);
              if (!samestate(solarState, reference_solarState)) where("sunposition");
              for (float cosZenith : kSunEventTable) {
                if (suneventtime(side, cosZenith) != reference_suneventtime(side, cosZenith)) {
                  where("suneventtime");
                }
              }
            }
          }
        }
      }
    }
  }
  long angles = 0;
  for (float x = -20.0f; x < 20.0f; x += 0.0001234f, ++angles) {
    if (normangle(x) != reference_normangle(x)) differs("normangle", 0, 0, 0, 0, 0, 0);
  }
  std::printf("%ld calls (%ld events), %ld angles: %ld differences\n", calls,
              calls * kSunEventCount, angles, differences);
  return differences == 0 ? 0 : 1;
}

// Throughput of the sun computation over a spread of places and days.
#include <benchmark/benchmark.h>

#include <vector>

#include "solar/sunevents.h"

namespace {

struct Place {
  DateParts date;
  int16_t latitude, longitude, zone;
};

// 13 latitudes, 9 longitudes and 36 dates make 4212 entries, so no single place or season decides
// the figure.
std::vector<Place> places() {
  std::vector<Place> list;
  for (int latitude = -4200; latitude <= 4200; latitude += 700) {
    for (int longitude = -10800; longitude <= 10800; longitude += 2700) {
      for (int month = 1; month <= 12; ++month) {
        for (int day : {1, 11, 21}) {
          Place p;
          p.date.century = 20;
          p.date.yearOfCentury = 26;
          p.date.month = static_cast<int8_t>(month);
          p.date.day = static_cast<int8_t>(day);
          p.latitude = static_cast<int16_t>(latitude);
          p.longitude = static_cast<int16_t>(longitude);
          // Whole hours, in minutes, with the longitude's sign turned round: longitude 2700 gives
          // -2700 / 15 = -180.
          p.zone =
              static_cast<int16_t>(-longitude / 15 / 60 * 60);  // nominal zone of the longitude
          list.push_back(p);
        }
      }
    }
  }
  return list;
}

void BM_sunevents(benchmark::State& state) {
  // Built before the timed loop, so its cost stays out of the measurement.
  const std::vector<Place> list = places();
  size_t i = 0;
  for (auto _ : state) {
    const Place& p = list[i];
    // Without DoNotOptimize the compiler could drop work whose result is unused.
    benchmark::DoNotOptimize(sunevents(p.date, p.latitude, p.longitude, p.zone).time[0]);
    // Back to the first entry after the last, as iterations can outnumber the list.
    if (++i == list.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_sunevents);

}  // namespace

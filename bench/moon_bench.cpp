// The moon's day (rise, set, transit, lit part, phase): the days of one place
// one after another, as a chart or table asks for them, and random place-days.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "solar/moon.h"

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t k2026 = 1767225600;  // 2026-01-01 00:00 UT

void BM_moonday_consecutive(benchmark::State& state) {
  MoonSky sky;
  const MoonObserver denver{39.7333, 104.9833, 0};
  int64_t start = k2026 + 7 * 3600;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sky.day(denver, start, start + kDay, start + kDay / 2));
    start += kDay;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_moonday_consecutive);

// A table's order: four places, each over every day of 1900-2099, one
// place after the other (the days' geocentric places computed once).
void BM_moonday_fourplaces(benchmark::State& state) {
  const MoonObserver places[] = {
      {39.7333, 104.9833, 0}, {-33.8667, -151.2167, 0}, {64.15, 21.95, 0}, {1.2833, -103.85, 0}};
  const int64_t first = -25567, days = 73049;  // 1900-01-01, 200 years
  MoonSky sky;
  int64_t i = 0;
  for (auto _ : state) {
    const MoonObserver& at = places[(i / days) % 4];
    const int64_t start = (first + i % days) * kDay + 7 * 3600;
    benchmark::DoNotOptimize(sky.day(at, start, start + kDay, start + kDay / 2));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_moonday_fourplaces)->Iterations(4 * 73049);

void BM_moonday_random(benchmark::State& state) {
  std::mt19937_64 random(1);
  std::uniform_int_distribution<int64_t> day(-25567, 47482);  // 1900-2099
  std::uniform_real_distribution<double> latitude(-60, 60), longitude(-180, 180);
  struct Case {
    MoonObserver at;
    int64_t start;
  };
  std::vector<Case> cases;
  for (int i = 0; i < 4096; ++i)
    cases.push_back({{latitude(random), longitude(random), 0}, day(random) * kDay});
  MoonSky sky;
  size_t i = 0;
  for (auto _ : state) {
    const Case& c = cases[i++ % cases.size()];
    benchmark::DoNotOptimize(sky.day(c.at, c.start, c.start + kDay, c.start + kDay / 2));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_moonday_random);

}  // namespace

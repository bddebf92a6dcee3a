// The cost of the zone rules at their first use: one pass, in a fresh
// process (a library may keep what it loaded for the process), over every
// zone of a TZNAMES.DAT on one thread.
//   zoneload DIR/   the directory of TZNAMES.DAT
// Prints the zones loaded, then the microseconds of loading them all
// (rulesfor of every key), then of their first noon offset (placetime on a
// date of 2026, which works out that year).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "solar/calendar.h"
#include "solar/placezone.h"
#include "solar/tznames.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zoneload DIR/\n");
    return 2;
  }
  ZoneNameTable table;
  if (!readzonenames((std::string(argv[1]) + "TZNAMES.DAT").c_str(), table)) return 1;
  std::vector<int> keys;
  for (const auto& entry : table.names) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  PlaceZones zones;
  zones.load(argv[1]);
  auto start = std::chrono::steady_clock::now();
  std::vector<int> handles;
  for (int key : keys) handles.push_back(zones.rulesfor(key));
  auto loaded = std::chrono::steady_clock::now();
  int count = 0, daylight = 0;
  const DateParts date = gregoriandate(2026, 7, 1);
  for (int h : handles) {
    if (h < 0) continue;
    ++count;
    daylight += zones.placetime(h, date).daylight;
  }
  auto worked = std::chrono::steady_clock::now();
  using us = std::chrono::microseconds;
  std::printf("%d zones (%d in daylight saving) %lld %lld\n", count, daylight,
              static_cast<long long>(std::chrono::duration_cast<us>(loaded - start).count()),
              static_cast<long long>(std::chrono::duration_cast<us>(worked - loaded).count()));
  return 0;
}

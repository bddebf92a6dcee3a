// Asks the place rules what is in force, for a checker in another language:
//   placezone_probe TZNAMES_PATH < lines "key year month day"
// writes one line "offsetMinutes daylight" (daylight 0 or 1), or "none" when
// the key has no place rules.

#include <cstdio>

#include "solar/placezone.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: placezone_probe TZNAMES_PATH < key-year-month-day lines\n");
    return 2;
  }
  ZoneNameTable names;
  if (!readzonenames(argv[1], names)) {
    std::fprintf(stderr, "placezone_probe: cannot read %s\n", argv[1]);
    return 1;
  }
  PlaceZones zones;
  zones.usenames(std::move(names));
  int key, year, month, day;
  while (std::scanf("%d %d %d %d", &key, &year, &month, &day) == 4) {
    int rules = zones.rulesfor(key);
    if (rules < 0) {
      std::puts("none");
      continue;
    }
    DateParts date{static_cast<int8_t>(year / 100), static_cast<int8_t>(year % 100),
                   static_cast<int8_t>(month), static_cast<int8_t>(day)};
    PlaceTime t = zones.placetime(rules, date);
    std::printf("%d %d\n", t.offsetMinutes, t.daylight ? 1 : 0);
  }
  return 0;
}

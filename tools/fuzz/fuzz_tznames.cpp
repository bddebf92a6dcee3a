// TZNAMES.DAT with any content through its reader and its search, then the place rules of
// every key it gave on a date taken from the input. The first four input
// bytes are the date (year 0-9999, month, day as the programs accept them);
// the rest is the file.

#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "solar/placezone.h"
#include "solar/tznames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScratchDir dir;
  if (size < 4) return 0;
  int year = (data[0] | data[1] << 8) % 10000;
  DateParts date{static_cast<int8_t>(year / 100), static_cast<int8_t>(year % 100),
                 static_cast<int8_t>(1 + data[2] % 12), static_cast<int8_t>(1 + data[3] % 31)};
  const char* text = reinterpret_cast<const char*>(data + 4);
  size_t length = size - 4;
  std::string path = dir.write("TZNAMES.DAT", text, length);

  ZoneNameTable read;
  FUZZ_CHECK(readzonenames(path.c_str(), read));
  ZoneNameTable parsed;
  parsezonenames(text, length, parsed);
  FUZZ_CHECK(read.names == parsed.names);

  std::string_view content(text, length);
  // The search of the text finds what the table holds, and nothing else.
  FUZZ_CHECK(haszonenames(content) == !read.names.empty());
  std::string found;
  for (int key : {0, 1, 2, 3, 42, 9999}) {
    const std::string* name = findzonename(content, key, found);
    const std::string* kept = read.find(key);
    FUZZ_CHECK((name == nullptr) == (kept == nullptr));
    if (name && kept) FUZZ_CHECK(*name == *kept);
  }
  for (const auto& [key, name] : read.names) {
    FUZZ_CHECK(findzonename(content, key, found) != nullptr && found == name);
    FUZZ_CHECK(key >= 1 && key <= kZoneKeyMax);
    FUZZ_CHECK(zonenamesafe(name));
    // Its record is in the file: the name right after a blank in column 5.
    FUZZ_CHECK(content.find(" " + name) != std::string_view::npos);
  }

  // The rules of every key, from the system's zoneinfo: an offset of at most
  // a day either way.
  PlaceZones zones;
  zones.usenames(std::move(read));
  for (int key : {1, 2, 3, 42, 9999}) {
    int rules = zones.rulesfor(key);
    if (rules < 0) continue;
    PlaceTime t = zones.placetime(rules, date);
    FUZZ_CHECK(t.offsetMinutes > -24 * 60 && t.offsetMinutes < 24 * 60);
    PlaceTime again = zones.placetime(rules, date);
    FUZZ_CHECK(again.offsetMinutes == t.offsetMinutes && again.daylight == t.daylight);
  }
  return 0;
}

// Both programs' loaders of CITIES.DAT and TIMEZONE.DAT on any file content,
// then the lookups and conversions the programs run on what was loaded. The
// first input byte picks the program (bit 0: dawntab), the file (bit 1:
// TIMEZONE.DAT) and, for CITIES.DAT, the user's own file read in whole lines
// (bit 2); the rest is the file. No record line may be lost.

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "dawnix/dbfiles.h"
#include "dawntab/setup/dbfiles.h"
#include "fuzz_reporter.h"
#include "fuzz_support.h"
#include "solar/citydb.h"
#include "solar/sunevents.h"

namespace {

const std::set<std::string> kCityMessages = {
    "Missing File CITIES.DAT.\r\n", "Missing File: CITIES.DAT.\r\n", "Invalid File: CITIES.DAT\r\n",
    "Insufficient Memory.\r\n"};
const std::set<std::string> kZoneMessages = {"Missing File TIMEZONE.DAT.\r\n",
                                             "Missing File: TIMEZONE.DAT.\r\n",
                                             "Insufficient Memory.\r\n"};

// The record lines of a database file: pieces of at most 81 bytes, each
// ending after a line feed or at that limit (the user's own file: whole
// lines), without comments (and, by dawntab's rules, without lines that
// begin with an unprintable byte).
size_t recordlines(const std::string& content, const DbFileRules& rules) {
  size_t records = 0;
  // A byte order mark at the very start is not part of the first line.
  for (size_t at = content.starts_with("\xEF\xBB\xBF") ? 3 : 0; at < content.size();) {
    size_t end = rules.ownFile ? content.size() : std::min(content.size(), at + kDbLineMax);
    size_t lf = content.find('\n', at);
    if (lf != std::string::npos && lf < end) end = lf + 1;
    unsigned char first = static_cast<unsigned char>(content[at]);
    bool skipped = first == '*' || (rules.skipUnprintable && (first < 0x20 || first > 0x7E));
    if (!skipped) ++records;
    at = end;
  }
  return records;
}

// Either program's rules and its message for a failure.
struct Program {
  const DbFileRules& rules;
  std::string (*message)(LoadError kind, const std::string& file);
  bool isDawnix;
};

void checkcities(const ScratchDir& dir, const Program& program, const std::string& content) {
  const DbFileRules& rules = program.rules;
  // The dawnix start-up looks for the configured city by its 24 name bytes.
  char startName[kCityNameWidth];
  std::memset(startName, ' ', sizeof startName);
  std::memcpy(startName, content.data(), std::min(content.size(), sizeof startName));

  RecordingReporter reporter;
  const char* wanted = program.isDawnix ? startName : nullptr;
  CityLoad loaded = loadcitydb(dir.path().c_str(), wanted, rules, reporter);
  FUZZ_CHECK(!reporter.open);
  const CityTable& cities = loaded.cities;
  const int start = loaded.start;
  if (!loaded.ok()) {
    FUZZ_CHECK(start == -1 && cities.count == 0);
    FUZZ_CHECK(loaded.failure.path == dir.path() + "CITIES.DAT");
    FUZZ_CHECK(kCityMessages.count(program.message(loaded.failure.kind, "CITIES.DAT")) == 1);
    return;
  }
  FUZZ_CHECK(cities.count <= cities.capacity);
  // Every record line is loaded, up to as many as the capped file can hold.
  size_t cityBytes = program.isDawnix ? 48 : 49;
  size_t most = rules.ownFile ? kOwnCitiesMax : kCityFileCap / cityBytes;
  FUZZ_CHECK(cities.count == std::min(recordlines(content, rules), most));
  FUZZ_CHECK(start >= -1 && start < cities.count);
  if (start >= 0) {
    FUZZ_CHECK(std::memcmp(cities.name(start), startName, kCityNameWidth) == 0);
    for (int i = 0; i < start; ++i)
      FUZZ_CHECK(std::memcmp(cities.name(i), startName, kCityNameWidth) != 0);
  }

  DateParts date{19, 93, 6, 21};
  for (int i = 0; i < cities.count; ++i) {
    const CityCoords& c = cities.coords[i];
    FUZZ_CHECK(c.latHemisphere == 'N' || c.latHemisphere == 'S');
    FUZZ_CHECK(c.lonHemisphere == 'E' || c.lonHemisphere == 'W');
    if (!program.isDawnix) {
      FUZZ_CHECK(cities.name(i)[kCityNameWidth] == '\0');
      int found = findcity(cities, cities.name(i));
      FUZZ_CHECK(found >= 0 && found <= i);
      FUZZ_CHECK(std::memcmp(cities.name(found), cities.name(i), kCityNameWidth) == 0);
    }
    const SunEvents& events = sunevents(date, latitudeminutes(c), longitudeminutes(c), 0);
    for (int e = 0; e < kSunEventCount; ++e)
      FUZZ_CHECK(events[e] == kNoEvent || (events[e] >= 0 && events[e] <= 86399));
  }
}

void checkzones(const ScratchDir& dir, const Program& program, const std::string& content) {
  ZoneLoad loaded = loadzonedb(dir.path().c_str(), program.rules);
  const ZoneTable& zones = loaded.zones;
  if (!loaded.ok()) {
    FUZZ_CHECK(zones.count == 0);
    FUZZ_CHECK(kZoneMessages.count(program.message(loaded.failure.kind, "TIMEZONE.DAT")) == 1);
    return;
  }
  FUZZ_CHECK(zones.count <= zones.capacity);
  FUZZ_CHECK(zones.count ==
             std::min(recordlines(content, program.rules), kZoneFileCap / sizeof(ZoneRecord)));
  for (int i = 0; i < zones.count; ++i) {
    const ZoneRecord& zone = zones.records[i];
    int found = findzone(zones, zone.code);
    FUZZ_CHECK(found >= 0 && found <= i);
    FUZZ_CHECK(std::memcmp(zones.records[found].code, zone.code, 3) == 0);
    zoneminutes(zone);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScratchDir dir;
  if (size == 0) return 0;
  static DbFileRules ownDawnix = kDawnixFiles, ownChart = kChartFiles;
  ownDawnix.ownFile = ownChart.ownFile = true;
  static const Program dawnix{kDawnixFiles, dawnixloadmessage, true};
  static const Program dawntab{kChartFiles, chartloadmessage, false};
  static const Program ownOfDawnix{ownDawnix, dawnixloadmessage, true};
  static const Program ownOfDawntab{ownChart, chartloadmessage, false};
  bool zones = (data[0] & 2) != 0;
  bool own = !zones && (data[0] & 4) != 0;
  const Program& program =
      (data[0] & 1) ? (own ? ownOfDawntab : dawntab) : (own ? ownOfDawnix : dawnix);
  std::string content(reinterpret_cast<const char*>(data + 1), size - 1);
  const char* other = zones ? "CITIES.DAT" : "TIMEZONE.DAT";
  std::remove((dir.path() + other).c_str());
  dir.write(zones ? "TIMEZONE.DAT" : "CITIES.DAT", content.data(), content.size());
  if (zones) {
    checkzones(dir, program, content);
  } else {
    checkcities(dir, program, content);
  }
  return 0;
}

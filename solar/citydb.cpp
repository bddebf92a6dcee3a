#include "solar/citydb.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "solar/calendar.h"
#include "solar/convert.h"
#include "solar/linefile.h"
#include "solar/prefault.h"

// Reads exactly 24 bytes, terminated or not; memcpy keeps this valid at any alignment. Each group
// of eight has its own multiplier, so swapped groups hash differently, and the last shift brings
// high bits down because slotof() keeps only the low ones.
size_t citynamehash(const char* name) {
  uint64_t a, b, c;
  std::memcpy(&a, name, 8);
  std::memcpy(&b, name + 8, 8);
  std::memcpy(&c, name + 16, 8);
  uint64_t h =
      (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ (c * 0x165667B19E3779F9ull);
  return static_cast<size_t>(h ^ (h >> 29));
}

// Open addressing over the name slots: a power of two of slots, at most half
// of them used, each holding a city's number or kEmpty. Built in one pass
// with no allocation per name, so that a small job does not pay for it.
struct CityTable::NameIndex {
  // City numbers must stay below this value, or a used slot would read as empty.
  static constexpr uint16_t kEmpty = 0xFFFF;
  std::vector<uint16_t> slots;

  // The slot holding the first city of that name, or the empty one where it would go.
  size_t slotof(const CityTable& cities, const char* name) const {
    // The size is a power of two, so the mask replaces a division and wraps the probe round. The
    // search ends because at least half the slots are empty, and the empty test comes first
    // because kEmpty is no city number to compare a name with.
    size_t mask = slots.size() - 1;
    for (size_t at = citynamehash(name) & mask;; at = (at + 1) & mask)
      if (slots[at] == kEmpty || std::memcmp(cities.name(slots[at]), name, kCityNameWidth) == 0)
        return at;
  }
};

struct ZoneTable::CodeIndex {
  std::unordered_map<uint32_t, uint16_t> first;  // packed code -> first record
};

namespace {

constexpr char kProgressTitle[] = " Loading Database... ";

// Counting and loading both use this test; if they differed, the capacity would no longer match
// the records.
bool skipline(const char* line, int length, const DbFileRules& rules) {
  if (length == 0) return true;
  unsigned char first = static_cast<unsigned char>(line[0]);
  if (first == '*') return true;
  return rules.skipUnprintable && (first < 0x20 || first > 0x7E);
}

// Changes ASCII letters only, whatever the locale; other bytes pass through.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The casts to unsigned char keep a byte above 0x7F from spreading its sign over the others. "EST"
// packs to 0x545345; case matters, as in a comparison of the bytes.
uint32_t packcode(const char* code) {
  return static_cast<unsigned char>(code[0]) | static_cast<unsigned char>(code[1]) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 16;
}

// No separator is put in between, so programDir must end with one; a null directory leaves the
// bare file name.
std::string filepath(const char* programDir, const char* name) {
  std::string path = programDir ? programDir : "";
  return path + name;
}

// A line piece of at most kDbLineMax bytes: in the file's buffer, or in
// `scratch` where it cannot stay there.
struct DbLine {
  const char* bytes = nullptr;
  int length = 0;
  char scratch[kDbLineMax];

  // The first `size` bytes, blanks past the piece's end, so that a short
  // record reads as blank fields.
  const char* record(char* padded, size_t size) const {
    if (static_cast<size_t>(length) >= size) return bytes;
    std::memset(padded, ' ', size);
    std::memcpy(padded, bytes, static_cast<size_t>(length));
    return padded;
  }
};

// The next line piece; 0 at the end of the file.
int nextpiece(LineFile& file, DbLine& line) {
  line.length = file.nextview(line.bytes, line.scratch, kDbLineMax);
  return line.length;
}

// The next line's first piece, as nextpiece; for a file read in whole lines
// the rest of a longer line is read past.
int nextline(LineFile& file, DbLine& line, const DbFileRules& rules) {
  int length = nextpiece(file, line);
  if (rules.ownFile && length == kDbLineMax && line.bytes[kDbLineMax - 1] != '\n') {
    // Reading on may refill the buffer that holds the piece.
    if (line.bytes != line.scratch) std::memcpy(line.scratch, line.bytes, kDbLineMax);
    line.bytes = line.scratch;
    char rest[kDbLineMax];
    int more;
    do more = file.next(rest, kDbLineMax);
    while (more == kDbLineMax && rest[kDbLineMax - 1] != '\n');
  }
  return length;
}

// The number of record lines a file holds (comment and skipped lines left
// out), counted up to `cap`; the file is back at its first byte afterwards.
// Record lines shorter than the size a capacity is reckoned in (LF-only line
// ends, short city lines) would otherwise leave records out of the table.
long countrecords(LineFile& file, const DbFileRules& rules, long cap) {
  long records = 0;
  DbLine line;
  while (records < cap) {
    int length = nextline(file, line, rules);
    if (length == 0) break;
    if (!skipline(line.bytes, length, rules)) ++records;
  }
  file.rewind();
  return records;
}

}  // namespace

CityLoad loadcitydb(const char* dir, const char* startName, const DbFileRules& rules,
                    LoadProgress& progress) {
  CityLoad result;
  CityTable& cities = result.cities;
  cities.nameSlot = rules.nameSlot;
  auto failed = [&](LoadError kind, const std::string& path) {
    result.cities = CityTable{};
    result.start = -1;
    result.failure = {kind, path};
    return std::move(result);
  };

  // The file is read once. The table has room for the most cities the rules
  // allow (pages never written cost nothing); its capacity, the room the
  // file's length gives or the record lines it holds if more, is known at
  // the end, and so are the percentages of the progress box.
  LineFile file;
  std::string path = filepath(dir, "CITIES.DAT");
  long n = file.openstream(path.c_str()) ? file.length() : -1;
  if (n < 0) return failed(LoadError::missingFile, path);
  if (n > kCityFileCap && !rules.ownFile) n = kCityFileCap;
  const long most = rules.ownFile ? kOwnCitiesMax : kCityFileCap / rules.cityBytes;

  cities.names.reset(new (std::nothrow) char[size_t(most) * rules.nameSlot + 1]);
  cities.coords.reset(new (std::nothrow) CityCoords[most + 1]);
  if (rules.upperNames)
    cities.readNames.reset(new (std::nothrow) char[size_t(most) * kCityNameWidth + 1]);
  if (!cities.names || !cities.coords || (rules.upperNames && !cities.readNames))
    return failed(LoadError::insufficientMemory, path);
  // The room the bundled file's length gives is what its cities will fill
  // (the user's own file may be mostly long comments).
  if (!rules.ownFile) {
    const size_t expected = static_cast<size_t>(std::min(n / rules.cityBytes, most));
    prefault(cities.names.get(), expected * static_cast<size_t>(rules.nameSlot));
    prefault(cities.coords.get(), expected * sizeof(CityCoords));
    if (rules.upperNames) prefault(cities.readNames.get(), expected * kCityNameWidth);
  }

  progress.progressopen(kProgressTitle);
  long records = 0;  // record lines read, the dropped ones too
  bool valid = true;
  DbLine piece;
  while (int length = nextline(file, piece, rules)) {
    if (skipline(piece.bytes, length, rules)) continue;
    ++records;
    if (!valid) continue;  // only counted, for the capacity
    if (records > most) {
      cities.dropped += 1;
      continue;
    }

    char padded[sizeof(CityRecord)];
    const char* line = piece.record(padded, sizeof padded);
    char* name = cities.name(cities.count);
    std::memcpy(name, line, kCityNameWidth);
    if (rules.upperNames) {
      std::memcpy(cities.readNames.get() + size_t(cities.count) * kCityNameWidth, line,
                  kCityNameWidth);
      for (int i = 0; i < kCityNameWidth; ++i) name[i] = upper(name[i]);
      name[kCityNameWidth] = '\0';
    }
    CityCoords& coords = cities.coords[cities.count];
    std::memcpy(&coords, line + kCityNameWidth, sizeof coords);

    valid = (coords.latHemisphere == 'N' || coords.latHemisphere == 'S') &&
            (coords.lonHemisphere == 'E' || coords.lonHemisphere == 'W') &&
            length >= rules.minCityLine;
    if (!valid) continue;
    if (result.start < 0 && startName != nullptr &&
        std::memcmp(line, startName, kCityNameWidth) == 0)
      result.start = cities.count;
    cities.count += 1;
  }
  file.close();
  cities.capacity = static_cast<uint16_t>(std::min(std::max(n / rules.cityBytes, records), most));
  for (int loaded = 10; loaded <= cities.count; loaded += 10)
    progress.progressstep(static_cast<int32_t>(loaded) * 100 / cities.capacity);
  progress.progressclose();
  if (!valid) return failed(LoadError::invalidFile, path);
  if (rules.upperNames) buildcityindex(cities);
  return result;
}

ZoneLoad loadzonedb(const char* dir, const DbFileRules& rules) {
  ZoneLoad result;
  ZoneTable& zones = result.zones;

  LineFile file;
  std::string path = filepath(dir, "TIMEZONE.DAT");
  long n = file.openregular(path.c_str()) ? file.length() : -1;
  if (n < static_cast<long>(sizeof(ZoneRecord))) {
    result.failure = {LoadError::missingFile, path};
    return result;
  }
  if (n > kZoneFileCap) n = kZoneFileCap;
  const long most = kZoneFileCap / static_cast<long>(sizeof(ZoneRecord));
  long slots = std::max(n / static_cast<long>(sizeof(ZoneRecord)), countrecords(file, rules, most));
  uint16_t capacity = static_cast<uint16_t>(std::min(slots, most));
  zones.records.reset(new (std::nothrow) ZoneRecord[capacity]);
  if (!zones.records) {
    result.zones = ZoneTable{};
    result.failure = {LoadError::insufficientMemory, path};
    return result;
  }
  zones.capacity = capacity;

  DbLine piece;
  while (int length = nextpiece(file, piece)) {
    if (skipline(piece.bytes, length, rules)) continue;
    if (zones.count >= zones.capacity) break;
    char padded[sizeof(ZoneRecord)];
    std::memcpy(&zones.records[zones.count], piece.record(padded, sizeof padded),
                sizeof(ZoneRecord));
    zones.count += 1;
  }
  file.close();
  buildzoneindex(zones);
  return result;
}

void buildcityindex(CityTable& cities) {
  auto index = std::make_shared<CityTable::NameIndex>();
  size_t size = 16;
  while (size < 2 * static_cast<size_t>(cities.count)) size *= 2;
  index->slots.reserve(size);
  prefault(index->slots.data(), size * sizeof(uint16_t));
  index->slots.assign(size, CityTable::NameIndex::kEmpty);
  for (uint16_t i = 0; i < cities.count; ++i) {
    size_t at = index->slotof(cities, cities.name(i));
    if (index->slots[at] == CityTable::NameIndex::kEmpty)
      index->slots[at] = i;  // the first keeps it
  }
  cities.index = std::move(index);
}

void buildzoneindex(ZoneTable& zones) {
  auto index = std::make_shared<ZoneTable::CodeIndex>();
  index->first.reserve(zones.count);
  for (uint16_t i = 0; i < zones.count; ++i)
    index->first.try_emplace(packcode(zones.records[i].code), i);
  zones.index = std::move(index);
}

int findzone(const ZoneTable& zones, const char* code) {
  if (zones.index) {
    auto found = zones.index->first.find(packcode(code));
    return found == zones.index->first.end() ? -1 : found->second;
  }
  for (int i = 0; i < zones.count; ++i)
    if (std::memcmp(zones.records[i].code, code, 3) == 0) return i;
  return -1;
}

// Compares the full width, so `name` must have kCityNameWidth readable characters, padded as in
// the file. Returns -1 when there is no such city.
int findcity(const CityTable& cities, const char* name) {
  char wanted[kCityNameWidth];
  for (int i = 0; i < kCityNameWidth; ++i) wanted[i] = upper(name[i]);
  if (cities.index) {
    uint16_t found = cities.index->slots[cities.index->slotof(cities, wanted)];
    return found == CityTable::NameIndex::kEmpty ? -1 : found;
  }
  for (int i = 0; i < cities.count; ++i)
    if (std::memcmp(cities.name(i), wanted, kCityNameWidth) == 0) return i;
  return -1;
}

// Hours of -5 with minutes of 30 give -330, as dmstosec() applies the sign of the hours to both.
// The division is exact because the seconds are 0.
int16_t zoneminutes(const ZoneRecord& zone) {
  int32_t hours = strtonum(zone.offsetHours, 3, 0);
  int32_t minutes = strtonum(zone.offsetMinutes, 2, 0);
  return static_cast<int16_t>(
      dmstosec(static_cast<int16_t>(hours), static_cast<int16_t>(minutes), 0) / 60);
}

namespace {
int16_t arcminutes(const char* degrees, int degreeWidth, const char* minutes) {
  int32_t d = strtonum(degrees, degreeWidth, 0);
  int32_t m = strtonum(minutes, 2, 0);
  return static_cast<int16_t>(dmstosec(static_cast<int16_t>(d), static_cast<int16_t>(m), 0) / 60);
}
}  // namespace

// North is positive: 40 degrees 30 minutes south gives -2430. The hemisphere letter supplies the
// sign after the conversion.
int16_t latitudeminutes(const CityCoords& coords) {
  int16_t value = arcminutes(coords.latDegrees, 2, coords.latMinutes);
  return coords.latHemisphere == 'S' ? static_cast<int16_t>(-value) : value;
}

// West is positive here, the sign nominalzoneminutes() expects: 13 degrees 15 minutes east gives
// -795.
int16_t longitudeminutes(const CityCoords& coords) {
  int16_t value = arcminutes(coords.lonDegrees, 3, coords.lonMinutes);
  return coords.lonHemisphere == 'E' ? static_cast<int16_t>(-value) : value;
}

// Expects the number at the right of its four columns: "  12" gives 12, while "12  " gives 0
// because a blank after a digit is refused. A blank field gives 0 too.
int cityzonekey(const CityCoords& coords) {
  const char* field = coords.zoneKey;
  int i = 0;
  while (i < 4 && field[i] == ' ') ++i;
  int key = 0;
  for (; i < 4; ++i) {
    if (field[i] < '0' || field[i] > '9') return 0;
    key = key * 10 + (field[i] - '0');
  }
  return key;
}

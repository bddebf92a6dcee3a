#include "dawntab/driver.h"

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "dawntab/databases.h"
#include "dawntab/driverchunks.h"
#include "dawntab/driverspool.h"
#include "dawntab/failure.h"
#include "dawntab/settings.h"
#include "solar/citydb.h"
#include "solar/linefile.h"
#include "solar/method.h"

LineValues lineValues;

namespace {

// What a city's record gives every line of that city: its coordinates in
// minutes, for its own zone the code and offset that zoneoffset finds, and
// its place rules (-1: none, the classic rule). Worked out when the city is
// first found, on whichever thread finds it; the lines of that city then
// only read it.
struct CityValues {
  std::atomic<bool> ready = false;
  int16_t latitude;
  int16_t longitude;
  int16_t zoneMinutes;
  char zoneCode[3];
  int placeRules;
};
// Kept in blocks made as their cities are first found, so that a small job
// touches one block rather than the table's size. A block and its values
// are made under `making` and published with release order, so that any
// thread may ask.
struct CityValuesTable {
  static constexpr size_t kBlock = 64;
  std::unique_ptr<std::atomic<CityValues*>[]> blocks;
  std::vector<std::unique_ptr<CityValues[]>> owned;
  size_t blockCount = 0;
  std::mutex making;
  void clear() {
    blocks.reset();
    owned.clear();
    blockCount = 0;
  }
  // Room for the city table's blocks; before any thread asks.
  void size() {
    size_t count = (chartCities.count + kBlock - 1) / kBlock;
    if (blocks && blockCount == count) return;
    clear();
    blockCount = count;
    blocks = std::make_unique<std::atomic<CityValues*>[]>(count);
    for (size_t i = 0; i < count; ++i) blocks[i].store(nullptr, std::memory_order_relaxed);
  }
  CityValues* ready(uint16_t cityIndex) {
    CityValues* block = blocks[cityIndex / kBlock].load(std::memory_order_acquire);
    if (block == nullptr) return nullptr;
    CityValues& values = block[cityIndex % kBlock];
    return values.ready.load(std::memory_order_acquire) ? &values : nullptr;
  }
};
CityValuesTable cityValues;

const CityValues& valuesof(uint16_t cityIndex) {
  if (!cityValues.blocks) cityValues.size();
  if (const CityValues* values = cityValues.ready(cityIndex)) return *values;
  // Worked out without the lock (the zone's rules may take a while to load;
  // two threads that meet here work out the same values), kept with it.
  const CityCoords& city = chartCities.coords[cityIndex];
  CityValues made;
  made.latitude = latitudeminutes(city);
  made.longitude = longitudeminutes(city);
  std::memcpy(made.zoneCode, city.cityZone, 3);
  made.zoneMinutes = zoneoffset(made.zoneCode, made.longitude);
  made.placeRules = chartPlaceZones.rulesfor(cityzonekey(city));
  std::lock_guard<std::mutex> lock(cityValues.making);
  std::atomic<CityValues*>& slot = cityValues.blocks[cityIndex / CityValuesTable::kBlock];
  CityValues* block = slot.load(std::memory_order_relaxed);
  if (block == nullptr) {
    cityValues.owned.push_back(std::make_unique<CityValues[]>(CityValuesTable::kBlock));
    block = cityValues.owned.back().get();
    slot.store(block, std::memory_order_release);
  }
  CityValues& values = block[cityIndex % CityValuesTable::kBlock];
  if (!values.ready.load(std::memory_order_relaxed)) {
    values.latitude = made.latitude;
    values.longitude = made.longitude;
    std::memcpy(values.zoneCode, made.zoneCode, 3);
    values.zoneMinutes = made.zoneMinutes;
    values.placeRules = made.placeRules;
    values.ready.store(true, std::memory_order_release);
  }
  return values;
}

// The names as the driver writes them, each with the city it found: most
// drivers name a few hundred cities over and over, and this spares the
// upper-casing and the lookup for every line. Open addressing: a name stays
// once kept; when the table is half full no more are kept (it starts small,
// so that a small job does not pay for the table of a large one, and grows
// fourfold up to its largest size). A name not found is never kept.
struct NameCache {
  static constexpr size_t kSlotsMin = 64;
  static constexpr size_t kSlotsMax = 8192;
  struct Slot {
    char name[kCityNameWidth];
    int32_t city = -1;
  };
  std::vector<Slot> slots;
  size_t kept = 0;

  // The slot that holds `name`, or the free slot where it would go.
  Slot& slotof(const char* name) {
    size_t mask = slots.size() - 1;
    for (size_t at = citynamehash(name) & mask;; at = (at + 1) & mask) {
      Slot& slot = slots[at];
      if (slot.city < 0 || std::memcmp(slot.name, name, kCityNameWidth) == 0) return slot;
    }
  }

  void keep(const char* name, int city) {
    if (2 * (kept + 1) > slots.size()) {
      if (slots.size() >= kSlotsMax) return;
      std::vector<Slot> old = std::move(slots);
      slots.assign(old.size() * 4, Slot{});
      for (const Slot& s : old)
        if (s.city >= 0) slotof(s.name) = s;
    }
    Slot& slot = slotof(name);
    std::memcpy(slot.name, name, kCityNameWidth);
    slot.city = city;
    ++kept;
  }

  int find(const char* name) {
    if (slots.empty()) slots.assign(kSlotsMin, Slot{});
    Slot& slot = slotof(name);
    if (slot.city >= 0) return slot.city;
    int city = findcity(chartCities, name);
    if (city >= 0) {
      valuesof(static_cast<uint16_t>(city));
      keep(name, city);
    }
    return city;
  }
};

// One reading of the driver: the record before (for the five-blank rule and
// to spare a lookup when the name repeats) and the count of chart lines.
struct DriverPass {
  bool first = true;
  char previousName[kCityNameWidth] = {};
  uint16_t previousCity = 0;
  size_t lines = 0;
};

// The driver from its opening to the end of the chart.
struct DriverSource {
  std::string name;
  LineFile file;
  bool rereadable = false;  // a regular file read from its start
  DriverSpool spool;        // the bytes, when it is not
  DriverBytes bytes;        // the bytes the check and the chart read
  size_t counted = 0;       // chart lines the check found
  DriverPass pass;          // the reading under way
  NameCache names;
  bool secondPass = false;
};
DriverSource driverSource;

// Records of the command line's places and dates, in place of the driver.
struct GivenRecords {
  RecordSource next = nullptr;
  size_t count = 0;
};
GivenRecords givenRecords;
PlaceEventsHook placeEventsHook = nullptr;

bool printable(char c) { return c >= 0x20 && c <= 0x7E; }

// Columns 1-24 as they stand in the driver file, for a message: a line
// shorter than that ends at its line end (the record holds NULs past it; a
// NUL within the line stays, for messagetext to show).
std::string_view cityasread(const DriverRecord& record) {
  std::string_view name(record.text, kCityNameWidth);
  while (!name.empty() && name.back() == '\0') name.remove_suffix(1);
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.remove_suffix(1);
  return name;
}

// The city of a record: looked up when it is the first, or when its columns
// 1-5 are not all blanks and its columns 1-24 differ from the record
// before's, byte for byte; else the city of the record before.
void setcity(DriverPass& pass, DriverRecord& record) {
  bool lookup = pass.first || (!blankcity(record.text) &&
                               std::memcmp(record.text, pass.previousName, kCityNameWidth) != 0);
  int city = pass.previousCity;
  if (lookup) {
    city = driverSource.names.find(record.text);
    if (city < 0) endrun(citynotfound(record));
  }
  record.cityIndex = static_cast<uint16_t>(city);
  pass.previousCity = record.cityIndex;
  std::memcpy(pass.previousName, record.text, kCityNameWidth);
  pass.first = false;
}

// The next chart line of the driver file into `record`; false at its end.
bool nextline(DriverRecord& record) {
  char line[kChartTextMax];
  while (int length = driverSource.file.next(line, kChartTextMax)) {
    if (!ischartline(line, length)) continue;
    fillrecord(record, line, length);
    return true;
  }
  return false;
}

}  // namespace

bool ischartline(const char* line, int length) {
  return length > 0 && line[0] != '*' && printable(line[0]);
}

bool blankcity(const char* text) { return std::memcmp(text, "     ", 5) == 0; }

void fillrecord(DriverRecord& record, const char* line, int length) {
  int kept = length < kDriverTextWidth ? length : kDriverTextWidth;
  std::memcpy(record.text, line, static_cast<size_t>(kept));
  std::memset(record.text + kept, 0, static_cast<size_t>(kDriverTextWidth - kept));
}

bool recorddateok(const DriverRecord& record) { return datecheck(record.text + 26, 2, 31, 0, 0); }

std::string citynotfound(const DriverRecord& record) {
  return std::string("City Not Found in CITIES.DAT: ") + messagetext(cityasread(record)) + "\n\r";
}

std::string invaliddate(const DriverRecord& record) {
  return std::string("Invalid Date in Driver: ") + messagetext(cityasread(record)) +
         "\n\r...date type must match that specified in DAWNTAB.CFG\n\r";
}

int lookupcity(const char* name) {
  int city = findcity(chartCities, name);
  if (city >= 0) valuesof(static_cast<uint16_t>(city));
  return city;
}

void readdriver(const char* name) {
  DriverSource& d = driverSource;
  d.file.close();
  d.spool.close();
  d.name = name;
  d.counted = 0;
  d.pass = DriverPass{};
  d.names = NameCache{};
  cityValues.clear();
  d.secondPass = false;
  bool opened = std::strcmp(name, "-") == 0 ? d.file.openfd(STDIN_FILENO) : d.file.open(name);
  if (!opened) endrun("Can't Open Driver File: " + messagetext(name) + "\r\n");
  // Read again from the start only what is a file and starts at its start
  // (standard input may be a file already partly read).
  d.rereadable = d.file.length() >= 0 &&
                 (std::strcmp(name, "-") != 0 || ::lseek(STDIN_FILENO, 0, SEEK_CUR) == 0);
}

void checkdriver(int jobs) {
  DriverSource& d = driverSource;
  cityValues.size();
  if (d.rereadable) {
    d.bytes = DriverBytes{d.file.descriptor(), 0, static_cast<uint64_t>(d.file.length())};
    d.bytes.begin = bytestart(d.bytes);
    d.counted = checkdriverbytes(d.bytes, jobs);
    return;
  }
  // A pipe: its bytes are kept as they come and checked on the way; the
  // chart then reads the spool like a file.
  d.spool.open();
  d.counted = checkdriverstream(d.file.descriptor(), d.spool, jobs);
  d.file.close();
  d.bytes = DriverBytes{d.spool.fd(), 0, d.spool.size()};
  d.bytes.begin = bytestart(d.bytes);
  ::lseek(d.spool.fd(), 0, SEEK_SET);
  if (!d.file.openfd(d.spool.fd())) endrun("Insufficient Memory.\r\n");
  d.rereadable = true;
}

DriverBytes driverbytes() { return givenRecords.next ? DriverBytes{} : driverSource.bytes; }

void usegivenrecords(RecordSource next, size_t count) {
  givenRecords.next = next;
  givenRecords.count = count;
}

void setplaceeventshook(PlaceEventsHook hook) { placeEventsHook = hook; }

void preparecity(uint16_t cityIndex) { valuesof(cityIndex); }

size_t driverlines() { return givenRecords.next ? givenRecords.count : driverSource.counted; }

size_t nextrecords(DriverRecord* records, size_t max) {
  if (givenRecords.next) {
    size_t n = 0;
    while (n < max && givenRecords.next(records[n])) ++n;
    return n;
  }
  DriverSource& d = driverSource;
  if (!d.secondPass) {
    d.secondPass = true;
    d.pass = DriverPass{};
    if (!d.file.rewind()) endrun("Can't Open Driver File: " + messagetext(d.name) + "\r\n");
  }
  // The file read again: never more lines than the check counted. Should
  // the file have changed between the readings, a city it no longer finds
  // ends the run as in the check.
  size_t n = 0;
  while (n < max && d.pass.lines < d.counted && nextline(records[n])) {
    setcity(d.pass, records[n]);
    ++d.pass.lines;
    ++n;
  }
  return n;
}

int16_t zoneoffset(char* code, int16_t longitudeMinutes) {
  int found = findzone(chartZones, code);
  if (found >= 0) return zoneminutes(chartZones.records[found]);
  std::memcpy(code, "???", 3);
  return static_cast<int16_t>(nominalzoneminutes(longitudeMinutes));
}

void lineevents(const DriverRecord& record, LineComputation& computation) {
  if (placeEventsHook && placeEventsHook(record, computation)) return;
  LineValues& values = computation.values;
  values.lineDate = dateparse(record.text + 26, 2);
  const CityCoords& city = chartCities.coords[record.cityIndex];
  const CityValues& place = valuesof(record.cityIndex);
  int16_t zone = place.zoneMinutes;
  values.lineDaylight = false;
  bool zoneGiven = printable(record.text[38]);
  if (zoneGiven) {
    std::memcpy(values.lineZoneCode, record.text + 37, 3);
    zone = zoneoffset(values.lineZoneCode, place.longitude);
  } else if (place.placeRules >= 0) {
    // The place's own clock on that date; the code shows its daylight saving.
    PlaceTime clock = chartPlaceZones.placetime(place.placeRules, values.lineDate);
    zone = clock.offsetMinutes;
    std::memcpy(values.lineZoneCode, place.zoneCode, 3);
    if (clock.daylight) values.lineZoneCode[1] = 'D';
    values.lineDaylight = clock.daylight;
  } else {
    std::memcpy(values.lineZoneCode, place.zoneCode, 3);
    if (city.dstFlag == 'Y' && isdst(values.lineDate)) {
      zone = static_cast<int16_t>(zone + 60);
      values.lineZoneCode[1] = 'D';
      values.lineDaylight = true;
    }
  }
  values.lineLatitude = place.latitude;
  values.lineLongitude = place.longitude;
  values.lineZoneMinutes = zone;
  suneventsby(chartSettings.method, computation.sun, values.lineDate, place.latitude,
              place.longitude, zone, computation.wanted);
}

void lineevents(const DriverRecord& record) {
  static LineComputation computation;
  lineevents(record, computation);
  lineValues = computation.values;
  sunEvents = computation.events();
}

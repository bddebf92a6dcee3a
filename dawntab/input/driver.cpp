#include "dawntab/input/driver.h"

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "dawntab/failure.h"
#include "dawntab/setup/databases.h"
#include "dawntab/setup/settings.h"
#include "dawntab/showntext.h"
#include "solar/citydb.h"
#include "solar/linefile.h"
#include "solar/method.h"
#include "solar/place.h"

LineValues lineValues;

namespace {

// What a city's record gives every line of that city: its Place (the
// coordinates, the zone code and offset of TIMEZONE.DAT, and its place rules
// when it has some, else the classic rule by its daylight-saving flag).
// Worked out when the city is first found, on whichever thread finds it; the
// lines of that city then only read it.
struct CityValues {
  std::atomic<bool> ready = false;
  Place place;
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
  // Per city: 1 once its zone file is known to be sound (checkcityzone).
  std::unique_ptr<std::atomic<uint8_t>[]> zoneChecked;
  void clear() {
    blocks.reset();
    owned.clear();
    zoneChecked.reset();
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
    zoneChecked = std::make_unique<std::atomic<uint8_t>[]>(chartCities.count + 1);
    for (size_t i = 0; i <= chartCities.count; ++i)
      zoneChecked[i].store(0, std::memory_order_relaxed);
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
  // two threads that meet here work out the same place), kept with it.
  const CityCoords& city = chartCities.coords[cityIndex];
  int16_t latitude = latitudeminutes(city);
  int16_t longitude = longitudeminutes(city);
  Place coded = codedplace(latitude, longitude, chartZones, city.cityZone, city.dstFlag == 'Y');
  int rules = chartPlaceZones.rulesfor(cityzonekey(city));
  Place place =
      rules >= 0 ? rulesplace(latitude, longitude, chartPlaceZones, rules, coded.zoneCode) : coded;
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
    values.place = place;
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
  DriverBytes bytes;        // the bytes the check and the chart read
  size_t counted = 0;       // chart lines the check found
  DriverPass pass;          // the reading under way
  NameCache names;
  bool secondPass = false;
};
DriverSource driverSource;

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
  // A zone code on the line replaces the city's zone and its rules.
  if (!zonegiven(record)) checkcityzone(record.cityIndex, cityasread(record));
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

bool zonegiven(const DriverRecord& record) { return printable(record.text[38]); }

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
  d.name = name;
  d.counted = 0;
  d.pass = DriverPass{};
  d.names = NameCache{};
  cityValues.clear();
  d.secondPass = false;
  bool opened = std::strcmp(name, "-") == 0 ? d.file.openfd(STDIN_FILENO) : d.file.open(name);
  if (!opened) endrun("Can't Open Driver File: " + messagetext(name) + "\r\n");
  cityValues.size();
  // Read again from the start only what is a file and starts at its start
  // (standard input may be a file already partly read).
  d.rereadable = d.file.length() >= 0 &&
                 (std::strcmp(name, "-") != 0 || ::lseek(STDIN_FILENO, 0, SEEK_CUR) == 0);
}

OpenedDriver openeddriver() { return {driverSource.file.descriptor(), driverSource.rereadable}; }

void usecheckeddriver(const DriverBytes& bytes, size_t counted) {
  DriverSource& d = driverSource;
  d.bytes = bytes;
  d.counted = counted;
  if (d.rereadable) return;
  // The spool is read from its start like a file from now on.
  d.file.close();
  ::lseek(bytes.fd, 0, SEEK_SET);
  if (!d.file.openfd(bytes.fd)) endrun("Insufficient Memory.\r\n");
  d.rereadable = true;
}

DriverBytes driverbytes() { return driverSource.bytes; }

const Place& cityplace(uint16_t cityIndex) { return valuesof(cityIndex).place; }

std::string cityzoneproblem(uint16_t cityIndex, std::string_view shown) {
  // A byte a city, read for every driver line: a problem ends the run, so
  // once a city is enough.
  if (!cityValues.zoneChecked) cityValues.size();
  std::atomic<uint8_t>& checked = cityValues.zoneChecked[cityIndex];
  if (checked.load(std::memory_order_relaxed)) return {};
  if (valuesof(cityIndex).place.rule == ClockRule::kZoneRules) {
    checked.store(1, std::memory_order_relaxed);
    return {};
  }
  PlaceZones::ZoneProblem problem =
      chartPlaceZones.zoneproblem(cityzonekey(chartCities.coords[cityIndex]));
  if (!problem.any()) {
    checked.store(1, std::memory_order_relaxed);
    return {};
  }
  while (!shown.empty() && shown.back() == ' ') shown.remove_suffix(1);
  return "dawntab: " + messagetext(shown) + ": zone " + problem.zone + ": " +
         messagetext(problem.file) + " is missing or holds no zone rules\n";
}

void checkcityzone(uint16_t cityIndex, std::string_view shown) {
  std::string problem = cityzoneproblem(cityIndex, shown);
  if (!problem.empty()) endrun(problem);
}

std::string cityzoneproblem(const DriverRecord& record) {
  return cityzoneproblem(record.cityIndex, cityasread(record));
}

size_t driverlines() { return driverSource.counted; }

size_t nextrecords(DriverRecord* records, size_t max) {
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

void lineevents(const DriverRecord& record, LineComputation& computation) {
  LineValues& values = computation.values;
  values.lineDate = dateparse(record.text + 26, 2);
  const Place& own = valuesof(record.cityIndex).place;
  // A zone code on the line replaces the place's clock for that line.
  Place coded;
  bool zoneGiven = zonegiven(record);
  if (zoneGiven)
    coded =
        codedplace(own.latitudeMinutes, own.longitudeMinutes, chartZones, record.text + 37, false);
  placeevents(zoneGiven ? coded : own, computation);
}

void placeevents(const Place& place, LineComputation& computation) {
  LineValues& values = computation.values;
  DaySky sky = skyon(place, chartSettings.method, values.lineDate, computation.sun,
                     computation.wanted, chartSettings.horizonDip);
  std::memcpy(values.lineZoneCode, sky.zoneCode, 3);
  values.lineDaylight = sky.daylight;
  values.lineLatitude = place.latitudeMinutes;
  values.lineLongitude = place.longitudeMinutes;
  values.lineZoneMinutes = sky.zoneMinutes;
  // The tz abbreviation of the script outputs comes from the rules, when the
  // line's clock is theirs.
  values.linePlaceRules = place.rule == ClockRule::kZoneRules ? place.rules : -1;
}

void lineevents(const DriverRecord& record) {
  static LineComputation computation;
  lineevents(record, computation);
  lineValues = computation.values;
  sunEvents = computation.events();
}

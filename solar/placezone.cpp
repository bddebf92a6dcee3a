#include "solar/placezone.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "solar/tzif.h"

namespace {

using Instant = std::int64_t;  // seconds since 1970-01-01T00:00:00Z
using Day = std::int64_t;      // days since 1970-01-01

// From one day of the year on, the same noon offset and daylight flag.
// Four bytes, so that a year of up to three fits in 16 with its count.
struct Segment {
  std::uint16_t firstDay;  // 0-based day of the year; the top bit: daylight saving
  std::int16_t offset;     // minutes

  static constexpr std::uint16_t kDaylight = 0x8000;
  Segment() = default;
  Segment(int day, PlaceTime t)
      : firstDay(static_cast<std::uint16_t>(day | (t.daylight ? kDaylight : 0))),
        offset(t.offsetMinutes) {}
  int day() const { return firstDay & ~kDaylight; }
  PlaceTime time() const { return PlaceTime{offset, (firstDay & kDaylight) != 0}; }
};

// A year's segments: a few held in place (the usual year has one to three),
// a year of more in its block's pool.
struct YearRules {
  static constexpr int kHeld = 3;
  std::uint16_t count = 0;
  std::uint16_t pooled = 0;  // where the segments start in Block::pool, count > kHeld
  Segment held[kHeld];
};
static_assert(sizeof(YearRules) == 16);

constexpr int kBlockYears = 8;  // years worked out together, in one pass over the changes
constexpr std::int64_t kFirstKeptYear = 0;
constexpr int kChunkBlocks = 32;  // a chunk: 256 years
constexpr int kChunks = 40;       // years 0 to 10239 are kept once worked out

struct Block {
  YearRules years[kBlockYears];
  std::vector<Segment> pool;
};

// Blocks are worked out at their first use and then only read: the charts
// of dawntab ask from several threads at once. A block is published once
// and never changed or moved; the thread that loses a race to publish one
// drops its own copy.
struct Chunk {
  std::atomic<Block*> blocks[kChunkBlocks] = {};
  ~Chunk() {
    for (auto& b : blocks) delete b.load();
  }
};

// The years most drivers ask about, each as one word in the zone's flat
// table, so that a date's noon offset is one read: bit 0 set once worked
// out; bits 1-9 and 10-18 the first days (0-based) of the year's second and
// third parts (kNoDay when it has fewer); from bit 19 on, 13 bits a part:
// the offset in minutes (12 bits, two's complement) and the daylight flag.
// A year of more parts, or an offset past 12 bits, is kAsBlock: read from
// its block.
constexpr std::int64_t kFlatFirstYear = 1800;
constexpr int kFlatYears = 400;
constexpr std::uint64_t kNoDay = 0x1FF;
constexpr std::uint64_t kAsBlock = 1;  // worked out, but not held in the word
constexpr int kPartBits = 13;

std::uint64_t flatword(const YearRules& year, const Segment* segments) {
  if (year.count > 3) return kAsBlock;
  std::uint64_t word = 1 | (kNoDay << 1) | (kNoDay << 10);
  for (int i = 0; i < year.count; ++i) {
    PlaceTime t = segments[i].time();
    if (t.offsetMinutes < -2048 || t.offsetMinutes > 2047) return kAsBlock;
    std::uint64_t part =
        (static_cast<std::uint64_t>(t.offsetMinutes) & 0xFFF) | (t.daylight ? 0x1000 : 0);
    word |= part << (19 + kPartBits * i);
    if (i > 0) {
      int shift = i == 1 ? 1 : 10;
      word &= ~(kNoDay << shift);
      word |= static_cast<std::uint64_t>(segments[i].day()) << shift;
    }
  }
  return word;
}

PlaceTime fromflat(std::uint64_t word, int day) {
  int part = (day >= static_cast<int>((word >> 1) & kNoDay)) +
             (day >= static_cast<int>((word >> 10) & kNoDay));
  std::uint64_t bits = word >> (19 + kPartBits * part);
  int offset = static_cast<int>(bits & 0xFFF);
  if (offset & 0x800) offset -= 0x1000;
  return PlaceTime{static_cast<std::int16_t>(offset), (bits & 0x1000) != 0};
}

// The flat table in pieces of 16 years, each made at its first use, so that
// a zone takes room only for the years asked about. Each word is written
// once, by whichever thread first works its year out; all write the same.
constexpr int kPieceYears = 16;
struct FlatPiece {
  std::atomic<std::uint64_t> words[kPieceYears] = {};
};

struct Zone {
  ZoneRules tz;
  std::atomic<FlatPiece*> flat[kFlatYears / kPieceYears] = {};
  std::atomic<Chunk*> chunks[kChunks] = {};
  ~Zone() {
    for (auto& p : flat) delete p.load();
    for (auto& c : chunks) delete c.load();
  }
};
static_assert(kFlatYears % kPieceYears == 0);

template <typename T>
T* publish(std::atomic<T*>& slot, std::unique_ptr<T> made) {
  T* expected = nullptr;
  if (slot.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel))
    return made.release();
  return expected;  // another thread was first
}

bool regularfile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Seconds to whole minutes, halves away from zero.
std::int16_t minutesof(int seconds) {
  return static_cast<std::int16_t>((seconds >= 0 ? seconds + 30 : seconds - 30) / 60);
}

// The offset of the nearest standard-time period before (back) or after the
// instant, if there is one within reach.
bool standardnear(const ZoneRules& tz, Instant at, bool back, int& offset) {
  ZoneRules::Change tr;
  Instant t = back ? at + 1 : at;
  for (int step = 0; step < 64; ++step) {
    if (!(back ? tz.prevchange(t, tr) : tz.nextchange(t, tr))) return false;
    Instant change = tr.at;
    ZoneRules::Period period = tz.at(back ? change - 1 : change);
    if (!period.dst) {
      offset = period.offset;
      return true;
    }
    t = change;
  }
  return false;
}

// Whether a period the tz database marks as daylight time is ahead of its
// standard time: compared with the standard time before it or, where that
// has the same offset (the standard offset moved meanwhile, as in many zones
// in 1981-1992), with the one after it. Behind it is the negative daylight
// saving of Dublin's winter or Morocco's Ramadan hour; with no standard time
// to compare with, it is ordinary daylight time.
bool aheadofstandard(const ZoneRules& tz, Instant at, int offset) {
  int standard;
  if (standardnear(tz, at, true, standard) && standard != offset) return offset > standard;
  if (standardnear(tz, at, false, standard) && standard != offset) return offset > standard;
  return true;
}

// The instant of 12:00 local clock time of the day; in a gap or an overlap,
// by the offset in force before the change.
Instant noonof(const ZoneRules& tz, Day day) {
  ZoneRules::Reading r = tz.local(day * 86400 + 43200);
  return r.kind == ZoneRules::Reading::Skipped ? r.change - 1 : r.pre;
}

// The first day whose 12:00 local clock time lies at or after a clock
// change from civil time `from` to `to`: before it noon is in the offset
// before the change (a noon in the gap or the overlap included), from it on
// in the offset after.
Day firstdayafter(std::int64_t from, std::int64_t to) {
  std::int64_t later = std::max(from, to);
  Day day = floordays(later);
  if (day * 86400 + 43200 < later) day += 1;
  return day;
}

// The years of the block that holds `year`: what is in force at noon of the
// block's first day, then at each clock change, split into the years.
// Whether daylight saving is in force is worked out once a change.
std::unique_ptr<Block> buildblock(const ZoneRules& tz, std::int64_t firstYear) {
  auto block = std::make_unique<Block>();
  const Day start = daysfromcivil(firstYear, 1, 1);
  const Day end = daysfromcivil(firstYear + kBlockYears, 1, 1);
  struct Change {
    Day day;     // the first day of it at noon
    int offset;  // seconds
    bool dst;
    Instant at;
  };
  std::vector<Change> changes;
  auto add = [&changes](Day day, const ZoneRules::Period& period, Instant at) {
    // A later change on the same day decides that day's noon.
    if (!changes.empty() && changes.back().day == day) changes.pop_back();
    if (!changes.empty() && changes.back().offset == period.offset &&
        changes.back().dst == period.dst)
      return;
    changes.push_back(Change{day, period.offset, period.dst, at});
  };
  Instant noon = noonof(tz, start);
  add(start, tz.at(noon), noon);
  ZoneRules::Change tr;
  Instant t = noon;
  while (tz.nextchange(t, tr)) {
    Instant change = tr.at;
    if (change <= t) break;
    Day day = firstdayafter(tr.from, tr.to);
    if (day >= end) break;
    if (day > start) add(day, tz.at(change), change);
    t = change;
  }

  std::vector<PlaceTime> times;
  times.reserve(changes.size());
  for (const Change& c : changes)
    times.push_back({minutesof(c.offset), c.dst && aheadofstandard(tz, c.at, c.offset)});

  size_t next = 0;  // the first change after the year's first day
  for (std::int64_t y = firstYear; y < firstYear + kBlockYears; ++y) {
    const Day first = daysfromcivil(y, 1, 1);
    const Day after = daysfromcivil(y + 1, 1, 1);
    while (next < changes.size() && changes[next].day <= first) ++next;
    Segment segments[400];
    int count = 0;
    segments[count++] = Segment(0, times[next - 1]);
    for (size_t i = next; i < changes.size() && changes[i].day < after && count < 400; ++i)
      segments[count++] = Segment(static_cast<int>(changes[i].day - first), times[i]);
    YearRules& rules = block->years[y - firstYear];
    if (count > YearRules::kHeld) {
      rules.pooled = static_cast<std::uint16_t>(block->pool.size());
      block->pool.insert(block->pool.end(), segments, segments + count);
    } else {
      std::copy(segments, segments + count, rules.held);
    }
    rules.count = static_cast<std::uint16_t>(count);
  }
  return block;
}

// What is in force on a day of a block's year.
PlaceTime intheyear(const Block& block, int yearInBlock, int day) {
  const YearRules& year = block.years[yearInBlock];
  const Segment* segment = year.count > YearRules::kHeld ? &block.pool[year.pooled] : year.held;
  const Segment* last = segment + year.count;
  while (segment + 1 < last && segment[1].day() <= day) ++segment;
  return segment->time();
}

}  // namespace

// The zones are loaded by rulesfor, on any thread; a handle indexes a table
// of room for every name, which therefore never moves while placetime reads
// it from others.
//
// TZNAMES.DAT is kept as read and searched for the first few keys asked
// for (a small chart names one or two), and made into its table only when
// more are asked for.
struct PlaceZones::State {
  static constexpr int kSearchedKeys = 8;
  std::string text;     // TZNAMES.DAT, until names holds it
  bool parsed = false;  // names holds every record
  ZoneNameTable names;
  std::unordered_map<int, int> byKey;               // key -> handle or -1
  std::unordered_map<std::string, int> byName;      // zone name -> handle or -1
  std::unordered_map<int, std::string> failedKeys;  // key -> its zone name that did not load
  std::unique_ptr<std::unique_ptr<Zone>[]> zones;
  size_t zoneRoom = 0;   // slots of zones
  size_t zoneCount = 0;  // slots in use
  std::mutex loading;    // over the maps and slots, while rulesfor runs on several threads

  // Keeps a zone loaded by name (found: it is installed), unless one of that
  // name is kept already; its handle or -1.
  int keep(const std::string& name, bool found, ZoneRules&& tz) {
    auto loaded = byName.find(name);
    if (loaded != byName.end()) return loaded->second;
    int handle = -1;
    if (found) {
      handle = static_cast<int>(zoneCount);
      zones[zoneCount] = std::make_unique<Zone>();
      zones[zoneCount++]->tz = std::move(tz);
    }
    byName.emplace(name, handle);
    return handle;
  }
};

PlaceZones::PlaceZones() : state_(std::make_unique<State>()) {}
PlaceZones::~PlaceZones() = default;
PlaceZones::PlaceZones(PlaceZones&&) noexcept = default;
PlaceZones& PlaceZones::operator=(PlaceZones&&) noexcept = default;

const char* zoneinfodir() {
  const char* dir = std::getenv("TZDIR");
  return dir && *dir ? dir : "/usr/share/zoneinfo";
}

void PlaceZones::load(const char* programDir) {
  std::string path = std::string(programDir ? programDir : "") + "TZNAMES.DAT";
  state_ = std::make_unique<State>();
  readzonenamestext(path.c_str(), state_->text);
  // Room for a zone a line: at least one a record.
  const std::string& text = state_->text;
  state_->zoneRoom = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  state_->zones = std::make_unique<std::unique_ptr<Zone>[]>(state_->zoneRoom);
}

void PlaceZones::usenames(ZoneNameTable names) {
  state_ = std::make_unique<State>();
  state_->names = std::move(names);
  state_->parsed = true;
  state_->zoneRoom = state_->names.names.size();
  state_->zones = std::make_unique<std::unique_ptr<Zone>[]>(state_->zoneRoom);
}

bool PlaceZones::hasnames() const {
  return state_->parsed ? !state_->names.names.empty() : haszonenames(state_->text);
}

namespace {

// Zone files are a few kilobytes; one past this is not one.
constexpr off_t kLargestZoneFile = 1 << 20;

// The bytes of a regular file of at most kLargestZoneFile bytes.
bool readzonefile(const std::string& path, std::string& bytes) {
  if (!regularfile(path)) return false;  // never open a device or a pipe
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kLargestZoneFile;
  if (ok) {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      ssize_t n = ::read(fd, &bytes[got], bytes.size() - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    ok = got == bytes.size();
  }
  ::close(fd);
  return ok;
}

// The zone of a safe name, loaded; false when the zoneinfo has none of it:
// only a regular file of the zoneinfo directory that holds zone rules.
bool loadzone(const std::string& name, ZoneRules& tz) {
  std::string bytes;
  return zonenamesafe(name) && readzonefile(std::string(zoneinfodir()) + "/" + name, bytes) &&
         tz.parse(bytes);
}

// The civil day of a date as dayofyear counts it (30 February is in March).
Day civildayof(const DateParts& date) {
  CivilDate civil = civilof(date);
  return daysfromcivil(civil.year, civil.month, civil.day);
}

}  // namespace

bool zoneinstalled(const std::string& name) {
  ZoneRules tz;
  return loadzone(name, tz);
}

int PlaceZones::handlefor(const std::string& name) {
  State& s = *state_;
  auto loaded = s.byName.find(name);
  if (loaded != s.byName.end()) return loaded->second;
  ZoneRules tz;
  bool found = loadzone(name, tz);
  return s.keep(name, found, std::move(tz));
}

int PlaceZones::rulesfor(int key) {
  State& s = *state_;
  std::string zoneName;
  {
    std::lock_guard<std::mutex> lock(s.loading);
    auto known = s.byKey.find(key);
    if (known != s.byKey.end()) return known->second;
    if (!s.parsed && s.byKey.size() >= State::kSearchedKeys) {
      parsezonenames(s.text.data(), s.text.size(), s.names);
      s.parsed = true;
      s.text = std::string();
    }
    std::string searched;
    const std::string* name = s.parsed ? s.names.find(key) : findzonename(s.text, key, searched);
    if (name == nullptr) return s.byKey.emplace(key, -1).first->second;
    auto loaded = s.byName.find(*name);
    if (loaded != s.byName.end()) {
      if (loaded->second < 0) s.failedKeys.emplace(key, *name);
      return s.byKey.emplace(key, loaded->second).first->second;
    }
    zoneName = *name;
  }
  // The zone file is read and worked out without the lock, so that threads
  // load different zones at once.
  ZoneRules tz;
  bool found = loadzone(zoneName, tz);
  std::lock_guard<std::mutex> lock(s.loading);
  auto known = s.byKey.find(key);
  if (known != s.byKey.end()) return known->second;
  int handle = s.keep(zoneName, found, std::move(tz));
  if (handle < 0) s.failedKeys.emplace(key, zoneName);
  s.byKey.emplace(key, handle);
  return handle;
}

PlaceZones::ZoneProblem PlaceZones::zoneproblem(int key) const {
  std::string zone;
  {
    std::lock_guard<std::mutex> lock(state_->loading);
    auto failed = state_->failedKeys.find(key);
    if (failed == state_->failedKeys.end()) return {};
    zone = failed->second;
  }
  if (zoneinfomissing()) return {};
  return {zone, std::string(zoneinfodir()) + "/" + zone};
}

int PlaceZones::rulesforzone(const std::string& name) {
  State& s = *state_;
  if (s.byName.count(name) == 0) {
    // Room for one zone more: the keys' zones keep theirs.
    auto zones = std::make_unique<std::unique_ptr<Zone>[]>(s.zoneRoom + 1);
    for (size_t i = 0; i < s.zoneCount; ++i) zones[i] = std::move(s.zones[i]);
    s.zones = std::move(zones);
    ++s.zoneRoom;
  }
  return handlefor(name);
}

namespace {

// The noon offset of a date from its block, worked out at its first use;
// the year's word of the flat table is written on the way.
PlaceTime fromblock(Zone& zone, std::int64_t y, const DateParts& date, std::uint64_t flatYear) {
  std::int64_t inBlock = ((y % kBlockYears) + kBlockYears) % kBlockYears;
  std::int64_t firstYear = y - inBlock;
  int day = dayofyear(date) - 1;
  std::int64_t blockNumber = (firstYear - kFirstKeptYear) / kBlockYears;
  if (firstYear < kFirstKeptYear || blockNumber >= kChunks * kChunkBlocks) {
    // Far outside the years any driver writes: worked out, not kept.
    return intheyear(*buildblock(zone.tz, firstYear), static_cast<int>(inBlock), day);
  }
  std::atomic<Chunk*>& chunkSlot = zone.chunks[blockNumber / kChunkBlocks];
  Chunk* chunk = chunkSlot.load(std::memory_order_acquire);
  if (chunk == nullptr) chunk = publish(chunkSlot, std::make_unique<Chunk>());
  std::atomic<Block*>& blockSlot = chunk->blocks[blockNumber % kChunkBlocks];
  Block* block = blockSlot.load(std::memory_order_acquire);
  if (block == nullptr) block = publish(blockSlot, buildblock(zone.tz, firstYear));
  if (flatYear < kFlatYears) {
    const YearRules& year = block->years[inBlock];
    std::atomic<FlatPiece*>& pieceSlot = zone.flat[flatYear / kPieceYears];
    FlatPiece* piece = pieceSlot.load(std::memory_order_acquire);
    if (piece == nullptr) piece = publish(pieceSlot, std::make_unique<FlatPiece>());
    piece->words[flatYear % kPieceYears].store(
        flatword(year, year.count > YearRules::kHeld ? &block->pool[year.pooled] : year.held),
        std::memory_order_relaxed);
  }
  return intheyear(*block, static_cast<int>(inBlock), day);
}

}  // namespace

PlaceTime PlaceZones::placetime(int rules, const DateParts& date) const {
  Zone& zone = *state_->zones[static_cast<size_t>(rules)];
  std::int64_t y = static_cast<std::int64_t>(date.century) * 100 + date.yearOfCentury;
  std::uint64_t flatYear = static_cast<std::uint64_t>(y - kFlatFirstYear);
  if (flatYear < kFlatYears) {
    const FlatPiece* piece = zone.flat[flatYear / kPieceYears].load(std::memory_order_acquire);
    if (piece != nullptr) {
      std::uint64_t word = piece->words[flatYear % kPieceYears].load(std::memory_order_relaxed);
      if (word > kAsBlock) return fromflat(word, dayofyear(date) - 1);
    }
  }
  return fromblock(zone, y, date, flatYear);
}

std::int64_t PlaceZones::localinstant(int rules, const DateParts& date,
                                      std::int32_t seconds) const {
  const ZoneRules& tz = state_->zones[static_cast<size_t>(rules)]->tz;
  // pre is the reading by the offset before a change: the later instant in
  // a gap, the earlier in an overlap, the only one elsewhere.
  return tz.local(civildayof(date) * 86400 + seconds).pre;
}

std::string PlaceZones::abbreviation(int rules, const DateParts& date) const {
  const ZoneRules& tz = state_->zones[static_cast<size_t>(rules)]->tz;
  return tz.at(noonof(tz, civildayof(date))).abbr;
}

bool PlaceZones::zoneinfomissing() const {
  return hasnames() && !regularfile(std::string(zoneinfodir()) + "/Etc/UTC");
}

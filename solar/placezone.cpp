#include "solar/placezone.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "cctz/civil_time.h"
#include "cctz/time_zone.h"

namespace {

using Instant = cctz::time_point<cctz::seconds>;

// From one day of the year on, the same noon offset and daylight flag.
struct Segment {
  std::uint16_t firstDay;  // 0-based day of the year
  PlaceTime time;
};

struct YearSegments {
  std::uint32_t start;  // into Zone::segments
  std::uint16_t count;
};

struct Zone {
  cctz::time_zone tz;
  std::unordered_map<std::int64_t, YearSegments> years;
  std::vector<Segment> segments;
};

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
bool standardnear(const cctz::time_zone& tz, Instant at, bool back, int& offset) {
  cctz::time_zone::civil_transition tr;
  Instant t = back ? at + cctz::seconds(1) : at;
  for (int step = 0; step < 64; ++step) {
    if (!(back ? tz.prev_transition(t, &tr) : tz.next_transition(t, &tr))) return false;
    Instant change = tz.lookup(tr.to).trans;
    cctz::time_zone::absolute_lookup period = tz.lookup(back ? change - cctz::seconds(1) : change);
    if (!period.is_dst) {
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
bool aheadofstandard(const cctz::time_zone& tz, Instant at, int offset) {
  int standard;
  if (standardnear(tz, at, true, standard) && standard != offset) return offset > standard;
  if (standardnear(tz, at, false, standard) && standard != offset) return offset > standard;
  return true;
}

// What is in force at 12:00 local clock time of the day.
PlaceTime noontime(const cctz::time_zone& tz, const cctz::civil_day& day) {
  cctz::civil_second noon(day.year(), day.month(), day.day(), 12, 0, 0);
  cctz::time_zone::civil_lookup cl = tz.lookup(noon);
  // In a gap or an overlap, the offset before the change.
  Instant at = cl.kind == cctz::time_zone::civil_lookup::SKIPPED ? cl.trans - cctz::seconds(1)
                                                                  : cl.pre;
  cctz::time_zone::absolute_lookup al = tz.lookup(at);
  bool daylight = al.is_dst && aheadofstandard(tz, at, al.offset);
  return PlaceTime{minutesof(al.offset), daylight};
}

bool same(const PlaceTime& a, const PlaceTime& b) {
  return a.offsetMinutes == b.offsetMinutes && a.daylight == b.daylight;
}

// The year's segments. Between the clock changes the noon offset stays the
// same, so it is asked for on the first day and on the days around each
// change only.
void buildyear(Zone& zone, std::int64_t year) {
  const cctz::civil_day first(year, 1, 1);
  const int days = static_cast<int>(cctz::civil_day(year + 1, 1, 1) - first);
  std::vector<int> asked = {0};
  cctz::time_zone::civil_transition tr;
  Instant t = cctz::convert(cctz::civil_second(year - 1, 12, 28, 0, 0, 0), cctz::utc_time_zone());
  const Instant end =
      cctz::convert(cctz::civil_second(year + 1, 1, 4, 0, 0, 0), cctz::utc_time_zone());
  while (zone.tz.next_transition(t, &tr)) {
    Instant change = zone.tz.lookup(tr.to).trans;
    if (change >= end || change <= t) break;
    int a = static_cast<int>(cctz::civil_day(tr.from) - first);
    int b = static_cast<int>(cctz::civil_day(tr.to) - first);
    for (int d = std::min(a, b) - 1; d <= std::max(a, b) + 2; ++d)
      if (d >= 0 && d < days) asked.push_back(d);
    t = change;
  }
  std::sort(asked.begin(), asked.end());
  asked.erase(std::unique(asked.begin(), asked.end()), asked.end());

  YearSegments entry{static_cast<std::uint32_t>(zone.segments.size()), 0};
  for (int d : asked) {
    PlaceTime pt = noontime(zone.tz, first + d);
    if (entry.count > 0 && same(zone.segments.back().time, pt)) continue;
    zone.segments.push_back(Segment{static_cast<std::uint16_t>(d), pt});
    ++entry.count;
  }
  zone.years.emplace(year, entry);
}

}  // namespace

struct PlaceZones::State {
  ZoneNameTable names;
  std::unordered_map<int, int> byKey;          // key -> handle or -1
  std::unordered_map<std::string, int> byName;  // zone name -> handle or -1
  std::vector<Zone> zones;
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
  ZoneNameTable names;
  std::string path = std::string(programDir ? programDir : "") + "TZNAMES.DAT";
  readzonenames(path.c_str(), names);
  usenames(std::move(names));
}

void PlaceZones::usenames(ZoneNameTable names) {
  state_ = std::make_unique<State>();
  state_->names = std::move(names);
}

bool PlaceZones::hasnames() const { return !state_->names.names.empty(); }

int PlaceZones::rulesfor(int key) {
  State& s = *state_;
  auto known = s.byKey.find(key);
  if (known != s.byKey.end()) return known->second;
  int handle = -1;
  const std::string* name = s.names.find(key);
  if (name != nullptr && zonenamesafe(*name)) {
    auto loaded = s.byName.find(*name);
    if (loaded != s.byName.end()) {
      handle = loaded->second;
    } else {
      // Only a regular file of the zoneinfo directory is handed to cctz,
      // which then reads it by the same path.
      cctz::time_zone tz;
      if (regularfile(std::string(zoneinfodir()) + "/" + *name) &&
          cctz::load_time_zone(*name, &tz)) {
        handle = static_cast<int>(s.zones.size());
        s.zones.push_back(Zone{tz, {}, {}});
      }
      s.byName.emplace(*name, handle);
    }
  }
  s.byKey.emplace(key, handle);
  return handle;
}

PlaceTime PlaceZones::placetime(int rules, const DateParts& date) {
  Zone& zone = state_->zones[static_cast<size_t>(rules)];
  std::int64_t year = static_cast<std::int64_t>(date.century) * 100 + date.yearOfCentury;
  auto found = zone.years.find(year);
  if (found == zone.years.end()) {
    buildyear(zone, year);
    found = zone.years.find(year);
  }
  const YearSegments& entry = found->second;
  int day = dayofyear(date) - 1;
  const Segment* segment = &zone.segments[entry.start];
  for (std::uint16_t i = 1; i < entry.count; ++i) {
    const Segment& next = zone.segments[entry.start + i];
    if (next.firstDay > day) break;
    segment = &next;
  }
  return segment->time;
}

bool PlaceZones::zoneinfomissing() const {
  return hasnames() && !regularfile(std::string(zoneinfodir()) + "/Etc/UTC");
}

// The zoneinfo reader against libcctz over every zone file of the system's
// zoneinfo: what is in force at each day's 00:00 and 12:00 UTC and at and
// just before every change, each day's local 12:00 and the local times
// around every change read both ways, and the changes found walking forward
// and back, for the years 1800-2199 and a few far ones.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cctz/civil_time.h"
#include "cctz/time_zone.h"
#include "solar/civilseconds.h"
#include "solar/tzif.h"

namespace {

namespace fs = std::filesystem;
using Instant = cctz::time_point<cctz::seconds>;

std::int64_t secondsof(Instant t) { return t.time_since_epoch().count(); }
Instant instantof(std::int64_t s) { return Instant(cctz::seconds(s)); }

cctz::civil_second civilof(std::int64_t local) {
  return cctz::civil_second(1970, 1, 1, 0, 0, 0) + local;
}
std::int64_t localof(const cctz::civil_second& cs) {
  return cs - cctz::civil_second(1970, 1, 1, 0, 0, 0);
}

std::string readall(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compares both readers at one instant and at one local time; counts and
// names the first few differences.
struct Compare {
  const std::string& name;
  const cctz::time_zone& theirs;
  const ZoneRules& ours;
  int failures = 0;

  void fail(const std::string& what) {
    if (++failures <= 5) ADD_FAILURE() << name << ": " << what;
  }

  void instant(std::int64_t t) {
    cctz::time_zone::absolute_lookup a = theirs.lookup(instantof(t));
    ZoneRules::Period b = ours.at(t);
    if (a.offset != b.offset || a.is_dst != b.dst || std::string(a.abbr) != b.abbr) {
      std::ostringstream s;
      s << "at " << t << ": " << a.offset << " " << a.is_dst << " " << a.abbr << " against "
        << b.offset << " " << b.dst << " " << b.abbr;
      fail(s.str());
    }
  }

  void local(std::int64_t cs) {
    cctz::time_zone::civil_lookup a = theirs.lookup(civilof(cs));
    ZoneRules::Reading b = ours.local(cs);
    int kind = a.kind == cctz::time_zone::civil_lookup::UNIQUE    ? ZoneRules::Reading::Unique
               : a.kind == cctz::time_zone::civil_lookup::SKIPPED ? ZoneRules::Reading::Skipped
                                                                   : ZoneRules::Reading::Repeated;
    if (kind != b.kind || secondsof(a.pre) != b.pre || secondsof(a.post) != b.post ||
        (kind != ZoneRules::Reading::Unique && secondsof(a.trans) != b.change)) {
      std::ostringstream s;
      s << "local " << cs << ": kind " << kind << " pre " << secondsof(a.pre) << " trans "
        << secondsof(a.trans) << " post " << secondsof(a.post) << " against kind " << b.kind
        << " " << b.pre << " " << b.change << " " << b.post;
      fail(s.str());
    }
  }

  void days(std::int64_t firstYear, std::int64_t endYear) {
    for (std::int64_t d = dayfromcivil(firstYear, 1, 1); d < dayfromcivil(endYear, 1, 1); ++d) {
      instant(d * 86400);
      instant(d * 86400 + 43200);
      local(d * 86400 + 43200);
    }
  }

  // Forward from `from` to `until` by both readers' changes, then back.
  void changes(std::int64_t from, std::int64_t until) {
    std::vector<std::int64_t> seen;
    std::int64_t t = from;
    while (true) {
      cctz::time_zone::civil_transition a;
      ZoneRules::Change b;
      bool hasA = theirs.next_transition(instantof(t), &a);
      bool hasB = ours.nextchange(t, b);
      if (hasA && localof(a.from) > until + 86400 * 2) hasA = false;
      if (hasB && b.at > until) hasB = false;
      if (hasA != hasB) {
        fail("a change after " + std::to_string(t) + " by one reader only");
        return;
      }
      if (!hasA) break;
      std::int64_t at = secondsof(theirs.lookup(a.to).trans);
      if (at != b.at || localof(a.from) != b.from || localof(a.to) != b.to) {
        std::ostringstream s;
        s << "change after " << t << ": " << at << " " << localof(a.from) << " "
          << localof(a.to) << " against " << b.at << " " << b.from << " " << b.to;
        fail(s.str());
        return;
      }
      seen.push_back(b.at);
      instant(b.at);
      instant(b.at - 1);
      for (std::int64_t cs : {b.from - 1, b.from, b.to - 1, b.to, b.to + 1, (b.from + b.to) / 2,
                              b.from + 3600, b.to - 3600})
        local(cs);
      t = b.at;
    }
    for (size_t i = seen.size(); i-- > 1;) {
      cctz::time_zone::civil_transition a;
      ZoneRules::Change b;
      bool hasA = theirs.prev_transition(instantof(seen[i]), &a);
      bool hasB = ours.prevchange(seen[i], b);
      if (!hasA || !hasB || secondsof(theirs.lookup(a.to).trans) != b.at || b.at != seen[i - 1] ||
          localof(a.from) != b.from) {
        fail("the change before " + std::to_string(seen[i]));
        return;
      }
    }
  }
};

bool istzif(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  return in.read(magic, 4) && std::string(magic, 4) == "TZif";
}

TEST(ZoneinfoReader, EveryZoneFileReadsAsCctzReadsIt) {
  const char* dir = std::getenv("TZDIR");
  const fs::path root = dir && *dir ? dir : "/usr/share/zoneinfo";
  if (!fs::is_regular_file(root / "Etc/UTC")) GTEST_SKIP() << "no zoneinfo installed";
  std::set<std::string> compared;  // the same rules under several names: once
  int files = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || !istzif(e.path())) continue;
    const std::string name = fs::relative(e.path(), root).string();
    const std::string bytes = readall(e.path());
    ++files;
    ZoneRules ours;
    cctz::time_zone theirs;
    const bool loaded = cctz::load_time_zone(name, &theirs);
    ASSERT_EQ(ours.parse(bytes), loaded) << name;
    if (!loaded || !compared.insert(bytes).second) continue;
    Compare c{name, theirs, ours};
    c.days(1800, 2200);
    for (std::int64_t y : {1, 1000, 3000, 9999}) c.days(y, y + 1);
    c.changes(dayfromcivil(1799, 6, 1) * 86400, dayfromcivil(2200, 1, 1) * 86400);
    for (std::int64_t y : {1, 1000}) c.changes(dayfromcivil(y, 1, 1) * 86400, dayfromcivil(y + 1, 1, 1) * 86400);
    EXPECT_EQ(c.failures, 0) << name;
  }
  EXPECT_GT(files, 300);
}

}  // namespace

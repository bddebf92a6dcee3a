// The zoneinfo reader against libcctz over every zone file of the system's
// zoneinfo: what is in force at each day's 00:00 and 12:00 UTC and at and
// just before every change, each day's local 12:00 and the local times
// around every change read both ways, and the changes found walking forward
// and back, for the years 1800-2199 and a few far ones. (The changes are
// walked to 2200 only: libcctz lists those of a zone's last rule for 400
// years past its last listed change and none after, where the reader goes
// on by the rule.)

#include <gtest/gtest.h>

#include <algorithm>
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
#include "solar/calendar.h"
#include "solar/tzif.h"
#include "tzif_files.h"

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
        << secondsof(a.trans) << " post " << secondsof(a.post) << " against kind " << b.kind << " "
        << b.pre << " " << b.change << " " << b.post;
      fail(s.str());
    }
  }

  void days(std::int64_t firstYear, std::int64_t endYear) {
    for (std::int64_t d = daysfromcivil(firstYear, 1, 1); d < daysfromcivil(endYear, 1, 1); ++d) {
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
        s << "change after " << t << ": " << at << " " << localof(a.from) << " " << localof(a.to)
          << " against " << b.at << " " << b.from << " " << b.to;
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

void compareall(const std::string& name, const cctz::time_zone& theirs, const ZoneRules& ours) {
  Compare c{name, theirs, ours};
  c.days(1800, 2200);
  for (std::int64_t y : {1, 1000, 3000, 9999}) c.days(y, y + 1);
  c.changes(daysfromcivil(1799, 6, 1) * 86400, daysfromcivil(2200, 1, 1) * 86400);
  for (std::int64_t y : {1, 1000})
    c.changes(daysfromcivil(y, 1, 1) * 86400, daysfromcivil(y + 1, 1, 1) * 86400);
  EXPECT_EQ(c.failures, 0) << name;
}

// The zone files in shards, the files of a shard by their place in the
// sorted list; files of the same bytes are compared once.
constexpr int kShards = 8;
class EveryZoneFile : public ::testing::TestWithParam<int> {};

TEST_P(EveryZoneFile, ReadsAsCctzReadsIt) {
  const char* dir = std::getenv("TZDIR");
  const fs::path root = dir && *dir ? dir : "/usr/share/zoneinfo";
  if (!fs::is_regular_file(root / "Etc/UTC")) GTEST_SKIP() << "no zoneinfo installed";
  std::vector<fs::path> paths;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && istzif(e.path())) paths.push_back(e.path());
  std::sort(paths.begin(), paths.end());
  EXPECT_GT(paths.size(), 300u);
  std::set<std::string> seen;
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string bytes = readall(paths[i]);
    if (!seen.insert(bytes).second) continue;
    if (static_cast<int>(seen.size() % kShards) != GetParam()) continue;
    const std::string name = fs::relative(paths[i], root).string();
    ZoneRules ours;
    cctz::time_zone theirs;
    const bool loaded = cctz::load_time_zone(name, &theirs);
    ASSERT_EQ(ours.parse(bytes), loaded) << name;
    if (loaded) compareall(name, theirs, ours);
  }
}
INSTANTIATE_TEST_SUITE_P(Shards, EveryZoneFile, ::testing::Range(0, kShards));

// Files of the test's own for the forms of the TZ string the system's
// zones do not use (Jn, n, times past a day, all-year daylight saving).
TEST(ZoneinfoReader, TzStringFormsReadAsCctzReadsThem) {
  char pattern[] = "/tmp/tzif_cctz_test.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path root = pattern;
  const char* before = std::getenv("TZDIR");
  const std::string saved = before ? before : "";
  setenv("TZDIR", root.c_str(), 1);
  const struct {
    const char* footer;
    bool lastIsDst;  // the listed change is into the daylight time
  } cases[] = {
      {"EST5EDT,M3.2.0,M11.1.0", false},
      {"AAA3BBB,J60/2,J300/2", false},
      {"AAA3BBB,59/2,300/-3", false},
      {"<+10>-10<+11>,M10.1.0/-1,M4.1.0/167", false},
      {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", false},
      {"IST-2IDT,M3.4.4/26,M10.5.0", false},
      {"XXX-4:30YYY-5:45:15,J1/0:30,J365/23:59:59", false},
      {"<-0330>3:30<-0230>,M3.2.0/-2:30,M11.1.0/-2:30:00", false},
      {"<-03>3<-02>,0/0,J365/25", true},  // daylight saving all year
      {"JST-9", false},
  };
  int n = 0;
  for (const auto& c : cases) {
    PosixZone rule;
    ASSERT_TRUE(parseposixzone(c.footer, rule)) << c.footer;
    if (rule.dstName.empty()) rule.dstName = "XDT";
    const std::vector<TzifType> types = {{-1234, false, "LMT"},
                                         {rule.stdOffset, false, rule.stdName},
                                         {rule.dstOffset, true, rule.dstName}};
    // As the zone compiler writes them: the rule's changes listed for a
    // few years (1990-1992), then the rule.
    std::vector<std::pair<std::int64_t, int>> listed = {{-2208988800, c.lastIsDst ? 2 : 1}};
    ZoneRules ruleOnly;
    ASSERT_TRUE(ruleOnly.parse(tziffile(listed, types, c.footer))) << c.footer;
    ZoneRules::Change change;
    for (std::int64_t t = daysfromcivil(1990, 1, 1) * 86400;
         ruleOnly.nextchange(t, change) && change.at < daysfromcivil(1993, 1, 1) * 86400;
         t = change.at)
      listed.emplace_back(change.at, ruleOnly.at(change.at).dst ? 2 : 1);
    const std::string name = "Test/Zone" + std::to_string(n++);
    fs::create_directories(root / "Test");
    std::ofstream(root / name, std::ios::binary) << tziffile(listed, types, c.footer);
    ZoneRules ours;
    cctz::time_zone theirs;
    ASSERT_TRUE(cctz::load_time_zone(name, &theirs)) << c.footer;
    ASSERT_TRUE(ours.parse(readall(root / name))) << c.footer;
    compareall(c.footer, theirs, ours);
  }
  if (before)
    setenv("TZDIR", saved.c_str(), 1);
  else
    unsetenv("TZDIR");
  fs::remove_all(root);
}

}  // namespace

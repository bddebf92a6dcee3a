// The zoneinfo reader on files of the test's own: the forms of the TZ
// string, and damaged files, which are refused whole and never read past.

#include "solar/tzif.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "solar/calendar.h"
#include "solar/posixtz.h"
#include "tzif_files.h"

namespace {

std::int64_t utc(std::int64_t y, int m, int d, int hh = 0, int mm = 0) {
  return daysfromcivil(y, m, d) * 86400 + hh * 3600 + mm * 60;
}

std::string systemfile(const char* name) {
  std::ifstream in(std::string("/usr/share/zoneinfo/") + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The changes of a year by the rule of a TZ string alone (one listed
// change, in 1900, into its standard time).
TEST(TzString, EachFormOfTheDatesAndTimes) {
  struct Case {
    const char* footer;
    std::int64_t year;
    std::int64_t into, outof;  // the instants, UTC
  } cases[] = {
      // Mm.w.d, the default 02:00: second Sunday of March, first of November.
      {"EST5EDT,M3.2.0,M11.1.0", 2026, utc(2026, 3, 8, 7), utc(2026, 11, 1, 6)},
      // week 5 is the last: Nuuk, with a negative time (-1 = 23:00 the day before).
      {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", 2026, utc(2026, 3, 28, 23 + 2), utc(2026, 10, 25, 1)},
      // Jn never counts 29 February: J60 is 1 March also in a leap year.
      {"AAA3BBB,J60/2,J300/2", 2024, utc(2024, 3, 1, 5), utc(2024, 10, 27, 4)},
      {"AAA3BBB,J60/2,J300/2", 2025, utc(2025, 3, 1, 5), utc(2025, 10, 27, 4)},
      // n counts from 0 and does count it: 59 is 29 February in a leap year.
      {"AAA3BBB,59/2,300/-3", 2024, utc(2024, 2, 29, 5), utc(2024, 10, 26, 23)},
      // Southern: out of daylight saving first; a time past a week (167 h).
      {"<+10>-10<+11>,M10.1.0,M4.1.0/167", 2026, utc(2026, 10, 3, 16), utc(2026, 4, 5, 167 - 11)},
      // Offsets with minutes and seconds, the daylight offset given.
      {"XXX-4:30YYY-5:45:15,J2/0:30,J365/23:59:59", 2026, utc(2026, 1, 2, 0, 30) - 4 * 3600 - 1800,
       utc(2026, 12, 31, 23, 59) + 59 - (5 * 3600 + 45 * 60 + 15)},
  };
  for (const Case& c : cases) {
    PosixZone rule;
    ASSERT_TRUE(parseposixzone(c.footer, rule)) << c.footer;
    std::vector<TzifType> types = {{rule.stdOffset, false, rule.stdName},
                                   {rule.dstOffset, true, rule.dstName}};
    ZoneRules z;
    ASSERT_TRUE(z.parse(tziffile({{utc(1900, 1, 1), 0}}, types, c.footer))) << c.footer;
    ZoneRules::Change change;
    ASSERT_TRUE(z.nextchange(utc(c.year, 1, 1), change));
    std::int64_t first = std::min(c.into, c.outof), second = std::max(c.into, c.outof);
    EXPECT_EQ(change.at, first) << c.footer;
    ASSERT_TRUE(z.nextchange(change.at, change));
    EXPECT_EQ(change.at, second) << c.footer;
    EXPECT_TRUE(z.at(c.into).dst) << c.footer;
    EXPECT_FALSE(z.at(c.into - 1).dst) << c.footer;
    EXPECT_EQ(z.at(c.into).abbr, rule.dstName) << c.footer;
    EXPECT_FALSE(z.at(c.outof).dst) << c.footer;
    EXPECT_TRUE(z.at(c.outof - 1).dst) << c.footer;
  }
}

TEST(TzString, WhatIsNotOne) {
  PosixZone rule;
  for (const char* bad :
       {"", "EST", "ES5", "EST25", "EST5EDT", "EST5EDT,M3.2.0", "EST5EDT,M13.2.0,M11.1.0",
        "EST5EDT,M3.6.0,M11.1.0", "EST5EDT,M3.2.7,M11.1.0", "EST5EDT,J0,J365", "EST5EDT,366,0",
        "EST5EDT,M3.2.0/168,M11.1.0", "<EST5", "<E>5", "EST5:60", "EST5EDT,M3.2.0,M11.1.0x",
        "EST5EDT4,M3.2.0,M11.1.0,"})
    EXPECT_FALSE(parseposixzone(bad, rule)) << bad;
  ASSERT_TRUE(parseposixzone("<-03>3<-02>,0/0,J365/25", rule));
  EXPECT_FALSE(rule.changes());  // all year daylight saving
  ASSERT_TRUE(parseposixzone("JST-9", rule));
  EXPECT_FALSE(rule.changes());
  EXPECT_EQ(rule.stdOffset, 9 * 3600);
}

// With no rule that changes, the last listed time holds for ever.
TEST(ZoneinfoReader, WithoutARuleTheLastTimeHolds) {
  std::vector<TzifType> types = {{-3 * 3600, false, "-03"}, {-2 * 3600, true, "-02"}};
  ZoneRules z;
  ASSERT_TRUE(z.parse(tziffile({{utc(2000, 1, 1), 1}}, types, "<-03>3<-02>,0/0,J365/25")));
  EXPECT_EQ(z.at(utc(9999, 7, 1)).offset, -2 * 3600);
  EXPECT_TRUE(z.at(utc(9999, 7, 1)).dst);
  ZoneRules::Change change;
  EXPECT_FALSE(z.nextchange(utc(2000, 1, 1), change));
  ASSERT_TRUE(z.parse(tziffile({{utc(2000, 1, 1), 1}}, types, "")));
  EXPECT_EQ(z.at(utc(3000, 1, 1)).abbr, std::string("-02"));
  EXPECT_EQ(z.at(utc(1999, 1, 1)).abbr, std::string("-03"));  // type 0 before the first
}

// Every cut of a real file is refused: the TZ string's line end closes it.
TEST(ZoneinfoReader, ATruncatedFileIsRefused) {
  for (const char* name : {"America/Denver", "Europe/Dublin", "Etc/UTC"}) {
    const std::string bytes = systemfile(name);
    if (bytes.empty()) GTEST_SKIP() << "no zoneinfo installed";
    ZoneRules z;
    ASSERT_TRUE(z.parse(bytes)) << name;
    for (size_t length = 0; length < bytes.size(); ++length)
      EXPECT_FALSE(z.parse(bytes.substr(0, length))) << name << " cut at " << length;
  }
}

TEST(ZoneinfoReader, ADamagedFileIsRefused) {
  const std::vector<TzifType> types = {{3600, false, "CET"}, {7200, true, "CEST"}};
  const std::string good = tziffile({{0, 1}, {86400, 0}}, types, "CET-1CEST,M3.5.0,M10.5.0/3");
  ZoneRules z;
  ASSERT_TRUE(z.parse(good));
  auto with = [&good](size_t at, const std::string& bytes) {
    return good.substr(0, at) + bytes + good.substr(at + bytes.size());
  };
  // The 64-bit header starts after the 32-bit block (44 + 2*5 + 2*6 + 9 bytes).
  const size_t second = 44 + 10 + 12 + 9;
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no magic", with(0, "TZiF")},
      {"no magic in the 64-bit data", with(second, "XZif")},
      {"a huge count of changes", with(second + 32, "\xff\xff\xff\xff")},
      {"a huge count of abbreviation bytes", with(second + 40, "\x7f\xff\xff\xff")},
      {"no types", with(second + 36, std::string("\0\0\0\0", 4))},
      {"a leap second record", with(second + 28, std::string("\0\0\0\1", 4))},
      {"flags for some types only", with(second + 20, std::string("\0\0\0\1", 4))},
      {"a change to a type not there", with(second + 44 + 16, "\x02")},
      {"changes out of order", with(second + 44, std::string("\0\0\0\0\0\2\0\0", 8))},
      {"a daylight flag of 2", with(second + 44 + 18 + 4, "\x02")},
      {"an abbreviation past the end", with(second + 44 + 18 + 5, "\x09")},
      {"abbreviations not ended", with(second + 44 + 18 + 12 + 8, "X")},
      {"a bad TZ string", good.substr(0, good.size() - 4) + "/99\n"},
      {"no TZ string", good.substr(0, good.rfind('\n', good.size() - 2))},
      {"the 32-bit data only", good.substr(0, second)},
      {"garbage", std::string(4096, '\xa5')},
  };
  for (const Case& c : cases) EXPECT_FALSE(z.parse(c.bytes)) << c.what;
  // A version 1 file: the 32-bit data, no TZ string.
  EXPECT_TRUE(z.parse(tzifblock({{0, 1}}, types, 4, '\0')));
  EXPECT_EQ(z.at(utc(2100, 1, 1)).offset, 7200);
}

}  // namespace

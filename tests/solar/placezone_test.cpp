// TZNAMES.DAT, the zone key of a city record, and the place rules over a
// zoneinfo directory of the test's own (TZDIR).

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "solar/citydb.h"
#include "solar/placezone.h"
#include "solar/tznames.h"

namespace {

namespace fs = std::filesystem;

ZoneNameTable parsed(const std::string& text) {
  ZoneNameTable table;
  parsezonenames(text.data(), text.size(), table);
  return table;
}

std::string nameof(const ZoneNameTable& table, int key) {
  const std::string* name = table.find(key);
  return name ? *name : "-";
}

TEST(ZoneNames, RecordLinesAndWhatIsSkipped) {
  struct Case {
    const char* text;
    int key;
    const char* name;  // "-": the key has no name
  } cases[] = {
      {"   1 Africa/Abidjan\r\n", 1, "Africa/Abidjan"},
      {"9999 America/Chicago\n", 9999, "America/Chicago"},
      {"  42 Europe/Dublin", 42, "Europe/Dublin"},         // no final line end
      {"  42 Europe/Dublin   \r\n", 42, "Europe/Dublin"},  // trailing blanks
      {"  42 Europe/Dublin \r", 42, "Europe/Dublin"},      // CR without LF at the end
      {"0042 Europe/Dublin\r\n", 42, "Europe/Dublin"},     // digits only
      {"* 42 Europe/Dublin\r\n", 42, "-"},                 // a comment
      {"42   Europe/Dublin\r\n", 42, "-"},                 // key not right-aligned
      {"  42Europe/Dublin\r\n", 42, "-"},                  // no blank in column 5
      {"  42  Europe/Dublin\r\n", 42, "-"},                // the name not in column 6
      {"   0 Europe/Dublin\r\n", 0, "-"},                  // key 0
      {"  -4 Europe/Dublin\r\n", -4, "-"},
      {"  4a Europe/Dublin\r\n", 4, "-"},
      {"  42 \r\n", 42, "-"},                  // no name
      {"  42 Europe/Du blin\r\n", 42, "-"},    // a blank inside
      {"  42 ../../etc/passwd\r\n", 42, "-"},  // out of the directory
      {"  42 Europe/../../x\r\n", 42, "-"},
      {"  42 /etc/localtime\r\n", 42, "-"},
      {"  42 file:/etc/passwd\r\n", 42, "-"},
      {"  42 Euro\xe9pe\r\n", 42, "-"},
      {"\xEF\xBB\xBF   7 Asia/Tokyo\r\n", 7, "Asia/Tokyo"},  // a UTF-8 mark first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(nameof(parsed(c.text), c.key), c.name);
  }
  // A NUL inside the name:
  EXPECT_EQ(nameof(parsed(std::string("  42 Europe/\0Dublin\r\n", 21)), 42), "-");
  // A line is one line whatever its length: the tail of a long comment or
  // record is no record of its own.
  const std::string record = "  42 Europe/Dublin\n";
  EXPECT_EQ(nameof(parsed("*" + std::string(80, '-') + record), 42), "-");
  EXPECT_EQ(nameof(parsed("  43 Europe/Paris" + std::string(80, ' ') + record), 42), "-");
}

TEST(ZoneNames, FirstOfTwoKeysWinsAndBadLinesDoNotStopTheRest) {
  ZoneNameTable t = parsed(
      "* keys\r\n"
      "   1 America/Chicago\r\n"
      "garbage \x01\x02\r\n"
      "\r\n"
      "   1 Europe/London\r\n"
      "   2 ../secret\r\n"
      "   2 Australia/Sydney\r\n"
      "   3 Asia/Tokyo");
  EXPECT_EQ(t.names.size(), 3u);
  EXPECT_EQ(nameof(t, 1), "America/Chicago");
  EXPECT_EQ(nameof(t, 2), "Australia/Sydney");  // the refused line was no record
  EXPECT_EQ(nameof(t, 3), "Asia/Tokyo");
}

TEST(ZoneNames, NamesThatMayBeLookedUp) {
  for (const char* ok : {"UTC", "America/Argentina/Buenos_Aires", "Etc/GMT+5", "Etc/GMT-14",
                         "America/Port-au-Prince", "./America/Chicago", "a..b"})
    EXPECT_TRUE(zonenamesafe(ok)) << ok;
  for (const char* bad : {"", "/usr/share/zoneinfo/UTC", "..", "../x", "a/../b", "a/..", "a b",
                          "a:b", "a\\b", "Europe/Dublin\r"})
    EXPECT_FALSE(zonenamesafe(bad)) << bad;
  EXPECT_FALSE(zonenamesafe(std::string(256, 'a')));
  EXPECT_TRUE(zonenamesafe(std::string(255, 'a')));
}

TEST(CityZoneKey, ColumnsFortyFiveToFortyEight) {
  struct Case {
    const char* field;
    int key;
  } cases[] = {
      {"    ", 0}, {"   1", 1},   {"  76", 76},  {" 236", 236}, {"9999", 9999}, {"0012", 12},
      {"   0", 0}, {"0000", 0},   {"  -5", 0},   {" +5 ", 0},   {"12  ", 0},    {" 1 2", 0},
      {"  AB", 0}, {"\r\n  ", 0}, {"  \r\n", 0}, {" 7\r\n", 0},
  };
  for (const Case& c : cases) {
    CityCoords coords;
    std::memset(&coords, ' ', sizeof coords);
    std::memcpy(coords.zoneKey, c.field, 4);
    EXPECT_EQ(cityzonekey(coords), c.key) << '"' << c.field << '"';
  }
}

// A directory of the test's own, removed at the end.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/placezone_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    unsetenv("TZDIR");
    fs::remove_all(dir_);
  }
  void write(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  fs::path dir_;
};

using ZoneNamesFile = TempDir;

TEST_F(ZoneNamesFile, OnlyARegularFileIsReadAndOnlyItsFirstMebibyte) {
  ZoneNameTable t;
  EXPECT_FALSE(readzonenames((dir_ / "TZNAMES.DAT").c_str(), t));  // missing
  fs::create_directory(dir_ / "adir");
  EXPECT_FALSE(readzonenames((dir_ / "adir").c_str(), t));
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  EXPECT_FALSE(readzonenames((dir_ / "fifo").c_str(), t));  // and does not wait
  EXPECT_FALSE(readzonenames("/dev/zero", t));

  // A huge file: the record that ends right at the limit is read, the one
  // that straddles it and everything after are not.
  std::string first = "   1 America/Chicago\n";
  std::string last = "   2 Asia/Tokyo\n";
  std::string filler(kZoneNamesReadMax - first.size() - last.size(), '*');
  filler.back() = '\n';
  filler[0] = '*';
  std::string text = first + filler + last + "   3 Europe/London\n" + std::string(5000000, 'x');
  write(dir_ / "huge", text);
  ASSERT_TRUE(readzonenames((dir_ / "huge").c_str(), t));
  EXPECT_EQ(nameof(t, 1), "America/Chicago");
  EXPECT_EQ(nameof(t, 2), "Asia/Tokyo");
  EXPECT_EQ(nameof(t, 3), "-");
  std::string cut = first + filler + "   4 Europe/Dublin\n";  // ends one byte past
  write(dir_ / "cut", cut);
  ASSERT_TRUE(readzonenames((dir_ / "cut").c_str(), t));
  EXPECT_EQ(nameof(t, 4), "-");

  write(dir_ / "binary", std::string("\x00\xff\x7f\n   5 UTC\n\x00\x00", 15));
  ASSERT_TRUE(readzonenames((dir_ / "binary").c_str(), t));
  EXPECT_EQ(nameof(t, 5), "UTC");
  EXPECT_EQ(t.names.size(), 1u);
}

// A zoneinfo directory holding copies of a few of the system's zone files.
class PlaceRules : public TempDir {
 protected:
  void SetUp() override {
    TempDir::SetUp();
    zoneinfo_ = dir_ / "zoneinfo";
    for (const char* zone :
         {"America/Chicago", "Australia/Sydney", "Europe/Dublin", "Europe/London",
          "Africa/Casablanca", "Pacific/Apia", "Africa/Monrovia", "Etc/UTC"}) {
      fs::create_directories((zoneinfo_ / zone).parent_path());
      fs::copy_file(fs::path("/usr/share/zoneinfo") / zone, zoneinfo_ / zone);
    }
    setenv("TZDIR", zoneinfo_.c_str(), 1);
    ZoneNameTable names = parsed(
        "   1 America/Chicago\n   2 Australia/Sydney\n   3 Europe/Dublin\n"
        "   4 Europe/London\n   5 Africa/Casablanca\n   6 Pacific/Apia\n"
        "   7 Africa/Monrovia\n   8 America/Denver\n   9 Mars/Olympus\n"
        "  10 America/Chicago\n  11 Fifo/Zone\n  12 ../zoneinfo/Etc/UTC\n");
    zones_.usenames(std::move(names));
  }
  static DateParts date(int y, int m, int d) { return gregoriandate(y, m, d); }
  fs::path zoneinfo_;
  PlaceZones zones_;
};

TEST_F(PlaceRules, OffsetAndDaylightSavingAtLocalNoon) {
  struct Case {
    int key, y, m, d;
    int offset;
    bool daylight;
  } cases[] = {
      // US Central: the second Sunday of March at 2:00, the first of November.
      {1, 2026, 3, 7, -360, false},
      {1, 2026, 3, 8, -300, true},  // changed at 2:00, so in force at noon
      {1, 2026, 3, 21, -300, true},
      {1, 2026, 10, 31, -300, true},
      {1, 2026, 11, 1, -360, false},
      {1, 2026, 2, 30, -360, false},  // 2 March
      {1, 1993, 6, 21, -300, true},
      {1, 2100, 7, 1, -300, true},
      // The southern summer; it ends on the first Sunday of April at 3:00.
      {2, 2026, 1, 15, 660, true},
      {2, 2026, 4, 4, 660, true},
      {2, 2026, 4, 5, 600, false},
      {2, 2026, 7, 1, 600, false},
      // Dublin's winter is the tz database's negative daylight saving: not
      // daylight time; its summer is standard time.
      {3, 2026, 1, 15, 0, false},
      {3, 2026, 7, 1, 60, false},
      {4, 2026, 7, 1, 60, true},
      {4, 1971, 1, 15, 60, false},  // British Standard Time, all year +1
      // Morocco's Ramadan hour back is no daylight saving either.
      {5, 2026, 2, 25, 0, false},
      {5, 2026, 7, 1, 60, false},
      // Samoa left out 30 December 2011: its noon lies in the gap, where the
      // offset before the change counts.
      {6, 2011, 12, 29, -600, true},
      {6, 2011, 12, 30, -600, true},
      {6, 2011, 12, 31, 840, true},
      // Liberia's -0:44:30 until 1972, rounded away from zero.
      {7, 1971, 6, 1, -45, false},
      {7, 1973, 6, 1, 0, false},
      {10, 2026, 7, 4, -300, true},  // a second key for the same zone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " " << c.y << "-" << c.m << "-" << c.d);
    int rules = zones_.rulesfor(c.key);
    ASSERT_GE(rules, 0);
    PlaceTime t = zones_.placetime(rules, date(c.y, c.m, c.d));
    EXPECT_EQ(t.offsetMinutes, c.offset);
    EXPECT_EQ(t.daylight, c.daylight);
  }
  EXPECT_EQ(zones_.rulesfor(1), zones_.rulesfor(10));
  EXPECT_FALSE(zones_.zoneinfomissing());
}

TEST_F(PlaceRules, ZonesNamedOutrightShareTheRulesOfTheKeys) {
  // Asked before and after the keys, by name alone, with the same zones.
  int sydney = zones_.rulesforzone("Australia/Sydney");
  ASSERT_GE(sydney, 0);
  EXPECT_EQ(zones_.rulesfor(2), sydney);
  int chicago = zones_.rulesfor(1);
  EXPECT_EQ(zones_.rulesforzone("America/Chicago"), chicago);
  int casablanca = zones_.rulesforzone("Africa/Casablanca");
  ASSERT_GE(casablanca, 0);
  EXPECT_EQ(zones_.rulesfor(5), casablanca);
  for (int key : {3, 4, 6, 7})
    EXPECT_GE(zones_.rulesfor(key), 0) << key;  // room kept for every key
  for (const char* name :
       {"America/Denver", "Mars/Olympus", "../zoneinfo/Etc/UTC", "/etc/passwd", ""})
    EXPECT_EQ(zones_.rulesforzone(name), -1) << name;
  EXPECT_EQ(zones_.placetime(sydney, date(2026, 1, 15)).offsetMinutes, 660);

  // The abbreviation of the same noon; Dublin's winter GMT is its negative
  // daylight saving, its summer IST the standard time.
  const struct {
    int rules, y, m, d;
    const char* abbreviation;
  } cases[] = {
      {chicago, 2026, 3, 7, "CST"},
      {chicago, 2026, 3, 8, "CDT"},
      {sydney, 2026, 1, 15, "AEDT"},
      {sydney, 2026, 4, 5, "AEST"},
      {zones_.rulesfor(3), 2026, 1, 15, "GMT"},
      {zones_.rulesfor(3), 2026, 7, 1, "IST"},
      {casablanca, 2026, 7, 1, "+01"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zones_.abbreviation(c.rules, date(c.y, c.m, c.d)), c.abbreviation)
        << c.y << "-" << c.m << "-" << c.d;
}

// A local clock time is read by the offset in force at that time: before a
// change by the old offset, in a gap by the offset before it (the later
// reading), in an overlap as its first occurrence, after by the new one.
TEST_F(PlaceRules, ALocalTimeIsReadByTheOffsetInForceThen) {
  struct Case {
    int key, y, m, d;
    const char* local;  // HH:MM:SS
    const char* utc;    // YYYY-MM-DD HH:MM:SS
  } cases[] = {
      {1, 2026, 3, 8, "01:59:50", "2026-03-08 07:59:50"},   // CST, before the gap
      {1, 2026, 3, 8, "02:30:00", "2026-03-08 08:30:00"},   // in the gap
      {1, 2026, 3, 8, "03:00:00", "2026-03-08 08:00:00"},   // CDT
      {1, 2026, 11, 1, "00:59:50", "2026-11-01 05:59:50"},  // CDT, before the overlap
      {1, 2026, 11, 1, "01:30:00", "2026-11-01 06:30:00"},  // in the overlap: the first
      {1, 2026, 11, 1, "02:00:00", "2026-11-01 08:00:00"},  // CST
      {2, 2026, 4, 5, "01:59:50", "2026-04-04 14:59:50"},   // AEDT, before the overlap
      {2, 2026, 4, 5, "02:30:00", "2026-04-04 15:30:00"},   // in the overlap: the first
      {2, 2026, 4, 5, "03:00:00", "2026-04-04 17:00:00"},   // AEST
      {2, 2026, 10, 4, "01:59:50", "2026-10-03 15:59:50"},  // AEST, before the gap
      {2, 2026, 10, 4, "02:30:00", "2026-10-03 16:30:00"},  // in the gap
      {2, 2026, 10, 4, "03:00:00", "2026-10-03 16:00:00"},  // AEDT
      {2, 2026, 7, 1, "23:59:59", "2026-07-01 13:59:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.key << " " << c.y << "-" << c.m << "-" << c.d << " " << c.local);
    int h, mi, sec;
    ASSERT_EQ(std::sscanf(c.local, "%d:%d:%d", &h, &mi, &sec), 3);
    std::tm utc{};
    ASSERT_EQ(std::sscanf(c.utc, "%d-%d-%d %d:%d:%d", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                          &utc.tm_hour, &utc.tm_min, &utc.tm_sec),
              6);
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    int rules = zones_.rulesfor(c.key);
    ASSERT_GE(rules, 0);
    EXPECT_EQ(zones_.localinstant(rules, date(c.y, c.m, c.d), h * 3600 + mi * 60 + sec),
              static_cast<std::int64_t>(::timegm(&utc)));
  }
}

// Years far past the listed changes follow the zone's last rule, its
// daylight saving included, as long as the calendar runs.
TEST_F(PlaceRules, FarYearsFollowTheLastRule) {
  const int chicago = zones_.rulesfor(1), sydney = zones_.rulesfor(2);
  ASSERT_GE(chicago, 0);
  ASSERT_GE(sydney, 0);
  const struct {
    int rules, y, m, d, minutes;
    bool daylight;
    const char* abbr;
  } cases[] = {
      {chicago, 2438, 7, 1, -300, true, "CDT"}, {chicago, 3000, 1, 15, -360, false, "CST"},
      {chicago, 3000, 7, 1, -300, true, "CDT"}, {chicago, 9999, 7, 1, -300, true, "CDT"},
      {sydney, 9999, 1, 15, 660, true, "AEDT"}, {sydney, 9999, 7, 1, 600, false, "AEST"},
  };
  for (const auto& c : cases) {
    PlaceTime t = zones_.placetime(c.rules, date(c.y, c.m, c.d));
    EXPECT_EQ(t.offsetMinutes, c.minutes) << c.y << "-" << c.m;
    EXPECT_EQ(t.daylight, c.daylight) << c.y << "-" << c.m;
    EXPECT_EQ(zones_.abbreviation(c.rules, date(c.y, c.m, c.d)), c.abbr) << c.y << "-" << c.m;
  }
  EXPECT_EQ(zones_.localinstant(chicago, date(3000, 7, 1), 12 * 3600), 32519379600);
}

TEST(ZoneInstalled, OnlyZoneFilesOfTheZoneinfo) {
  unsetenv("TZDIR");  // the system zoneinfo
  EXPECT_TRUE(zoneinstalled("Europe/Oslo"));
  EXPECT_FALSE(zoneinstalled("Europe/Atlantis"));
  EXPECT_FALSE(zoneinstalled("../../etc/passwd"));
  EXPECT_FALSE(zoneinstalled("Europe"));     // a directory
  EXPECT_FALSE(zoneinstalled("tzdata.zi"));  // a file that is not zone rules
}

TEST_F(PlaceRules, KeysWithoutRulesKeepTheClassicRule) {
  ASSERT_EQ(mkfifo((zoneinfo_ / "Fifo").c_str(), 0600), 0);
  fs::create_directory(zoneinfo_ / "Fifo.d");
  EXPECT_EQ(zones_.rulesfor(8), -1);   // America/Denver: not in this zoneinfo
  EXPECT_EQ(zones_.rulesfor(9), -1);   // no such zone
  EXPECT_EQ(zones_.rulesfor(11), -1);  // not a file, and nothing waits on a FIFO
  EXPECT_EQ(zones_.rulesfor(12), -1);  // refused when TZNAMES.DAT was read
  EXPECT_EQ(zones_.rulesfor(13), -1);  // not in TZNAMES.DAT
  EXPECT_EQ(zones_.rulesfor(0), -1);
}

// A key whose zone the installed zoneinfo cannot give, the file missing or
// damaged, says which zone and file; the other keys without rules say
// nothing, and neither does any key without a zoneinfo.
TEST_F(PlaceRules, AZoneTheZoneinfoCannotGiveIsNamedWithItsFile) {
  std::ofstream(zoneinfo_ / "Europe" / "London", std::ios::binary | std::ios::trunc)
      << "TZif2" << std::string(25, '\0');
  EXPECT_EQ(zones_.rulesfor(4), -1);  // Europe/London, 30 bytes
  EXPECT_EQ(zones_.rulesfor(8), -1);  // America/Denver, not there
  for (int key : {9, 13, 1}) zones_.rulesfor(key);
  const struct {
    int key;
    const char* zone;  // or empty
  } cases[] = {{4, "Europe/London"},
               {8, "America/Denver"},
               {9, "Mars/Olympus"},
               {13, ""},  // not in TZNAMES.DAT
               {1, ""},   // has its rules
               {2, ""}};  // not asked about yet
  for (const auto& c : cases) {
    PlaceZones::ZoneProblem problem = zones_.zoneproblem(c.key);
    EXPECT_EQ(problem.zone, c.zone) << c.key;
    EXPECT_EQ(problem.file, *c.zone ? (zoneinfo_ / c.zone).string() : "") << c.key;
  }
  fs::remove(zoneinfo_ / "Etc" / "UTC");  // no zoneinfo: a missing package, said apart
  EXPECT_FALSE(zones_.zoneproblem(4).any());
}

// A damaged zone file, cut short or garbage, is a zone the zoneinfo cannot
// give, named with its file, as a missing one is; the intact copy loads.
TEST_F(PlaceRules, ADamagedZoneFileIsNamedAsAMissingOneIs) {
  std::ifstream in(zoneinfo_ / "America" / "Chicago", std::ios::binary);
  const std::string chicago((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(chicago.size(), 100u);
  std::string huge = chicago.substr(0, 44);
  huge.replace(32, 4, "\x7f\xff\xff\xff");  // 2^31 changes claimed, none there
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"the header only", chicago.substr(0, 44)},
      {"cut in half", chicago.substr(0, chicago.size() / 2)},
      {"without its last byte", chicago.substr(0, chicago.size() - 1)},
      {"a huge count", huge},
      {"garbage", std::string(3000, '\x5a')},
      {"garbage after the magic", "TZif2" + std::string(3000, '\xff')},
  };
  const fs::path file = zoneinfo_ / "America" / "Chicago";
  for (const auto& c : cases) {
    write(file, c.bytes);
    PlaceZones zones;
    zones.usenames(parsed("   1 America/Chicago\n"));
    EXPECT_EQ(zones.rulesfor(1), -1) << c.what;
    EXPECT_EQ(zones.zoneproblem(1).file, file.string()) << c.what;
    EXPECT_FALSE(zoneinstalled("America/Chicago")) << c.what;
  }
  write(file, chicago);
  PlaceZones zones;
  zones.usenames(parsed("   1 America/Chicago\n"));
  EXPECT_GE(zones.rulesfor(1), 0);
  EXPECT_FALSE(zones.zoneproblem(1).any());
}

TEST_F(PlaceRules, WithoutZoneinfoNoCityHasPlaceRules) {
  fs::create_directory(dir_ / "empty");
  setenv("TZDIR", (dir_ / "empty").c_str(), 1);
  PlaceZones zones;
  zones.usenames(parsed("   1 America/Chicago\n   2 UTC\n"));
  EXPECT_EQ(zones.rulesfor(1), -1);
  EXPECT_EQ(zones.rulesfor(2), -1);  // even UTC, which needs no file to be known
  EXPECT_TRUE(zones.zoneinfomissing());
  PlaceZones nonames;
  EXPECT_FALSE(nonames.zoneinfomissing());  // nothing asked for, nothing to say
}

TEST_F(PlaceRules, TheFileSearchedAndTheFileParsedAgree) {
  // load() searches the file for its first keys and parses it after: each
  // key, asked in an order that crosses from one to the other, names the
  // zone the parsed table gives (the first record of a key, bad lines
  // skipped), and the same keys have no rules.
  write(dir_ / "prog" / "TZNAMES.DAT",
        "* names\r\n   3 Europe/Dublin\r\n   1 America/Chicago\r\n   3 Europe/London\r\n"
        "  x4 Pacific/Apia\r\n   4 ../Etc/UTC\r\n   5 Africa/Casablanca   \r\n   6 Pacific/Apia\r\n"
        "   7 Africa/Monrovia\r\n   8 America/Denver\r\n  10 Australia/Sydney\r\n  11 "
        "Europe/London\r\n"
        "  12 Mars/Olympus\r\n   2 Australia/Sydney");
  PlaceZones searched;
  searched.load((dir_ / "prog/").c_str());
  EXPECT_TRUE(searched.hasnames());
  ZoneNameTable names;
  ASSERT_TRUE(readzonenames((dir_ / "prog" / "TZNAMES.DAT").c_str(), names));
  PlaceZones parsed;
  parsed.usenames(names);
  for (int key : {3, 4, 0, 12, 1, 9, 5, 6, 7, 8, 10, 11, 2, 13, 3, 1}) {
    SCOPED_TRACE(key);
    int a = searched.rulesfor(key), b = parsed.rulesfor(key);
    ASSERT_EQ(a < 0, b < 0);
    if (a < 0) continue;
    for (const DateParts& d : {date(2026, 1, 15), date(2026, 7, 1), date(2011, 12, 31)}) {
      EXPECT_EQ(searched.placetime(a, d).offsetMinutes, parsed.placetime(b, d).offsetMinutes);
      EXPECT_EQ(searched.placetime(a, d).daylight, parsed.placetime(b, d).daylight);
    }
  }
  EXPECT_EQ(searched.placetime(searched.rulesfor(3), date(2026, 7, 1)).daylight,
            false);  // Dublin, not London
  EXPECT_EQ(searched.rulesfor(4), -1);
  write(dir_ / "none" / "TZNAMES.DAT", "* only comments\r\n  x1 Europe/Oslo\r\n");
  searched.load((dir_ / "none/").c_str());
  EXPECT_FALSE(searched.hasnames());
}

TEST_F(PlaceRules, TheNamesFileBesideTheProgram) {
  write(dir_ / "prog" / "TZNAMES.DAT", "* names\r\n  76 America/Chicago\r\n");
  PlaceZones zones;
  zones.load((dir_ / "prog/").c_str());
  EXPECT_TRUE(zones.hasnames());
  int rules = zones.rulesfor(76);
  ASSERT_GE(rules, 0);
  EXPECT_EQ(zones.placetime(rules, date(2026, 3, 21)).offsetMinutes, -300);
  zones.load((dir_ / "nothing/").c_str());
  EXPECT_FALSE(zones.hasnames());
  EXPECT_EQ(zones.rulesfor(76), -1);
}

}  // namespace

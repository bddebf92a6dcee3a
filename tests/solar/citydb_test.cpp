/*
 * Checks how the city and zone databases are read from disk and then searched, under two sets of
 * loading rules. A test writes CITIES.DAT or TIMEZONE.DAT into its own temporary directory, loads
 * it through a fixture helper that turns the result into a short failure text, and then inspects
 * the filled table. The helpers and the progress recorder append to one shared list of calls, so a
 * test can compare the order in which the box opened, stepped and closed and the load failed. The
 * last tests need no files: they check the arithmetic that turns zone records and longitudes into
 * minutes.
 */
#include "solar/citydb.h"
#include "solar/place.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Records what the loader asks of the progress box; the fixture adds "fail"
// where a load returns a failure, as the program then ends.
class RecordingReporter : public LoadProgress {
 public:
  // The title is appended without a separator. The blank after "open" in the expected lists
  // therefore belongs to the title the loader passes.
  void progressopen(const char* title) override { calls.push_back(std::string("open") + title); }
  void progressstep(int percent) override { calls.push_back("step" + std::to_string(percent)); }
  void progressclose() override { calls.push_back("close"); }
  std::vector<std::string> calls;
};

// The two rule sets the programs load by (each program's dbfiles.h, whose
// own tests check them and the messages), spelled out so that the loader is
// tested without the programs.
constexpr DbFileRules kDawnixFiles{false, 24, false, 48, 44};
// The numbers can be followed in the tests below: the width of a name slot (24 or 25), the bytes
// per record by which the file length is divided to get the capacity (48 or 49), and the shortest
// city line accepted, line end included (44 or 45).
constexpr DbFileRules kChartFiles{true, 25, true, 49, 45};
enum class DbVariant { dawnix, dawntab };
const DbFileRules& rulesof(DbVariant variant) {
  return variant == DbVariant::dawnix ? kDawnixFiles : kChartFiles;
}
// What failed, in the words of the test: each program words it its own way.
std::string failureof(LoadError kind, const std::string& file) {
  if (kind == LoadError::missingFile) return "missing " + file;
  if (kind == LoadError::invalidFile) return "invalid " + file;
  return kind == LoadError::insufficientMemory ? "no memory" : "";
}

// A fresh directory per test, holding the database files the test writes.
class DbFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/citydb_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  // remove_all deletes a symbolic link itself and does not follow it, so the links to devices made
  // by one of the tests are removed without touching their targets.
  void TearDown() override { fs::remove_all(dir_); }

  // Replaces a file of the same name, which tests rely on when they write several versions in
  // turn. The temporary stream closes at the end of the statement, so the content is on disk
  // before a load starts. Binary mode keeps the line ends exactly as given.
  void write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }
  // Ends in a slash because the loaders put the file name straight after it, as the expected
  // failure paths show.
  std::string dir() const { return dir_.string() + "/"; }

  // What failed, or "" when the load completed.
  std::string loadcitiesfailure(DbVariant variant, CityTable& cities, int* start = nullptr,
                                const char* startName = nullptr) {
    CityLoad loaded = loadcitydb(dir().c_str(), startName, rulesof(variant), reporter);
    // The caller's table is replaced even when the load failed, so nothing from an earlier load
    // stays in it.
    cities = std::move(loaded.cities);
    if (!loaded.ok()) {
      // Added after the loader has returned, so a "close" standing before "fail" proves that the
      // loader closed the box itself.
      reporter.calls.push_back("fail");
      EXPECT_EQ(loaded.failure.path, dir() + "CITIES.DAT");
      return failureof(loaded.failure.kind, "CITIES.DAT");
    }
    // Written only after a successful load. Tests preset 99, which is neither -1 nor an index they
    // expect, to tell a stored result from an untouched variable.
    if (start) *start = loaded.start;
    return "";
  }
  // The zone loader takes no reporter, so "fail" is the only entry a zone load can add to the
  // calls.
  std::string loadzonesfailure(DbVariant variant, ZoneTable& zones) {
    ZoneLoad loaded = loadzonedb(dir().c_str(), rulesof(variant));
    zones = std::move(loaded.zones);
    if (!loaded.ok()) {
      reporter.calls.push_back("fail");
      EXPECT_EQ(loaded.failure.path, dir() + "TIMEZONE.DAT");
      return failureof(loaded.failure.kind, "TIMEZONE.DAT");
    }
    return "";
  }

  // Collects the calls of every load in a test. A test that loads in a loop and compares the list
  // must clear it first.
  RecordingReporter reporter;
  fs::path dir_;
};

// A city line: 24-character name, coordinate part, line end.
std::string city(std::string name, const char* coords, const char* end = "\r\n") {
  // Pads a short name with blanks and cuts a long one. With the 24 characters of kOkc or kSyd and
  // CR LF, a line has 24 + 24 + 2 = 50 bytes, the figure the capacity tests count with.
  name.resize(24, ' ');
  return name + coords + end;
}
// Fixed columns: the degrees of longitude take three places, so 97 is written with a leading blank
// where kSyd has 151.
constexpr char kOkc[] = "N35 28 W 97 31 CST Y    ";
constexpr char kSyd[] = "S33 52 E151 13 EST Y    ";

// The text before the offset is brought to 28 characters. A six-character offset and CR LF then
// make a record of 36 bytes.
std::string zone(const char* code, const char* offset, const char* end = "\r\n") {
  std::string line = std::string(code) + " A zone description      ";
  line.resize(28, ' ');
  return line + offset + end;
}

TEST_F(DbFiles, LoadsCitiesInFileOrderSkippingComments) {
  write("CITIES.DAT",
        "* a comment\r\n" + city("Oklahoma City OK", kOkc) + "*\r\n" + city("Sydney AU", kSyd));
  CityTable cities;
  int start = 99;
  EXPECT_EQ(loadcitiesfailure(DbVariant::dawnix, cities, &start, "Sydney AU               "), "");
  ASSERT_EQ(cities.count, 2);
  // Comment lines take no index, so the second city is 1 although it stands on the fourth line.
  EXPECT_EQ(start, 1);
  // The length is given because a 24-byte slot is filled by the name and leaves no room for a
  // terminating zero.
  EXPECT_EQ(std::string(cities.name(0), 24), "Oklahoma City OK        ");
  EXPECT_EQ(std::string(cities.coords[1].cityZone, 3), "EST");
  EXPECT_EQ(latitudeminutes(cities.coords[0]), 35 * 60 + 28);
  EXPECT_EQ(longitudeminutes(cities.coords[0]), 97 * 60 + 31);    // west positive
  EXPECT_EQ(latitudeminutes(cities.coords[1]), -(33 * 60 + 52));  // south negative
  EXPECT_EQ(longitudeminutes(cities.coords[1]), -(151 * 60 + 13));
  EXPECT_EQ(reporter.calls, (std::vector<std::string>{"open Loading Database... ", "close"}));
}

TEST_F(DbFiles, CapacityComesFromTheFileLength) {
  std::string file = city("A", kOkc) + city("B", kOkc);  // 100 bytes
  write("CITIES.DAT", file);
  CityTable dawnix, dawntab;
  loadcitiesfailure(DbVariant::dawnix, dawnix);
  loadcitiesfailure(DbVariant::dawntab, dawntab);
  // Both divisions round down to 2, just enough for the two cities in the file.
  EXPECT_EQ(dawnix.capacity, 100 / 48);
  EXPECT_EQ(dawntab.capacity, 100 / 49);
  EXPECT_EQ(dawntab.count, 2);
}

TEST_F(DbFiles, StartNameEndingInZeroMatchesNothing) {
  write("CITIES.DAT", city("Oklahoma City OK", kOkc));
  // The name has 16 characters, so bytes 16 to 23 are zeros where the name in the file has blanks.
  // The blank-padded spelling further down does match.
  char startName[24] = "Oklahoma City OK";  // zero-filled
  CityTable cities;
  int start = 99;
  loadcitiesfailure(DbVariant::dawnix, cities, &start, startName);
  EXPECT_EQ(start, -1);
  start = 99;
  loadcitiesfailure(DbVariant::dawnix, cities, &start, "Oklahoma City OK        ");
  EXPECT_EQ(start, 0);
}

TEST_F(DbFiles, ChartVariantUpperCasesNamesAndSkipsUnprintableLines) {
  // The E9 byte takes the place of the first letter, so that line keeps its full 50 bytes and is
  // skipped for how it begins, not for its length.
  write("CITIES.DAT", "\r\n\tTabbed line\r\n" + city("Oklahoma City ok", kOkc) + "\xE9" +
                          city("x", kOkc).substr(1));
  CityTable cities;
  EXPECT_EQ(loadcitiesfailure(DbVariant::dawntab, cities), "");
  ASSERT_EQ(cities.count, 1);
  EXPECT_EQ(cities.nameSlot, 25);
  // The 25th byte of the slot holds the terminating zero, which lets the name be compared as a C
  // string. readname still gives the spelling in the file.
  EXPECT_STREQ(cities.name(0), "OKLAHOMA CITY OK        ");
  EXPECT_EQ(std::string(cities.readname(0), 24), "Oklahoma City ok        ");
}

TEST_F(DbFiles, ProgressEveryTenthCity) {
  std::string file;
  for (int i = 0; i < 25; ++i) file += city("City " + std::to_string(i), kOkc);
  write("CITIES.DAT", file);  // 1250 bytes: capacity 26
  CityTable cities;
  loadcitiesfailure(DbVariant::dawnix, cities);
  EXPECT_EQ(cities.capacity, 26);
  // The percentage is the share of the capacity, not of the cities present: 10 * 100 / 26 = 38 and
  // 20 * 100 / 26 = 76. The steps therefore need not reach 100 before the box closes.
  EXPECT_EQ(reporter.calls,
            (std::vector<std::string>{"open Loading Database... ", "step38", "step76", "close"}));
}

TEST_F(DbFiles, MissingFilesFailTheLoad) {
  CityTable cities;
  ZoneTable zones;
  EXPECT_EQ(loadcitiesfailure(DbVariant::dawnix, cities), "missing CITIES.DAT");
  EXPECT_EQ(loadcitiesfailure(DbVariant::dawntab, cities), "missing CITIES.DAT");
  EXPECT_EQ(loadzonesfailure(DbVariant::dawnix, zones), "missing TIMEZONE.DAT");
  EXPECT_EQ(loadzonesfailure(DbVariant::dawntab, zones), "missing TIMEZONE.DAT");
  // No "open" appears: a missing file is noticed before the progress box is shown.
  EXPECT_EQ(reporter.calls, (std::vector<std::string>{"fail", "fail", "fail", "fail"}));
}

TEST_F(DbFiles, InvalidCityLinesCloseTheBoxThenFail) {
  struct Case {
    const char* what;
    std::string line;
    bool dawnixValid;
    bool dawntabValid;
  };
  std::string valid = city("Oklahoma City OK", kOkc);  // 50 bytes
  // The lengths include the line end: 41 characters and CR LF make 43 bytes, while 43 characters
  // and a lone LF make 44. An empty line is too short for dawnix, but dawntab skips it before any
  // length matters.
  const Case cases[] = {
      {"lower-case hemisphere", city("X", "n35 28 W 97 31 CST Y    "), false, false},
      {"no longitude hemisphere", city("X", "N35 28 X 97 31 CST Y    "), false, false},
      {"43 bytes", valid.substr(0, 41) + "\r\n", false, false},
      {"44 bytes", valid.substr(0, 42) + "\r\n", true, false},
      {"45 bytes", valid.substr(0, 43) + "\r\n", true, true},
      {"44 bytes with LF", valid.substr(0, 43) + "\n", true, false},
      {"empty line", "\r\n", false, true},
  };
  for (const Case& c : cases) {
    for (DbVariant variant : {DbVariant::dawnix, DbVariant::dawntab}) {
      bool expectValid = variant == DbVariant::dawnix ? c.dawnixValid : c.dawntabValid;
      // The line under test stands between two good ones, so it is judged neither as the first nor
      // as the last line of the file.
      write("CITIES.DAT", valid + c.line + valid);
      reporter.calls.clear();
      CityTable cities;
      std::string failure = loadcitiesfailure(variant, cities);
      SCOPED_TRACE(std::string(c.what) + (variant == DbVariant::dawnix ? " dawnix" : " dawntab"));
      if (expectValid) {
        EXPECT_EQ(failure, "");
      } else {
        EXPECT_EQ(failure, "invalid CITIES.DAT");
        EXPECT_EQ(reporter.calls,
                  (std::vector<std::string>{"open Loading Database... ", "close", "fail"}));
      }
    }
  }
}

TEST_F(DbFiles, OnlyCommentsLoadsNoCity) {
  write("CITIES.DAT", "* nothing here\r\n* still nothing\r\n");
  CityTable cities;
  EXPECT_EQ(loadcitiesfailure(DbVariant::dawnix, cities), "");
  EXPECT_EQ(cities.count, 0);
  // A lookup in a table without cities must answer -1 like any other miss.
  EXPECT_EQ(findcity(cities, "ANYWHERE                "), -1);
}

TEST_F(DbFiles, CitiesBeyondTheCapacityAreDroppedAndCounted) {
  std::string file;
  for (int i = 0; i < 2800; ++i) file += city("City " + std::to_string(i), kOkc);  // 140000 bytes
  write("CITIES.DAT", file);
  CityTable dawnix, dawntab;
  EXPECT_EQ(loadcitiesfailure(DbVariant::dawnix, dawnix), "");
  EXPECT_EQ(loadcitiesfailure(DbVariant::dawntab, dawntab), "");
  // The file length alone would allow 140000 / 48 = 2916 and 140000 / 49 = 2857 records, so a
  // fixed ceiling applies here. 2730 * 48 = 131040 and 2674 * 49 = 131026, and one more record of
  // either size would pass 131072.
  EXPECT_EQ(dawnix.count, 2730);
  EXPECT_EQ(dawntab.count, 2674);
  // Indexes start at 0, so City 2673 is the last one kept and City 2674 the first one dropped.
  EXPECT_EQ(findcity(dawntab, "City 2673               "), 2673);
  EXPECT_EQ(findcity(dawntab, "City 2674               "), -1);
  // Dropped, but counted for the programs to tell: 2800 - 2730 and 2800 - 2674.
  EXPECT_EQ(dawnix.dropped, 70u);
  EXPECT_EQ(dawntab.dropped, 126u);
}

TEST_F(DbFiles, CitiesWithinTheCapacityDropNothing) {
  // A full table, then only lines each program skips: no city is missing.
  std::string file;
  for (int i = 0; i < 2730; ++i) file += city("City " + std::to_string(i), kOkc);
  write("CITIES.DAT", file + "* a comment at the end\r\n");
  CityTable dawnix, dawntab;
  EXPECT_EQ(loadcitiesfailure(DbVariant::dawnix, dawnix), "");
  EXPECT_EQ(dawnix.count, 2730);
  EXPECT_EQ(dawnix.dropped, 0u);
  // Lines are 50 bytes long, so the cut leaves exactly the first 2674 cities, a full table for
  // dawntab. The empty line would make the load fail under the dawnix rules, so this version is
  // loaded for dawntab alone.
  write("CITIES.DAT", file.substr(0, 2674 * 50) + "* a comment\r\n\r\n\tTabbed\r\n");
  EXPECT_EQ(loadcitiesfailure(DbVariant::dawntab, dawntab), "");
  EXPECT_EQ(dawntab.count, 2674);
  EXPECT_EQ(dawntab.dropped, 0u);
}

TEST_F(DbFiles, AByteOrderMarkIsNotPartOfTheFirstLine) {
  const std::string bom = "\xEF\xBB\xBF";
  write("CITIES.DAT", bom + city("Oklahoma City OK", kOkc) + city("Sydney AU", kSyd));
  write("TIMEZONE.DAT", bom + zone("CST", "-06:00") + zone("EST", "+10:00"));
  for (DbVariant variant : {DbVariant::dawnix, DbVariant::dawntab}) {
    CityTable cities;
    ZoneTable zones;
    int start = 99;
    ASSERT_EQ(loadcitiesfailure(variant, cities, &start, "Oklahoma City OK        "), "");
    ASSERT_EQ(loadzonesfailure(variant, zones), "");
    EXPECT_EQ(cities.count, 2);
    EXPECT_EQ(std::string(cities.name(0), 16),
              variant == DbVariant::dawnix ? "Oklahoma City OK" : "OKLAHOMA CITY OK");
    if (variant == DbVariant::dawnix) {
      EXPECT_EQ(start, 0);
    }
    ASSERT_EQ(zones.count, 2);
    EXPECT_EQ(findzone(zones, "CST"), 0);
    EXPECT_EQ(zoneminutes(zones.records[0]), -360);
  }
  // Only at the very start: further in, the bytes are a line's own.
  write("CITIES.DAT", city("Oklahoma City OK", kOkc) + bom + city("Sydney AU", kSyd).substr(3));
  // The mark replaced the first three letters of the name, so the second line still has 50 bytes
  // and only its first byte can rule it out.
  CityTable cities;
  EXPECT_EQ(loadcitiesfailure(DbVariant::dawntab, cities), "");
  EXPECT_EQ(cities.count, 1);  // the marked line begins with a byte outside space..tilde
}

TEST_F(DbFiles, DatabasesThatAreNoRegularFilesAreMissing) {
  // Each is refused at once: a FIFO without a writer would otherwise wait
  // for ever, and /dev/zero read without end.
  struct Kind {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  // An ASSERT inside these lambdas returns from the lambda alone, which is possible because they
  // return void. The test itself would carry on.
  const Kind kinds[] = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"directory", [](const fs::path& p) { fs::create_directory(p); }},
      {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.what);
    for (const char* name : {"CITIES.DAT", "TIMEZONE.DAT"}) {
      // Start from an empty directory each time: writing through what the last round left would
      // block on the FIFO or go to a device.
      fs::remove_all(dir_);
      fs::create_directory(dir_);
      write("CITIES.DAT", city("Oklahoma City OK", kOkc));
      write("TIMEZONE.DAT", zone("CST", "-06:00"));
      // The regular file has to go first, since neither a FIFO nor a link can be created under a
      // name in use. The other database stays valid.
      fs::remove(dir_ / name);
      k.make(dir_ / name);
      CityTable cities;
      ZoneTable zones;
      bool isCities = std::string(name) == "CITIES.DAT";
      EXPECT_EQ(isCities ? loadcitiesfailure(DbVariant::dawnix, cities)
                         : loadzonesfailure(DbVariant::dawnix, zones),
                isCities ? "missing CITIES.DAT" : "missing TIMEZONE.DAT");
      EXPECT_EQ(isCities ? loadcitiesfailure(DbVariant::dawntab, cities)
                         : loadzonesfailure(DbVariant::dawntab, zones),
                isCities ? "missing CITIES.DAT" : "missing TIMEZONE.DAT");
    }
  }
  // A link to a regular file is as good as the file.
  fs::remove_all(dir_);
  fs::create_directory(dir_);
  write("REAL.DAT", city("Oklahoma City OK", kOkc));
  // A relative target is resolved from the directory of the link, so it finds REAL.DAT wherever
  // the test is run from.
  fs::create_symlink("REAL.DAT", dir_ / "CITIES.DAT");
  CityTable cities;
  EXPECT_EQ(loadcitiesfailure(DbVariant::dawnix, cities), "");
  EXPECT_EQ(cities.count, 1);
}

TEST_F(DbFiles, CityLookupIgnoresCaseAndFindsTheFirstMatch) {
  write("CITIES.DAT",
        city("Springfield IL", kOkc) + city("SPRINGFIELD il", kSyd) + city("Paris FR", kOkc));
  CityTable cities;
  loadcitiesfailure(DbVariant::dawntab, cities);
  EXPECT_EQ(findcity(cities, "springfield IL          "), 0);
  EXPECT_EQ(findcity(cities, "PARIS FR                "), 2);
  // The x stands in the 24th column: the whole width is compared, not just the part before the
  // padding.
  EXPECT_EQ(findcity(cities, "Paris FR               x"), -1);
  // The same answers without the index.
  cities.index.reset();
  EXPECT_EQ(findcity(cities, "springfield IL          "), 0);
  EXPECT_EQ(findcity(cities, "paris fr                "), 2);
}

TEST_F(DbFiles, ZoneFileLengthAndRecords) {
  write("TIMEZONE.DAT", zone("CST", "-06:0", ""));  // 35 bytes
  ZoneTable zones;
  // A file too short for one record counts as missing, not as invalid.
  EXPECT_EQ(loadzonesfailure(DbVariant::dawntab, zones), "missing TIMEZONE.DAT");
  write("TIMEZONE.DAT", zone("CST", "-06:00"));  // 36 bytes
  EXPECT_EQ(loadzonesfailure(DbVariant::dawntab, zones), "");
  ASSERT_EQ(zones.count, 1);
  EXPECT_EQ(std::string(zones.records[0].code, 3), "CST");
  EXPECT_EQ(std::string(zones.records[0].lineEnd, 2), "\r\n");
}

// Lines shorter than the record size the capacity is reckoned in (LF-only line
// ends, city lines of 45 to 48 bytes) must not push records out of the table.
TEST_F(DbFiles, ShortLineEndsLoseNoRecord) {
  auto lfonly = [](std::string text) {
    std::string out;
    for (char c : text)
      if (c != '\r') out += c;
    return out;
  };
  // Without CR a zone line has 35 bytes. Three of them make 105, and 105 / 36 rounded down would
  // leave room for only two records.
  write("TIMEZONE.DAT",
        lfonly(zone("EST", "-05:00") + zone("CST", "-06:00") + zone("MST", "-07:00")));
  write("CITIES.DAT", lfonly(city("A", kOkc) + city("B", kOkc) + city("C", kSyd)));
  for (DbVariant variant : {DbVariant::dawnix, DbVariant::dawntab}) {
    ZoneTable zones;
    CityTable cities;
    EXPECT_EQ(loadzonesfailure(variant, zones), "");
    EXPECT_EQ(zones.count, 3);
    EXPECT_EQ(loadcitiesfailure(variant, cities), "");
    EXPECT_EQ(cities.count, 3);
  }
}

TEST_F(DbFiles, ZoneLookupTakesTheFirstOfEqualCodes) {
  // The file has 9 + 4 * 36 + 2 = 155 bytes, which is only four whole records of 36, yet dawnix
  // must find room for five.
  write("TIMEZONE.DAT", "* zones\r\n" + zone("EST", "-05:00") + zone("est", "+01:00") +
                            zone("EST", "+10:00") + "\r\n" + zone("IST", "+05:30"));
  ZoneTable dawnix, dawntab;
  loadzonesfailure(DbVariant::dawnix, dawnix);
  loadzonesfailure(DbVariant::dawntab, dawntab);
  EXPECT_EQ(dawntab.count, 4);  // the empty line is skipped
  EXPECT_EQ(dawnix.count, 5);   // the empty line is a record for dawnix, and IST still fits
  EXPECT_EQ(findzone(dawntab, "EST"), 0);
  // Zone codes are compared with their case, unlike city names, so "est" is a zone of its own and
  // "Est" matches none.
  EXPECT_EQ(findzone(dawntab, "est"), 1);
  EXPECT_EQ(findzone(dawntab, "Est"), -1);
  EXPECT_EQ(zoneminutes(dawntab.records[findzone(dawntab, "IST")]), 330);
  dawntab.index.reset();
  EXPECT_EQ(findzone(dawntab, "EST"), 0);
  EXPECT_EQ(findzone(dawntab, "IST"), 3);
}

TEST(ZoneMinutes, SignComesFromTheHours) {
  struct Case {
    const char* hours;
    const char* minutes;
    int expected;
  } cases[] = {{"-06", "00", -360}, {" -6", "00", -360}, {"-06", "30", -390},
               {"+05", "30", 330},  {"005", "45", 345},  {"000", "30", 30}};
  for (const Case& c : cases) {
    ZoneRecord record;
    // The fields are fixed columns without terminators, so the record starts out as blanks and
    // just the digits under test are copied in.
    std::memset(&record, ' ', sizeof record);
    std::memcpy(record.offsetHours, c.hours, 3);
    std::memcpy(record.offsetMinutes, c.minutes, 2);
    // The sign of the hours covers the minutes too: -06:30 is -(6 * 60 + 30) = -390, not -330.
    EXPECT_EQ(zoneminutes(record), c.expected) << c.hours << ":" << c.minutes;
  }
}

TEST(NominalZoneTest, NearestMeridianHalfwayAwayFromGreenwich) {
  // Minutes of arc with the hemisphere; hours east positive.
  struct Case {
    // A zone is 15 degrees or 900 minutes of arc wide. 450 is exactly half and goes outward to 1,
    // while 449 stays at 0; 5851 / 900 is just over 6.5 and gives 7, 5840 / 900 just under and
    // gives 6.
    int minutes;
    bool west;
    int hours;
  } cases[] = {
      {5851, true, -7},   {450, false, 1},    {449, false, 0},  {0, false, 0},
      {10350, true, -12}, {10800, false, 12}, {5840, true, -6}, {449, true, 0},
  };
  // The argument counts west as positive, as longitudeminutes does, but the result counts east as
  // positive, so the sign turns round.
  for (const Case& c : cases)
    EXPECT_EQ(nominalzoneminutes(c.west ? c.minutes : -c.minutes), c.hours * 60) << c.minutes;
}

TEST(NominalZoneTest, BothProgramsArithmeticGiveTheSameZone) {
  // The programs once computed (degrees + 7.5) / 15 in floating point, dawnix
  // with single-precision constants in extended precision and dawntab in
  // double; the whole-minute form must agree with both at every longitude a
  // coordinate part can hold (three digits of degrees, two of minutes).
  for (int west = -60039; west <= 60039; ++west) {
    // The loop ends at 999 * 60 + 99 = 60039. The hours are worked out from the magnitude, because
    // the cast to int cuts towards zero, and the sign is put back in the last comparison.
    int magnitude = std::abs(west);
    // The cast of the magnitude carries the whole expression in long double. The float constants
    // are all exactly representable, so they lose nothing when widened.
    long double extended = (static_cast<long double>(magnitude) / 60.0f + 7.5f) / 15.0f;
    int dawnixHours = static_cast<int>(extended);
    int dawntabHours = static_cast<int>((magnitude / 60.0 + 7.5) / 15.0);
    // ASSERT rather than EXPECT, so that a wrong formula stops at the first longitude instead of
    // reporting up to 120079 of them.
    ASSERT_EQ(dawnixHours, dawntabHours) << west;
    ASSERT_EQ(nominalzoneminutes(west), (west > 0 ? -dawnixHours : dawnixHours) * 60) << west;
  }
}

}  // namespace

// A user's own CITIES.DAT merged into the bundled cities.
#include "solar/usercities.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Counts the progress calls.
class Reporter : public LoadProgress {
 public:
  // Opening, stepping and closing all raise the same counter, so two equal readings mean that no
  // progress call of any kind came in between.
  void progressopen(const char*) override { ++progressCalls; }
  void progressstep(int) override { ++progressCalls; }
  void progressclose() override { ++progressCalls; }
  int progressCalls = 0;
};

// The two rule sets the programs load by (each program's dbfiles.h),
// spelled out so that the loader is tested without the programs.
constexpr DbFileRules kDawnixFiles{false, 24, false, 48, 44};
constexpr DbFileRules kChartFiles{true, 25, true, 49, 45};
// The two programs' file rules and messages.
enum class DbVariant { dawnix, dawntab };
// The result is a reference to one of two shared rule tables, so nothing is copied. The dawntab
// variant takes the chart rules.
const DbFileRules& rulesof(DbVariant variant) {
  return variant == DbVariant::dawnix ? kDawnixFiles : kChartFiles;
}

// What failed, with the user's file named by its path (each program words
// its message its own way).
std::string failureof(const LoadFailure& failure) {
  if (failure.kind == LoadError::missingFile) return "missing " + failure.path;
  return failure.kind == LoadError::invalidFile ? "invalid " + failure.path : "";
}

// A city line: the name blank-padded to 24, then the coordinates.
std::string cityline(std::string name, const char* coords = "N35 28 W 97 31 CST Y    ") {
  // resize pads short names and would cut longer ones, so the coordinates start at the same column
  // on each line. "Denver CO" has 9 characters and gets 15 blanks; with the 24 characters of the
  // default coordinates the line is 48 bytes before its line end.
  name.resize(24, ' ');
  return name + coords + "\r\n";
}

class UserCities : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/dawn_usercities.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    // The closing slash matters: file names are appended to these strings directly, as in
    // bundledDir + "CITIES.DAT".
    bundledDir = std::string(pattern) + "/bundled/";
    userDir = std::string(pattern) + "/user/";
    fs::create_directories(bundledDir);
    fs::create_directories(userDir);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }

  static void write(const std::string& path, const std::vector<std::string>& names) {
    std::ofstream out(path, std::ios::binary);
    out << "* a comment\r\n";
    for (const std::string& n : names) out << cityline(n);
  }
  // Loads both files by the variant's rules and merges them; the merged
  // names as the files spell them, blanks at the end cut.
  std::vector<std::string> merged(DbVariant variant, const std::vector<std::string>& bundled,
                                  const std::vector<std::string>& user, CityTable& cities) {
    write(bundledDir + "CITIES.DAT", bundled);
    write(userDir + "CITIES.DAT", user);
    Reporter reporter;
    cities = loadcitydb(bundledDir.c_str(), nullptr, rulesof(variant), reporter).cities;
    int bundledCalls = reporter.progressCalls;
    CityLoad own = loadusercities(userDir.c_str(), rulesof(variant));
    EXPECT_TRUE(own.ok());
    EXPECT_EQ(reporter.progressCalls, bundledCalls) << "the user's file shows no progress box";
    EXPECT_TRUE(mergeusercities(cities, own.cities));
    std::vector<std::string> names;
    for (int i = 0; i < cities.count; ++i) {
      std::string n(cities.readname(i), 24);
      names.push_back(n.substr(0, n.find_last_not_of(' ') + 1));
    }
    return names;
  }

  fs::path root;
  std::string bundledDir, userDir;
};

using Names = std::vector<std::string>;

TEST_F(UserCities, UserCitiesTakeTheirPlaceAndComeFirstUnderOneName) {
  struct Case {
    const char* what;
    Names bundled, user, want;
  } cases[] = {
      {"in order among the bundled",
       {"Atlanta GA", "Denver CO", "Tulsa OK"},
       {"Boston MA", "Zagreb HR", "Aachen DE"},
       {"Aachen DE", "Atlanta GA", "Boston MA", "Denver CO", "Tulsa OK", "Zagreb HR"}},
      {"same name: the user's first",
       {"Atlanta GA", "Denver CO", "Tulsa OK"},
       {"Denver CO"},
       {"Atlanta GA", "Denver CO", "Denver CO", "Tulsa OK"}},
      {"same name in other letter case",
       {"Atlanta GA", "Denver CO"},
       {"DENVER co"},
       {"Atlanta GA", "DENVER co", "Denver CO"}},
      {"two at one place keep the file's order",
       {"Atlanta GA", "Tulsa OK"},
       {"Omaha NE", "Boston MA"},
       {"Atlanta GA", "Omaha NE", "Boston MA", "Tulsa OK"}},
      // An unsorted bundled file: the same-name rule still holds.
      {"unsorted bundled",
       {"Tulsa OK", "Atlanta GA", "Denver CO"},
       {"Denver CO"},
       {"Denver CO", "Tulsa OK", "Atlanta GA", "Denver CO"}},
      {"no bundled cities", {}, {"Omaha NE"}, {"Omaha NE"}},
      {"no user cities", {"Omaha NE"}, {}, {"Omaha NE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CityTable cities;
    EXPECT_EQ(merged(DbVariant::dawnix, c.bundled, c.user, cities), c.want);
    EXPECT_EQ(cities.capacity, std::max<int>(cities.count, 0));
    // dawntab's upper-cased slots keep the spelling beside them.
    EXPECT_EQ(merged(DbVariant::dawntab, c.bundled, c.user, cities), c.want);
  }
}

TEST_F(UserCities, LookupsFindTheUsersCity) {
  // dawnix: the start city is looked for in the merged table.
  write(bundledDir + "CITIES.DAT", {"Atlanta GA", "Denver CO"});
  // Written without the helper because this Denver needs coordinates of its own, which tell it
  // from the bundled one. The temporary stream closes at the end of the statement, before the file
  // is loaded.
  std::ofstream(userDir + "CITIES.DAT", std::ios::binary)
      << cityline("Denver CO", "N10 00 W 10 00 MST Y    ");
  Reporter reporter;
  std::string start = "Denver CO";
  // The lookups get the name in the table's form, padded to 24.
  start.resize(24, ' ');
  CityLoad loaded = loadcitydb(bundledDir.c_str(), start.c_str(), kDawnixFiles, reporter);
  EXPECT_EQ(loaded.start, 1);
  CityTable cities = std::move(loaded.cities);
  CityLoad own = loadusercities(userDir.c_str(), kDawnixFiles);
  ASSERT_TRUE(own.ok());
  ASSERT_TRUE(mergeusercities(cities, own.cities));
  int found = findstartcity(cities, start.c_str());
  ASSERT_EQ(found, 1);
  // The index alone proves nothing, as Denver was at 1 before the merge too. The latitude decides:
  // 10 degrees are 600 minutes, while the bundled 35 28 would give 2128.
  EXPECT_EQ(latitudeminutes(cities.coords[found]), 600);

  // dawntab: the name index is rebuilt, and finds the user's city first.
  CityTable chart = loadcitydb(bundledDir.c_str(), nullptr, kChartFiles, reporter).cities;
  CityLoad ownChart = loadusercities(userDir.c_str(), kChartFiles);
  ASSERT_TRUE(ownChart.ok());
  ASSERT_TRUE(mergeusercities(chart, ownChart.cities));
  ASSERT_TRUE(chart.index);
  int at = findcity(chart, start.c_str());
  // A negative result must stop the test here, because the next line uses it as an index.
  ASSERT_GE(at, 0);
  EXPECT_EQ(latitudeminutes(chart.coords[at]), 600);
  // The index search ignores letter case.
  EXPECT_EQ(findcity(chart, "ATLANTA GA              "), 0);
}

TEST_F(UserCities, TheBundledCapacityRuleHoldsAndUserCitiesComeOnTop) {
  // 2800 bundled cities are more than the 131050 bytes dawnix takes in
  // (2730 cities of 48 bytes); the user's three come on top of those.
  Names bundled;
  // Starting at 10000 keeps the numbers at five digits, so the order of the text is also the order
  // of the numbers.
  for (int i = 0; i < 2800; ++i) bundled.push_back("City " + std::to_string(10000 + i));
  CityTable cities;
  Names names =
      merged(DbVariant::dawnix, bundled, {"Aachen DE", "City 10005", "Zagreb HR"}, cities);
  ASSERT_EQ(cities.count, 2730 + 3);
  EXPECT_EQ(names.front(), "Aachen DE");
  // Aachen takes index 0 and City 10000 to City 10004 take 1 to 5, so the two cities named City
  // 10005 stand at 6 and 7.
  EXPECT_EQ(names[6], "City 10005") << "the user's, in front of the bundled one";
  EXPECT_EQ(names[7], "City 10005");
  // The 2730 bundled cities kept end with City 12729, at index 2729 before the merge. Aachen and
  // the user's City 10005 stand in front of it and move it to 2731.
  EXPECT_EQ(names[2731], "City 12729") << "the last bundled city within the capacity";
  EXPECT_EQ(names.back(), "Zagreb HR");
}

TEST_F(UserCities, AFaultyUserFileIsNamedByItsPath) {
  struct Case {
    const char* what;
    std::string content;
    std::string message;
  } cases[] = {
      {"bad hemisphere", "Somewhere XX            n35 28 W 097 31 CST Y    \r\n",
       "invalid " + userDir + "CITIES.DAT"},
      {"short line", "Short                   N35 28 W\r\n", "invalid " + userDir + "CITIES.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(userDir + "CITIES.DAT", std::ios::binary) << c.content;
    CityLoad own = loadusercities(userDir.c_str(), kDawnixFiles);
    EXPECT_FALSE(own.ok()) << "no failure";
    EXPECT_EQ(failureof(own.failure), c.message);
    EXPECT_EQ(own.cities.count, 0);
  }
  // A directory in its place is a missing file.
  fs::remove(userDir + "CITIES.DAT");
  fs::create_directory(userDir + "CITIES.DAT");
  CityLoad own = loadusercities(userDir.c_str(), kChartFiles);
  EXPECT_FALSE(own.ok()) << "no failure";
  EXPECT_EQ(failureof(own.failure), "missing " + userDir + "CITIES.DAT");
}

// Both programs read the user's file in whole lines and take its cities up
// to kOwnCitiesMax, counting the rest as ownDropped; the bundled loader keeps
// its 81-byte pieces.
TEST_F(UserCities, OwnFileLinesAreWholeAndItsCitiesUnboundByTheBundledLimit) {
  const std::string tail = cityline("Chicago IL", "N10 00 W 10 00 CST Y    ");
  const std::string longComment = "*" + std::string(80, '=') + tail;
  const std::string longRecord =
      "Home Town               N41 52 W 087 38 CST Y    " + std::string(200, 'x') + "\r\n";
  for (DbVariant variant : {DbVariant::dawnix, DbVariant::dawntab}) {
    SCOPED_TRACE(variant == DbVariant::dawnix ? "dawnix" : "dawntab");
    std::ofstream(userDir + "CITIES.DAT", std::ios::binary) << longComment << longRecord;
    CityLoad own = loadusercities(userDir.c_str(), rulesof(variant));
    ASSERT_TRUE(own.ok());
    ASSERT_EQ(own.cities.count, 1);
    EXPECT_EQ(std::string(own.cities.name(0), 9),
              variant == DbVariant::dawnix ? "Home Town" : "HOME TOWN");

    std::ofstream(bundledDir + "CITIES.DAT", std::ios::binary) << longComment;
    Reporter reporter;
    CityLoad bundled = loadcitydb(bundledDir.c_str(), nullptr, rulesof(variant), reporter);
    ASSERT_TRUE(bundled.ok());
    EXPECT_EQ(bundled.cities.count, 1) << "the bundled file's piece is a line";

    std::string many;
    char name[24];
    for (int i = 0; i < kOwnCitiesMax + 3; ++i) {
      std::snprintf(name, sizeof name, "Place %05d", i);
      many += cityline(name);
    }
    std::ofstream(userDir + "CITIES.DAT", std::ios::binary) << many;
    own = loadusercities(userDir.c_str(), rulesof(variant));
    ASSERT_TRUE(own.ok());
    EXPECT_EQ(own.cities.count, kOwnCitiesMax);
    EXPECT_EQ(own.cities.dropped, 3u);
    ASSERT_TRUE(mergeusercities(bundled.cities, own.cities));
    EXPECT_EQ(bundled.cities.count, kOwnCitiesMax + 1);
    EXPECT_EQ(bundled.cities.ownDropped, 3u);
    EXPECT_EQ(bundled.cities.dropped, 0u);
  }
}

// The file is read through a buffer refilled as it goes: records whose long
// lines cross a refill keep their own name and coordinates.
TEST_F(UserCities, LongLinesAcrossTheReadingBufferKeepTheirRecords) {
  std::string file;
  char name[24];
  const int cities = 600;  // about 180 kB of lines of odd lengths
  for (int i = 0; i < cities; ++i) {
    std::snprintf(name, sizeof name, "Place %03d", i);
    std::string coords = "N" + std::to_string(10 + i % 80) + " 00 W 10 00 CST Y    ";
    std::string line = cityline(name, coords.c_str());
    file += line.substr(0, line.size() - 2) + std::string(static_cast<size_t>(250 + i % 131), '#') +
            "\r\n";
  }
  std::ofstream(userDir + "CITIES.DAT", std::ios::binary) << file;
  for (DbVariant variant : {DbVariant::dawnix, DbVariant::dawntab}) {
    SCOPED_TRACE(variant == DbVariant::dawnix ? "dawnix" : "dawntab");
    CityLoad own = loadusercities(userDir.c_str(), rulesof(variant));
    ASSERT_TRUE(own.ok());
    ASSERT_EQ(own.cities.count, cities);
    for (int i = 0; i < cities; ++i) {
      std::snprintf(name, sizeof name, "Place %03d", i);
      ASSERT_EQ(std::string(own.cities.readname(i), 9), name) << i;
      ASSERT_EQ(latitudeminutes(own.cities.coords[i]), (10 + i % 80) * 60) << i;
    }
  }
}

}  // namespace

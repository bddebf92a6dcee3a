// dawntab's charts over the bundled databases, kept as golden files: a city
// file without zone keys, or a directory without TZNAMES.DAT, or no zoneinfo
// at all, must chart exactly as the classic rules do, byte for byte.
//
// DAWN_WRITE_GOLDEN=1 rewrites the golden files from the program as built
// (only ever from a build whose classic charts are known to be right).

#include <cstdlib>

#include "chartrun.h"

namespace {

namespace fs = chartrun::fs;

using chartrun::ChartDir;
using chartrun::driverline;
using chartrun::kBanner;
using chartrun::RunResult;

std::string goldenpath(const std::string& name) { return programrun::testdata("golden/" + name); }

// Record lines of a city file, in file order.
std::vector<std::string> citylines(const std::string& text) {
  std::vector<std::string> lines = programrun::linesof(text);
  std::erase_if(lines, [](const std::string& line) { return line[0] == '*'; });
  return lines;
}

// A date of the driver in the configured order and separator.
std::string datetext(char mode, char sep, int y, int m, int d) {
  char text[11];
  if (mode == 'M') std::snprintf(text, sizeof text, "%02d%c%02d%c%04d", m, sep, d, sep, y);
  if (mode == 'D') std::snprintf(text, sizeof text, "%02d%c%02d%c%04d", d, sep, m, sep, y);
  if (mode == 'Y') std::snprintf(text, sizeof text, "%04d%c%02d%c%02d", y, sep, m, sep, d);
  return text;
}

// Every 25th bundled city on days around the daylight-saving changes of the
// classic rule and of today's rules, a southern summer day, a solstice; one
// line in twelve gives its own zone code, one of them unknown.
std::string widedriver(const std::vector<std::string>& cities, char mode, char sep) {
  struct Day {
    int y, m, d;
  } days[] = {{2026, 1, 15}, {2026, 3, 21},  {2026, 3, 29}, {2026, 4, 5},
              {1993, 7, 1},  {2026, 10, 25}, {2026, 12, 22}};
  const char* zones[] = {"EST", "CET", "QQQ"};
  std::string driver;
  int n = 0;
  for (size_t i = 0; i < cities.size(); i += 25) {
    bool first = true;
    for (const Day& day : days) {
      std::string city = first ? cities[i].substr(0, 24) : "     ";
      std::string zone = (n % 12 == 5) ? zones[n / 12 % 3] : "";
      driver += driverline(city, datetext(mode, sep, day.y, day.m, day.d), zone);
      first = false;
      ++n;
    }
  }
  return driver;
}

struct GoldenCase {
  const char* golden;
  const char* settings;  // DAWNTAB.CFG's first line; empty: the bundled file
  const char* format;
  bool sample;  // the bundled SAMPLE.DRV, else the wide driver
};

const GoldenCase kCases[] = {
    {"dawntab_sample.txt", "", "", true},
    {"dawntab_wide_12h_astro.txt", "000 M 2 A 1 1 / :", "C24 Z3 D8 W8 R8 S8 K8 L5 T5 B5 N5", false},
    {"dawntab_wide_day_first.txt", "066 D 4 N 2 1 - .", "C17 Z3 D8 W5 R5 S5 K5 L5 T5 B5 N5", false},
    {"dawntab_wide_year_first.txt", "000 Y 4 C 1 1 / :", "Z3 R8 S8 C24", false},
};

// How the directory is made to hold no place rules.
enum class Classic { keysStripped, noZoneNames, noZoneinfo };

class Golden : public ChartDir, public ::testing::WithParamInterface<Classic> {
 protected:
  void SetUp() override {
    ChartDir::SetUp();
    for (const char* name : {"CITIES.DAT", "TIMEZONE.DAT", "DAWNTAB.CFG", "SAMPLE.DRV"})
      fs::copy_file(programrun::bundledfile(name), dir_ / name,
                    fs::copy_options::overwrite_existing);
    fs::path names = programrun::bundledfile("TZNAMES.DAT");
    if (fs::exists(names)) fs::copy_file(names, dir_ / "TZNAMES.DAT");
    cities_ = chartrun::readall(dir_ / "CITIES.DAT");
    switch (GetParam()) {
      case Classic::keysStripped: write("CITIES.DAT", programrun::withoutkeys(cities_)); break;
      case Classic::noZoneNames: remove("TZNAMES.DAT"); break;
      case Classic::noZoneinfo:
        fs::create_directory(dir_ / "nozoneinfo");
        setenv("TZDIR", (dir_ / "nozoneinfo").c_str(), 1);
        break;
    }
  }
  void TearDown() override {
    unsetenv("TZDIR");
    ChartDir::TearDown();
  }
  std::string cities_;
};

TEST_P(Golden, ChartsAreTheClassicChartsByteForByte) {
  bool rewrite = std::getenv("DAWN_WRITE_GOLDEN") != nullptr;
  std::vector<std::string> cities = citylines(cities_);
  ASSERT_GT(cities.size(), 2000u);
  std::string bundledcfg = chartrun::readall(dir_ / "DAWNTAB.CFG");
  for (const GoldenCase& c : kCases) {
    SCOPED_TRACE(c.golden);
    RunResult result;
    if (c.sample) {
      result = run({"SAMPLE.DRV"});
    } else {
      std::string cfg = std::string(c.settings) + "\r\n" + c.format + "\r\nHEADING\r\n";
      result = chart(cfg, widedriver(cities, c.settings[4], c.settings[14]));
    }
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, kBanner);
    if (rewrite) {
      std::ofstream(goldenpath(c.golden), std::ios::binary) << result.out;
      continue;
    }
    std::string golden = chartrun::readall(goldenpath(c.golden));
    ASSERT_GT(golden.size(), 1000u) << "golden file missing";
    EXPECT_TRUE(result.out == golden) << "the chart differs from " << c.golden;
  }
}

INSTANTIATE_TEST_SUITE_P(WithoutPlaceRules, Golden,
                         ::testing::Values(Classic::keysStripped, Classic::noZoneNames,
                                           Classic::noZoneinfo));

}  // namespace

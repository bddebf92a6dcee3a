// The chart fields: a format line of today's letters gives today's chart byte
// for byte (golden charts recorded by the program before the detail letters
// were added, tests/data/dawntab/letters), and the detail letters show the
// sun's details with their no-event blanks.

#include <cstdlib>

#include "chartrun.h"

namespace {

using chartrun::ChartDir;
using chartrun::RunResult;

class Letters : public ChartDir {
 protected:
  void SetUp() override {
    ChartDir::SetUp();
    for (const char* name : {"CITIES.DAT", "TIMEZONE.DAT"})
      chartrun::fs::copy_file(programrun::bundledfile(name), dir_ / name,
                              chartrun::fs::copy_options::overwrite_existing);
  }
  std::string letters(const std::string& name) {
    return chartrun::readall(programrun::testdata("dawntab/letters/" + name));
  }
};

TEST_F(Letters, TodaysLettersGiveTodaysChartByteForByte) {
  struct {
    const char* cfg;
    const char* driver;
  } cases[] = {{"LETTERS12.CFG", "LETTERS.DRV"},
               {"LETTERS24.CFG", "LETTERS_Y.DRV"},
               {"LETTERSN.CFG", "LETTERS_D.DRV"}};
  for (const auto& c : cases) {
    RunResult result = chart(letters(c.cfg), letters(c.driver));
    EXPECT_EQ(result.exitCode, 0) << c.cfg;
    EXPECT_EQ(result.err, chartrun::kBanner) << c.cfg;
    std::string golden =
        letters(std::string(c.cfg).substr(0, std::string(c.cfg).size() - 4) + ".golden");
    ASSERT_FALSE(golden.empty());
    EXPECT_TRUE(result.out == golden) << c.cfg << " differs from its golden chart";
  }
}

int seconds(const std::string& hhmmss) {
  return std::atoi(hhmmss.substr(0, 2).c_str()) * 3600 +
         std::atoi(hhmmss.substr(3, 2).c_str()) * 60 + std::atoi(hhmmss.substr(6, 2).c_str());
}

TEST_F(Letters, DetailLettersShowTheSunsDetails) {
  // Oklahoma City, 21 December 1993, 24-hour times. The ephemeris
  // (tests/data/sundetails) gives noon 12:28:21 (44901 s), the sun 31.09 deg
  // high, sunrise at azimuth 118.56 and sunset at 241.44 deg, and the day
  // 2 s shorter than the day before.
  RunResult result = chart("000 M 4 C 1 1 / :\r\nM8|H5|A5|P5|I7\r\n",
                           chartrun::driverline("Oklahoma City OK", "12/21/1993"));
  ASSERT_EQ(result.exitCode, 1) << "'|' is no format letter";
  EXPECT_NE(result.err.find("Invalid Format Character: |H5|A5|P5|I7"), std::string::npos);

  result = chart("000 M 4 C 1 1 / :\r\nM8 H5 A5 P5 I7\r\n",
                 chartrun::driverline("Oklahoma City OK", "12/21/1993"));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::string line = result.out.substr(0, result.out.find('\n'));
  ASSERT_EQ(line.size(), 8u + 1 + 5 + 1 + 5 + 1 + 5 + 1 + 7) << line;
  // The chart adds 30 s before it writes a time.
  EXPECT_NEAR(seconds(line.substr(0, 8)) - 30, 44901, 30) << line;
  EXPECT_NEAR(std::atof(line.substr(9, 5).c_str()), 31.09, 0.2) << line;
  EXPECT_NEAR(std::atof(line.substr(15, 5).c_str()), 118.56, 0.5) << line;
  EXPECT_NEAR(std::atof(line.substr(21, 5).c_str()), 241.44, 0.5) << line;
  // The change: a sign, minutes, the time separator and seconds, right-aligned.
  std::string change = line.substr(27, 7);
  size_t sign = change.find_first_of("+-");
  ASSERT_NE(sign, std::string::npos) << change;
  int changeSeconds = std::atoi(change.substr(sign + 1).c_str()) * 60 +
                      std::atoi(change.substr(change.find(':') + 1).c_str());
  if (change[sign] == '-') changeSeconds = -changeSeconds;
  EXPECT_NEAR(changeSeconds, -2, 10) << change;
}

TEST_F(Letters, DetailLettersAreBlankWhereTheEventDoesNotOccur) {
  // Tromso in polar night: the sun stays below +6 and below the horizon, but
  // climbs above -4 and -8 deg around noon.
  write("DAWNTAB.CFG", "000 M 4 C 1 1 / :\r\nA5|P5|I7|G17|E17|U17|V17\r\n");
  RunResult result = run({"--at", "69.65,18.95", "--zone", "Europe/Oslo", "--from", "2026-12-21"});
  ASSERT_EQ(result.exitCode, 1);  // '|' again: the error shows the format is read
  write("DAWNTAB.CFG", "000 M 4 C 1 1 / :\r\nA5 P5 I7 G17 E17 U17 V17\r\n");
  result = run({"--at", "69.65,18.95", "--zone", "Europe/Oslo", "--from", "2026-12-21"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::string line = result.out.substr(0, result.out.find('\n'));
  ASSERT_EQ(line.size(), 5u + 1 + 5 + 1 + 7 + 4 * 18) << line;
  EXPECT_EQ(line.substr(0, 5 + 1 + 5 + 1 + 7 + 1), std::string(20, ' '))
      << "no sunrise, sunset or change";
  std::string golden = line.substr(20, 17), goldenEvening = line.substr(38, 17);
  std::string blue = line.substr(56, 17), blueEvening = line.substr(74, 17);
  // Morning golden hour: begins at -4 deg (10:29:38 by the ephemeris), never reaches +6.
  EXPECT_NEAR(seconds(golden.substr(0, 8)) - 30, 37778, 20 * 60) << golden;
  EXPECT_EQ(golden.substr(8), "-        ") << golden;
  // Evening golden hour: no +6 to begin from; ends at -4 deg (12:54:49).
  EXPECT_EQ(goldenEvening.substr(0, 9), "        -") << goldenEvening;
  EXPECT_NEAR(seconds(goldenEvening.substr(9)) - 30, 46489, 20 * 60) << goldenEvening;
  // Blue hours have both ends.
  EXPECT_NEAR(seconds(blue.substr(0, 8)) - 30, 31837, 20 * 60) << blue;
  EXPECT_NEAR(seconds(blueEvening.substr(9)) - 30, 52429, 20 * 60) << blueEvening;
}

TEST_F(Letters, DetailLettersFollowThePreciseMethod) {
  // Reykjavik, 21 December 1993, by the precise method (column 19 or
  // --precise). The ephemeris (tests/data/sundetails): noon 13:25:47 (48347
  // s), the sun 2.426 deg high, azimuths 151.854 and 208.145 deg, the
  // morning golden hour from 10:29:56 (37796 s) with no +6 deg to end it, the
  // day 15 s shorter than the day before (the classic method: 20 s).
  const std::string driver = chartrun::driverline("Reykjavik IS", "12/21/1993");
  const struct {
    const char* settings;
    std::vector<std::string> args;
  } cases[] = {{"000 M 4 C 1 1 / : P", {"TEST.DRV"}},
               {"000 M 4 C 1 1 / :", {"--precise", "TEST.DRV"}}};
  for (const auto& c : cases) {
    write("DAWNTAB.CFG", std::string(c.settings) + "\r\nM8 H5 A5 P5 I7 G17\r\n");
    write("TEST.DRV", driver);
    RunResult result = run(c.args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::string line = result.out.substr(0, result.out.find('\n'));
    ASSERT_EQ(line.size(), 8u + 1 + 5 + 1 + 5 + 1 + 5 + 1 + 7 + 1 + 17) << line;
    EXPECT_NEAR(seconds(line.substr(0, 8)) - 30, 48347, 2) << line;
    EXPECT_EQ(line.substr(9, 5), "  2.4") << line;
    EXPECT_EQ(line.substr(15, 5), "151.9") << line;
    EXPECT_EQ(line.substr(21, 5), "208.1") << line;
    std::string change = line.substr(27, 7);
    ASSERT_EQ(change.substr(0, 5), "  -0:") << line;
    EXPECT_NEAR(std::atoi(change.substr(5).c_str()), 15, 3) << line;
    std::string golden = line.substr(35, 17);
    EXPECT_NEAR(seconds(golden.substr(0, 8)) - 30, 37796, 3) << golden;
    EXPECT_EQ(golden.substr(8), "-        ") << golden;
  }
}

TEST_F(Letters, DetailLettersGiveTheSameChartOnEveryNumberOfThreads) {
  write("DAWNTAB.CFG", "000 M 2 C 1 1 / :\r\nC10 D8 M8 H5 G17 E17 U17 V17 A5 P5 I7 R8\r\n");
  std::vector<std::string> args = {"--city", "Denver CO",   "--at",    "69.65,18.95",
                                   "--zone", "Europe/Oslo", "--from",  "2026-01-01",
                                   "--to",   "2026-12-31",  "--every", "3"};
  args.insert(args.end(), {"--jobs", "1"});
  RunResult one = run(args);
  ASSERT_EQ(one.exitCode, 0) << one.err;
  args.back() = "6";
  RunResult six = run(args);
  EXPECT_EQ(six.exitCode, 0);
  EXPECT_TRUE(six.out == one.out) << "the chart on six threads differs";
}

}  // namespace

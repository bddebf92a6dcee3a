// dawntab's options: a wrong argument gets one line naming it and exit status
// 2; --help and --version go to standard output with exit status 0; the bare
// program still prints the old usage text; places and dates on the command
// line give the chart a driver file of the same lines gives.

#include "chartrun.h"

namespace {

using chartrun::ChartDir;
using chartrun::driverline;
using chartrun::RunResult;

class Options : public ChartDir {
 protected:
  void SetUp() override {
    ChartDir::SetUp();
    for (const char* name : {"CITIES.DAT", "TIMEZONE.DAT", "DAWNTAB.CFG"})
      chartrun::fs::copy_file(programrun::bundledfile(name), dir_ / name,
                              chartrun::fs::copy_options::overwrite_existing);
  }
};

TEST_F(Options, WrongArgumentsGetOneLineNamingThemAndStatusTwo) {
  struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--bogus"}, "dawntab: unrecognized option '--bogus'\n"},
      {{"--city", "Denver CO", "-x"}, "dawntab: unrecognized option '-x'\n"},
      {{"--city"}, "dawntab: option '--city' requires an argument\n"},
      {{"--city", "Atlantis"}, "dawntab: --city: 'Atlantis' is not in CITIES.DAT\n"},
      {{"--city", "Denver CO", "--from", "2026-02-30"},
       "dawntab: --from: '2026-02-30' is not a date YYYY-MM-DD\n"},
      {{"--city", "Denver CO", "--to", "01/31/2026"},
       "dawntab: --to: '01/31/2026' is not a date YYYY-MM-DD\n"},
      {{"--city", "Denver CO", "--from", "2026-02-01", "--to", "2026-01-31"},
       "dawntab: --to: 2026-01-31 is before the first date 2026-02-01\n"},
      {{"--city", "Denver CO", "--every", "0"},
       "dawntab: --every: '0' is not a whole number of days from 1 to 9999\n"},
      {{"--at", "91,0"}, "dawntab: --at: latitude '91' is not within -90..90\n"},
      {{"--at", "10,-180.5"}, "dawntab: --at: longitude '-180.5' is not within -180..180\n"},
      {{"--at", "north,west"},
       "dawntab: --at: 'north,west' is not LAT,LON in degrees (north and east positive)\n"},
      {{"--at", "1e1,5"},
       "dawntab: --at: '1e1,5' is not LAT,LON in degrees (north and east positive)\n"},
      {{"--at", "10,5", "--zone", "Mars/Olympus"},
       "dawntab: --zone: 'Mars/Olympus' is not a zone of the time-zone database\n"},
      {{"--at", "10,5", "--zone", "../../etc/passwd"},
       "dawntab: --zone: '../../etc/passwd' is not a zone of the time-zone database\n"},
      {{"--zone", "Europe/Oslo"},
       "dawntab: --zone: 'Europe/Oslo' must follow the --at it belongs to\n"},
      {{"--city", "Denver CO", "--csv", "--json"},
       "dawntab: --json: only one of --csv, --json and --ics can be given\n"},
      {{"--csv"}, "dawntab: no driver file, --city or --at given (see dawntab --help)\n"},
      {{"SAMPLE.DRV", "--city", "Denver CO"},
       "dawntab: 'SAMPLE.DRV': a driver file and --city or --at do not go together\n"},
      {{"A.DRV", "B.DRV", "--csv"}, "dawntab: 'B.DRV': only one driver file can be given\n"},
      {{"A.DRV", "--from", "2026-01-01"},
       "dawntab: --from: dates go with --city or --at; a driver file has its own\n"},
      {{"--city", "Denver CO", "--to", "9999-12-31", "--from", "0001-01-01"},
       "dawntab: --to: more than 1000000 lines asked for\n"},
      {{"--city", "Denver\x1b[2J"}, "dawntab: --city: 'Denver?[2J' is not in CITIES.DAT\n"},
  };
  for (const auto& c : cases) {
    RunResult result = run(c.args);
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    EXPECT_EQ(result.exitCode, 2) << shown;
    EXPECT_EQ(result.err, c.message) << shown;
    EXPECT_EQ(result.out, "") << shown;
  }
}

TEST_F(Options, HelpAndVersionGoToStandardOutput) {
  for (const char* word : {"--help", "-h"}) {
    RunResult result = run({"--city", "Atlantis", word});
    EXPECT_EQ(result.exitCode, 0) << word;
    EXPECT_EQ(result.err, "") << word;
    EXPECT_EQ(result.out.rfind("Usage: dawntab DRIVER_FILE [OPTION]...\n", 0), 0u) << word;
    EXPECT_NE(result.out.find("--csv"), std::string::npos);
  }
  RunResult version = run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "dawntab " DAWN_PROJECT_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

TEST_F(Options, BareProgramStillPrintsTheOldUsage) {
  const std::string usage =
      "Usage:\n\r"
      "   DAWNTAB  driv_file { >red_file } \n\r"
      "      driv_file: driver file of cities/dates to print\n\r"
      "      red_file:  file or port for DOS redirection\n\r"
      "   See DAWNTAB.DOC file for further information.\n\r";
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"?"}, {"?x", "more"}}) {
    RunResult result = run(args);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, chartrun::kBanner + usage);
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(Options, CitiesAndDatesGiveTheChartOfTheSameDriverLines) {
  // ISO dates on the command line whatever the date order of DAWNTAB.CFG;
  // the chart itself writes its dates in that order.
  write("DAWNTAB.CFG", "000 D 4 C 2 1 . :\r\nC17 Z3 D8 R8 S8 L5\r\nHeading\r\n");
  std::string driver;
  for (const char* city : {"Denver CO", "london gb"})
    for (const char* date : {"30.12.2025", "01.01.2026", "03.01.2026"})
      driver += driverline(city, date);
  write("SAME.DRV", driver);
  RunResult fromFile = run({"SAME.DRV"});
  ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err;
  RunResult given = run({"--city", "Denver CO", "--from=2025-12-30", "--city", "london gb", "--to",
                         "2026-01-03", "--every", "2"});
  EXPECT_EQ(given.exitCode, 0) << given.err;
  EXPECT_EQ(given.err, chartrun::kBanner);
  EXPECT_EQ(given.out, fromFile.out);
}

// A chart of --city or --at keeps the pages of DAWNTAB.CFG but ends after
// its last line: no empty lines fill the last page, as a driver file's do.
TEST_F(Options, ACommandLineChartEndsAfterItsLastLine) {
  write("DAWNTAB.CFG", "008 M 4 C 1 1 / :\r\nC17 D8 R8\r\nHeading\r\n");
  const std::string notice = "   DAWNTAB - (c) 2026 The Dawnix Project";
  auto lines = [](const std::string& text) {
    std::vector<std::string> got;
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
      end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      got.push_back(text.substr(at, end - at));
    }
    return got;
  };
  write("ONE.DRV", driverline("Denver CO", "06/21/2026"));
  RunResult fromFile = run({"ONE.DRV"});
  ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err;
  EXPECT_EQ(lines(fromFile.out).size(), 8u + 2)
      << "a driver file's page is filled: " << fromFile.out;

  RunResult one = run({"--city", "Denver CO", "--from", "2026-06-21"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  std::vector<std::string> got = lines(one.out);
  ASSERT_EQ(got.size(), 4u) << one.out;
  EXPECT_EQ(got[0], "Heading");
  EXPECT_EQ(got[1], lines(fromFile.out)[1]);
  EXPECT_EQ(got[2], notice);
  EXPECT_EQ(got[3], "\f");

  // Twelve days: a full page of a heading and seven lines, then five on the
  // next, which ends with them.
  RunResult twelve = run({"--at", "39.74,-104.98", "--from", "2026-06-21", "--to", "2026-07-02"});
  ASSERT_EQ(twelve.exitCode, 0) << twelve.err;
  got = lines(twelve.out);
  ASSERT_EQ(got.size(), 8u + 1 + 6 + 2) << twelve.out;
  EXPECT_EQ(got[8], notice);
  EXPECT_EQ(got[9], "\fHeading");
  EXPECT_NE(got[14], "") << "the last page ends with its last line";
  EXPECT_EQ(got[15], notice);
}

TEST_F(Options, AZoneNameKeepsItsDaylightSavingRules) {
  // The United States moved to summer time on 8 March 2026; the zone rules
  // know it, where CITIES.DAT's flag follows the older April rule.
  write("DAWNTAB.CFG", "000 Y 4 C 1 1 - :\r\nZ3 D8\r\n");
  RunResult result = run({"--at", "39.74,-104.99", "--zone", "America/Denver", "--from",
                          "2026-03-07", "--to", "2026-03-09"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(
      result.out,
      "MST 26-03-07\nMDT 26-03-08\nMDT 26-03-09\n   DAWNTAB - (c) 2026 The Dawnix Project\n\f");
}

}  // namespace

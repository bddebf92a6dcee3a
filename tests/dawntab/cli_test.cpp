// dawntab's options: a wrong argument gets one line naming it and exit status
// 2; --help and --version go to standard output with exit status 0; the bare
// program still prints the old usage text; places and dates on the command
// line give the chart a driver file of the same lines gives.

#include "dawntab/cli/cli.h"
#include "chartrun.h"

#include <algorithm>
#include <fstream>

namespace {

using chartrun::ChartDir;
using chartrun::driverline;
using chartrun::RunResult;

// Swaps the small test databases of ChartDir for the bundled ones and adds the bundled
// DAWNTAB.CFG, so that a test can name cities such as Denver CO. No driver file is put in the
// directory; a test that needs one writes it.
class Options : public ChartDir {
 protected:
  void SetUp() override {
    // The base set-up has to run first because it creates dir_. It also leaves its own CITIES.DAT
    // and TIMEZONE.DAT there, and copy_file would throw on them without overwrite_existing.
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
      {{"--city", "Atlantis"},
       "dawntab: --city: 'Atlantis' is not in CITIES.DAT; did you mean Atlanta GA?\n"},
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
      {{"--jobs", "0", "--city", "Denver CO"},
       "dawntab: --jobs: '0' is not a number of threads from 1 to 64\n"},
      {{"SAMPLE.DRV", "--jobs=65"},
       "dawntab: --jobs: '65' is not a number of threads from 1 to 64\n"},
      {{"--jobs", "two", "SAMPLE.DRV"},
       "dawntab: --jobs: 'two' is not a number of threads from 1 to 64\n"},
      {{"--config", "", "SAMPLE.DRV"}, "dawntab: --config: '' is not a file name\n"},
      {{"--config=", "SAMPLE.DRV"}, "dawntab: --config: '' is not a file name\n"},
      {{"--config", "", "--city", "Denver CO"}, "dawntab: --config: '' is not a file name\n"},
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

// The stamp of --ics: plain digits of seconds up to the last second of the
// year 9999; anything else is refused before any output.
TEST_F(Options, SourceDateEpochIsCheckedBeforeUse) {
  struct {
    const char* value;
    int exitCode;
    const char* stamp;  // in the output, or the message
  } cases[] = {
      {"1767225600", 0, "DTSTAMP:20260101T000000Z"},
      {"0", 0, "DTSTAMP:19700101T000000Z"},
      {"253402300799", 0, "DTSTAMP:99991231T235959Z"},
      {"abc", 2, "dawntab: SOURCE_DATE_EPOCH: 'abc' is not a number of seconds since 1970"},
      {"12x", 2, "dawntab: SOURCE_DATE_EPOCH: '12x' is not"},
      {"-1", 2, "dawntab: SOURCE_DATE_EPOCH: '-1' is not"},
      {" 5", 2, "dawntab: SOURCE_DATE_EPOCH: ' 5' is not"},
      {"253402300800", 2, "dawntab: SOURCE_DATE_EPOCH: '253402300800' is not"},
      {"99999999999999999999", 2, "dawntab: SOURCE_DATE_EPOCH: '99999999999999999999' is not"},
  };
  for (const auto& c : cases) {
    ::setenv("SOURCE_DATE_EPOCH", c.value, 1);
    RunResult result = run({"--city", "Denver CO", "--from", "2026-03-01", "--ics"});
    ::unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(result.exitCode, c.exitCode) << c.value;
    if (c.exitCode == 0) {
      EXPECT_NE(result.out.find(c.stamp), std::string::npos) << c.value;
    } else {
      EXPECT_EQ(result.out, "") << c.value;
      EXPECT_EQ(result.err.rfind(c.stamp, 0), 0u) << c.value << ": " << result.err;
      EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << c.value;
    }
  }
}

TEST_F(Options, HelpAndVersionGoToStandardOutput) {
  for (const char* word : {"--help", "-h"}) {
    // Atlantis alone would end the run with status 2, so this also shows that a help option wins
    // over a wrong value given before it.
    RunResult result = run({"--city", "Atlantis", word});
    EXPECT_EQ(result.exitCode, 0) << word;
    EXPECT_EQ(result.err, "") << word;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that leaves the rest of the help text free to change.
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
  // A leading '?' is enough, whatever follows it in the same argument or after it. The status is 1
  // here, not the 2 of a wrong option. The first element spells out its type so that the others
  // can be plain braces.
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"?"}, {"?x", "more"}}) {
    RunResult result = run(args);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, chartrun::kBanner + usage);
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(Options, CitiesAndDatesGiveTheChartOfTheSameDriverLines) {
  // ISO dates on the command line whatever the date order of DAWNTAB.CFG;
  // the chart itself writes its dates in that order. A --city typed in
  // another letter case is charted by the name as CITIES.DAT spells it.
  write("DAWNTAB.CFG", "000 D 4 C 2 1 . :\r\nC17 Z3 D8 R8 S8 L5\r\nHeading\r\n");
  std::string driver;
  for (const char* city : {"Denver CO", "London GB"})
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
  // Without --every the step is one day, so the three dates are the day before the change, the day
  // of it and the day after.
  RunResult result = run({"--at", "39.74,-104.99", "--zone", "America/Denver", "--from",
                          "2026-03-07", "--to", "2026-03-09"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The format asks for the zone and the date only, so the result depends on the choice of MST or
  // MDT and not on any computed time.
  EXPECT_EQ(
      result.out,
      "MST 26-03-07\nMDT 26-03-08\nMDT 26-03-09\n   DAWNTAB - (c) 2026 The Dawnix Project\n\f");
}

// A zoneinfo that is there but cannot give a city's zone (a damaged, 30-byte
// America/Denver, or none at all): the city's line is an error naming the
// zone and the file, not the classic rule an hour off. Other cities keep
// their rules, and a zone code on the driver line needs none.
TEST_F(Options, AZoneFileThatCannotBeReadIsAnErrorOfTheCitysLine) {
  chartrun::fs::copy_file(programrun::bundledfile("TZNAMES.DAT"), dir_ / "TZNAMES.DAT");
  const chartrun::fs::path zoneinfo = dir_ / "zoneinfo";
  for (const char* zone : {"Etc/UTC", "America/Chicago"}) {
    chartrun::fs::create_directories((zoneinfo / zone).parent_path());
    chartrun::fs::copy_file(chartrun::fs::path("/usr/share/zoneinfo") / zone, zoneinfo / zone);
  }
  const std::string denver = (zoneinfo / "America" / "Denver").string();
  std::ofstream(denver, std::ios::binary) << "TZif2" << std::string(25, '\0');
  ::setenv("TZDIR", zoneinfo.c_str(), 1);
  const std::string message =
      "dawntab: Denver CO: zone America/Denver: " + denver + " is missing or holds no zone rules\n";
  write("DAWNTAB.CFG", "000 Y 4 C 1 1 - :\r\nZ3 D8\r\n");

  RunResult given = run({"--city", "Denver CO", "--from", "2026-03-20"});
  EXPECT_EQ(given.exitCode, 1);
  EXPECT_EQ(given.err, message);
  EXPECT_EQ(given.out, "");
  RunResult next = run({"--city", "Denver CO", "--next", "--now", "2026-03-20T12:00"});
  EXPECT_EQ(next.exitCode, 1);
  EXPECT_EQ(next.err, message);

  write("TEST.DRV", driverline("Chicago IL", "2026-03-20") + driverline("Denver CO", "2026-03-20"));
  RunResult driver = run({"TEST.DRV"});
  EXPECT_EQ(driver.exitCode, 1);
  EXPECT_EQ(driver.err, chartrun::kBanner + message);
  EXPECT_EQ(driver.out, "");

  write("TEST.DRV",
        driverline("Chicago IL", "2026-03-20") + driverline("Denver CO", "2026-03-20", "MST"));
  RunResult zoneGiven = run({"TEST.DRV"});
  EXPECT_EQ(zoneGiven.exitCode, 0) << zoneGiven.err;
  EXPECT_EQ(zoneGiven.out.substr(0, 26), "CDT 26-03-20\nMST 26-03-20\n");

  chartrun::fs::remove(denver);
  RunResult missing = run({"--city", "Denver CO", "--from", "2026-03-20"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, message);
  ::unsetenv("TZDIR");
}

}  // namespace

// A --city as people type it, over a small city file: the exact name in any
// case, else the one name it begins, else a line naming what it matches or
// what it comes near; a driver file keeps its exact lookup.
TEST_F(Options, CityNamesAsPeopleTypeThem) {
  std::string cities;
  for (const char* name : {"Denton TX", "Denver CO", "Dover DE", "Kansas City KS", "Kansas City MO",
                           "Portland ME", "Portland OR", "San Angelo TX", "San Antonio TX",
                           "San Bernardino CA", "San Diego CA", "San Francisco CA", "San Jose CA",
                           "San Jose CR", "San Juan PR", "San Marino SM", "Sandusky OH"}) {
    std::string line = name;
    line.resize(24, ' ');
    cities += line + "N39 44 W104 59 MST Y    \r\n";
  }
  write("CITIES.DAT", cities);
  const std::string denver = "Denver CO,2026-06-21,";
  struct {
    const char* typed;
    int exitCode;
    std::string said;  // the CSV row's start, or the message
  } cases[] = {
      {"Denver CO", 0, denver},
      {"dEnVeR cO", 0, "Denver CO,2026-06-21,"},  // exact in any case: the database's name
      {"Denver", 0, denver},
      {"denv", 0, denver},
      {"  denver   co ", 0, denver},
      {"san j", 2,
       "dawntab: --city: 'san j' matches 3 cities: San Jose CA, San Jose CR, San Juan PR "
       "(type more of the name)\n"},
      {"San", 2,
       "dawntab: --city: 'San' matches 10 cities: San Angelo TX, San Antonio TX, San Bernardino "
       "CA, San Diego CA, San Francisco CA, San Jose CA, San Jose CR, San Juan PR, ... (type more "
       "of the name)\n"},
      {"san ", 2,
       "dawntab: --city: 'san ' matches 9 cities: San Angelo TX, San Antonio TX, San Bernardino "
       "CA, San Diego CA, San Francisco CA, San Jose CA, San Jose CR, San Juan PR, ... (type more "
       "of the name)\n"},
      {"Sandusky", 0, "Sandusky OH,2026-06-21,"},
      {"Denvr", 2, "dawntab: --city: 'Denvr' is not in CITIES.DAT; did you mean Denver CO?\n"},
      {"Dnver CO", 2,
       "dawntab: --city: 'Dnver CO' is not in CITIES.DAT; did you mean Denver CO?\n"},
      {"Kansaz City", 2,
       "dawntab: --city: 'Kansaz City' is not in CITIES.DAT; did you mean Kansas City KS or Kansas "
       "City MO?\n"},
      {"Dever", 2,
       "dawntab: --city: 'Dever' is not in CITIES.DAT; did you mean Denver CO or Dover DE?\n"},
      {"Atlantis", 2, "dawntab: --city: 'Atlantis' is not in CITIES.DAT\n"},
  };
  for (const auto& c : cases) {
    RunResult result = run({"--city", c.typed, "--from", "2026-06-21", "--csv"});
    EXPECT_EQ(result.exitCode, c.exitCode) << c.typed << "\n" << result.err;
    if (c.exitCode == 0) {
      EXPECT_EQ(result.err, "") << c.typed;
      EXPECT_NE(result.out.find("\n" + c.said), std::string::npos) << c.typed << "\n" << result.out;
    } else {
      EXPECT_EQ(result.err, c.said) << c.typed;
      EXPECT_EQ(result.out, "") << c.typed;
    }
  }
  // The sky commands take the same names.
  RunResult next = run({"--next", "sunset", "--city", "denv", "--from", "2026-06-21T12:00"});
  EXPECT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(next.out.rfind("sunset 2026-06-21T", 0), 0u) << next.out;
  RunResult svg = run({"--svg", "--city", "Dever", "--year", "2026"});
  EXPECT_EQ(svg.exitCode, 2);
  EXPECT_EQ(svg.err,
            "dawntab: --city: 'Dever' is not in CITIES.DAT; did you mean Denver CO or Dover DE?\n");
  // A driver file keeps its exact lookup and its message.
  for (const char* typed : {"Denver", "denv", "Denvr"}) {
    RunResult driven =
        chart("000 M 2 C 1 1 / :\r\nC17 D8 R8\r\n", chartrun::driverline(typed, "06/21/2026"));
    std::string name = typed;
    name.resize(24, ' ');
    EXPECT_EQ(driven.exitCode, 1) << typed;
    EXPECT_EQ(driven.err, chartrun::kBanner + "City Not Found in CITIES.DAT: " + name + "\n\r")
        << typed;
  }
}

namespace {

// The one reader's value: the old form and the options give the same fields
// for --precise and --config, and the old form asks for its usage text where
// it always did (no driver file, a first word "?...", a --config without its
// file), wherever the two options stand.
TEST(CommandLineValue, OldFormAndOptionsFillTheSameFields) {
  struct {
    std::vector<std::string> args;
    bool usage;
    std::string driverFile, configFile;
    bool precise;
  } cases[] = {
      {{"TEST.DRV"}, false, "TEST.DRV", "", false},
      {{"TEST.DRV", "ignored", "--precise"}, false, "TEST.DRV", "", true},
      {{"--config", "OWN.CFG", "TEST.DRV"}, false, "TEST.DRV", "OWN.CFG", false},
      {{"TEST.DRV", "--config=OWN.CFG", "--config", "LAST.CFG"},
       false,
       "TEST.DRV",
       "LAST.CFG",
       false},
      {{"--precise", "--config", "OWN.CFG"}, true, "", "OWN.CFG", true},
      {{"TEST.DRV", "--config"}, true, "", "", false},
      {{"--precise", "?x"}, true, "", "", true},
      {{"--config", "--precise", "A.CFG", "TEST.DRV"}, false, "TEST.DRV", "A.CFG", true},
      {{"--jobs", "2", "--config=OWN.CFG", "TEST.DRV", "--precise"},
       false,
       "TEST.DRV",
       "OWN.CFG",
       true},
      {{"--csv", "TEST.DRV"}, false, "TEST.DRV", "", false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = c.args;
    words.insert(words.begin(), "dawntab");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    CommandLine line = readcommandline(static_cast<int>(words.size()), argv.data());
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(line.usage, c.usage);
    if (!c.usage) {
      EXPECT_EQ(line.driverFile, c.driverFile);
    }
    EXPECT_EQ(line.configFile, c.configFile);
    EXPECT_EQ(line.method == SunMethod::kPrecise, c.precise);
  }
}

}  // namespace

// Every way a run of dawntab ends early: its message on the console after the
// banner, exit code 1, and nothing on standard output.

#include "chartrun.h"

namespace {

using chartrun::ChartDir;
using chartrun::driverline;
using chartrun::kBanner;
using chartrun::RunResult;

// The settings are read by position: page length in columns 1-3, then one character each for date
// order, clock form, twilight, spacing before a new city, spacing within a city, date separator
// and time separator, with a blank between them. The cases below change one or two of these.
constexpr char kGoodSettings[] = "060 M 2 C 2 1 / :\r\n";
constexpr char kFormat[] = "C24 D8 R8\r\n";
const std::string kGoodCfg = std::string(kGoodSettings) + kFormat;
// The date has to keep the M order and '/' of kGoodSettings, and the city has to be in whichever
// CITIES.DAT a test uses; otherwise tests that expect another error would stop at this line
// instead.
const std::string kGoodDriver = driverline("Oklahoma City OK", "12/21/1993");

// Compares the complete console text, so an extra or second message fails too. A mismatch is
// reported at these lines and not at the caller's, which is why the loops set SCOPED_TRACE first.
void expectfailure(const RunResult& result, const std::string& message) {
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, kBanner + message);
  EXPECT_EQ(result.out, "");
}

const std::string kUsage =
    "Usage:\n\r"
    "   DAWNTAB  driv_file { >red_file } \n\r"
    "      driv_file: driver file of cities/dates to print\n\r"
    "      red_file:  file or port for DOS redirection\n\r"
    "   See DAWNTAB.DOC file for further information.\n\r";

// -h and --help print the help text instead (cli_test).
TEST_F(ChartDir, UsageTextWithoutDriverOrWithQuestionMark) {
  // Both files are valid, so only the arguments can be the cause of the usage text, even where a
  // usable driver name follows the '?'.
  write("DAWNTAB.CFG", kGoodCfg);
  write("TEST.DRV", kGoodDriver);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"?"}, {"?TEST.DRV"}, {"?", "TEST.DRV"}}) {
    SCOPED_TRACE(args.empty() ? "no argument" : args[0]);
    expectfailure(run(args), kUsage);
  }
}

TEST_F(ChartDir, ConfigurationChecksInTheirOrder) {
  // Cases with two errors fix the order of the checks: "X 2 X" must report the date and not the
  // twilight, "-60 M 2 X" the twilight and not the page length. The short line lacks both spacing
  // and twilight and must report the spacing. "-00" shows that the minus sign itself is refused,
  // not a negative value.
  struct Case {
    const char* what;
    std::string cfg;
    const char* message;
  };
  const Case cases[] = {
      {"empty file", "", "Invalid Time Format in CFG\r\n"},
      {"comments only", "* settings\r\n\r\n\t060 M 2 C 2 1\r\n", "Invalid Time Format in CFG\r\n"},
      {"lower-case date mode", "060 m 2 C 2 1 / :\r\n", "Invalid Date Type in CFG\r\n"},
      {"date and twilight wrong", "060 X 2 X 2 1 / :\r\n", "Invalid Date Type in CFG\r\n"},
      {"time mode 3", "060 D 3 C 2 1 / :\r\n", "Invalid Time Format in CFG\r\n"},
      {"new-city spacing 0", "060 Y 4 C 0 1 / :\r\n", "Invalid Line Spacing in CFG\r\n"},
      {"same-city spacing 0", "060 Y 4 C 1 0 / :\r\n", "Invalid Line Spacing in CFG\r\n"},
      {"spacing a letter", "060 Y 4 C A 1 / :\r\n", "Invalid Line Spacing in CFG\r\n"},
      {"short settings line", "060 M 2\r\n", "Invalid Line Spacing in CFG\r\n"},
      {"lower-case twilight mode", "060 M 2 c 2 1 / :\r\n", "Invalid Twilight Mode in CFG\r\n"},
      {"twilight before page length", "-60 M 2 X 2 1 / :\r\n", "Invalid Twilight Mode in CFG\r\n"},
      {"minus in the page length", "-60 M 2 C 2 1 / :\r\n", "Invalid Page Length in CFG\r\n"},
      {"minus after the digits", "60- M 2 C 2 1 / :\r\n", "Invalid Page Length in CFG\r\n"},
      {"minus with zeros", "-00 M 2 C 2 1 / :\r\n", "Invalid Page Length in CFG\r\n"},
      {"minus alone", "  - M 2 C 2 1 / :\r\n", "Invalid Page Length in CFG\r\n"},
  };
  write("TEST.DRV", kGoodDriver);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The format line follows in every case. When a case has no settings line of its own, "C24 D8
    // R8" is taken as the settings: its fifth character D passes as a date order, but its seventh
    // is a blank, hence the time format message for the empty file.
    write("DAWNTAB.CFG", c.cfg + kFormat);
    expectfailure(run({"TEST.DRV"}), c.message);
  }
  remove("DAWNTAB.CFG");
  expectfailure(run({"TEST.DRV"}), "Missing File: DAWNTAB.CFG.\r\n");
}

TEST_F(ChartDir, DatabaseFailures) {
  // From here each step mends the previous error before it makes the next, so the steps cannot be
  // reordered freely.
  write("DAWNTAB.CFG", kGoodCfg);
  write("TEST.DRV", kGoodDriver);

  remove("CITIES.DAT");
  expectfailure(run({"TEST.DRV"}), "Missing File: CITIES.DAT.\r\n");

  // A lower-case hemisphere letter anywhere makes the whole file invalid.
  write("CITIES.DAT",
        "Oklahoma City OK        N35 28 W 97 31 CST Y    \r\n"
        "Chicago IL              n41 52 W 87 38 CST Y    \r\n");
  // The driver names only Oklahoma City, so the error in the Chicago line is found by checking the
  // whole file and not by looking up a city.
  expectfailure(run({"TEST.DRV"}), "Invalid File: CITIES.DAT\r\n");
  // 44 bytes with its line end is too short for this program. (The lines
  // after it keep it within the capacity that the file length gives.)
  write("CITIES.DAT",
        "Oklahoma City OK        N35 28 W 97 31 CST Y    \r\n"
        "Chicago IL              N41 52 W 87 38 CST\r\n"
        "London GB               N51 30 W  0 07 GMT N    \r\n");
  expectfailure(run({"TEST.DRV"}), "Invalid File: CITIES.DAT\r\n");

  // Puts back the valid city file, so that TIMEZONE.DAT is the only thing wrong in the next runs.
  usefixture("CITIES.DAT");
  remove("TIMEZONE.DAT");
  expectfailure(run({"TEST.DRV"}), "Missing File: TIMEZONE.DAT.\r\n");
  write("TIMEZONE.DAT", "CST Central Standard Time   -06:00\r");  // 35 bytes
  // A file that is there but too short gets the same message as an absent one, unlike CITIES.DAT,
  // which has a message of its own for bad content.
  expectfailure(run({"TEST.DRV"}), "Missing File: TIMEZONE.DAT.\r\n");
  write("TIMEZONE.DAT", "CST Central Standard Time   -06:00\r\n");  // 36 bytes: fine
  RunResult ok = run({"TEST.DRV"});
  EXPECT_EQ(ok.exitCode, 0);
  EXPECT_EQ(ok.err, kBanner);
}

TEST_F(ChartDir, DriverFileFailures) {
  write("DAWNTAB.CFG", kGoodCfg);
  expectfailure(run({"NOSUCH.DRV"}), "Can't Open Driver File: NOSUCH.DRV\r\n");

  struct Case {
    const char* what;
    std::string driver;
    std::string message;
  };
  // Begins with a line end because it follows the city field on the same console line.
  const std::string dateMessage = "\n\r...date type must match that specified in DAWNTAB.CFG\n\r";
  // Messages repeat columns 1-24 as written, blanks included: "Atlantis xx" is followed by 13
  // blanks, while the unpadded line "Paris" gets none. Five leading blanks continue the previous
  // city, but on the first line there is none, so the text is looked up as a name. A continuing
  // line with a bad date shows its own 24 blanks, not the city it continues. The lower-case
  // Oklahoma City passes the lookup and fails only at its date.
  const Case cases[] = {
      {"unknown city, named as written", kGoodDriver + driverline("Atlantis xx", "12/21/1993"),
       "City Not Found in CITIES.DAT: Atlantis xx             \n\r"},
      {"five blanks on the first line", driverline("     Oklahoma", "12/21/1993"),
       "City Not Found in CITIES.DAT:      Oklahoma           \n\r"},
      {"a short line", "Paris\r\n", "City Not Found in CITIES.DAT: Paris\n\r"},
      {"other separator", driverline("Oklahoma City OK", "12-21-1993"),
       "Invalid Date in Driver: Oklahoma City OK        " + dateMessage},
      {"other date mode", driverline("oklahoma city ok", "1993/12/21"),
       "Invalid Date in Driver: oklahoma city ok        " + dateMessage},
      {"month 13", driverline("Oklahoma City OK", "13/01/1993"),
       "Invalid Date in Driver: Oklahoma City OK        " + dateMessage},
      {"two-digit year", driverline("Oklahoma City OK", "12/21/93"),
       "Invalid Date in Driver: Oklahoma City OK        " + dateMessage},
      {"bad date on a continuing line", kGoodDriver + driverline("     ", "12/32/1993"),
       "Invalid Date in Driver: " + std::string(24, ' ') + dateMessage},
      {"lookup before the date", driverline("Atlantis", "99/99/1993"),
       "City Not Found in CITIES.DAT: Atlantis                \n\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("TEST.DRV", c.driver);
    expectfailure(run({"TEST.DRV"}), c.message);
  }

  // A bad date in the last line of a long file still stops the run before
  // any chart output.
  std::string longDriver;
  for (int i = 0; i < 3000; ++i) longDriver += kGoodDriver;
  // The letter in the year is what makes this date invalid; 30 February by itself is accepted, as
  // the next test shows. The 3000 lines before it are all good, so the empty standard output
  // proves that the driver is checked to its end first.
  write("TEST.DRV", longDriver + driverline("Chicago IL", "02/30/199x"));
  expectfailure(run({"TEST.DRV"}),
                "Invalid Date in Driver: Chicago IL              " + dateMessage);
}

TEST_F(ChartDir, ConfiguredDateModeAndSeparatorAreAccepted) {
  write("DAWNTAB.CFG", "000 Y 4 C 1 1 - .\r\nD8\r\n");
  write("TEST.DRV", driverline("Oklahoma City OK", "1993-12-21") +
                        driverline("Oklahoma City OK", "1993-02-30"));  // day 31 at most
  RunResult result = run({"TEST.DRV"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, kBanner);
  // D8 leaves room for a two-digit year, so 1993-12-21 prints as 93-12-21. Spacing 1 puts the
  // lines directly below each other, and with page length 000 the footer follows the last one
  // without filler lines.
  EXPECT_EQ(result.out, "93-12-21\n93-02-30\n" + chartrun::kFooter);
}

}  // namespace

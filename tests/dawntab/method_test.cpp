// The choice of method: a P in column 19 of the settings line, or --precise
// anywhere on the command line. The expected precise times are those of the
// astronomy-engine ephemeris (tests/data/precise/reference.tsv, first line),
// rounded as the chart rounds: plus 30 seconds.
#include "chartrun.h"

namespace {

using chartrun::ChartDir;
using chartrun::driverline;
using chartrun::kBanner;
using chartrun::kFooter;
using chartrun::RunResult;

// Oklahoma City, 21 December 1993: sunrise, civil dawn, sunset, civil dusk.
const std::string kDriver = driverline("Oklahoma City OK", "12/21/1993");
const std::string kFormat = "R8 W8 S8 K8";
// The classic method's worked example.
const std::string kClassicLine = " 7:35:51  7:07:29 17:21:31 17:49:53\n";
// The ephemeris: 07:35:32, 07:07:10, 17:21:11, 17:49:32.
const std::string kPreciseLine = " 7:36:02  7:07:40 17:21:41 17:50:02\n";

class Method : public ChartDir {
 protected:
  RunResult withsettings(const std::string& settings,
                         const std::vector<std::string>& args = {"TEST.DRV"}) {
    write("DAWNTAB.CFG", settings + "\r\n" + kFormat + "\r\n");
    write("TEST.DRV", kDriver);
    return run(args);
  }
};

TEST_F(Method, ColumnNineteenOfTheSettingsLine) {
  const struct {
    const char* settings;
    const std::string& line;
  } cases[] = {
      {"000 M 4 C 1 1 / : P", kPreciseLine},
      {"000 M 4 C 1 1 / : P and what follows", kPreciseLine},
      {"000 M 4 C 1 1 / :", kClassicLine},    // shorter than 19 columns
      {"000 M 4 C 1 1 / :  ", kClassicLine},  // a blank
      {"000 M 4 C 1 1 / : p", kClassicLine},  // a lower-case p
      {"000 M 4 C 1 1 / : C", kClassicLine},
      {"000 M 4 C 1 1 / :P", kClassicLine},    // column 18
      {"000 M 4 C 1 1 / :  P", kClassicLine},  // column 20
  };
  for (const auto& c : cases) {
    RunResult r = withsettings(c.settings);
    EXPECT_EQ(r.exitCode, 0) << c.settings << "\n" << r.err;
    EXPECT_EQ(r.out, c.line + kFooter) << c.settings;
  }
}

TEST_F(Method, PreciseOptionAnywhereOnTheCommandLine) {
  const struct {
    std::vector<std::string> args;
    const std::string& line;
  } cases[] = {
      {{"--precise", "TEST.DRV"}, kPreciseLine},
      {{"TEST.DRV", "--precise"}, kPreciseLine},
      {{"TEST.DRV", "ignored", "--precise"}, kPreciseLine},
      {{"TEST.DRV"}, kClassicLine},
  };
  for (const auto& c : cases) {
    RunResult r = withsettings("000 M 4 C 1 1 / :", c.args);
    EXPECT_EQ(r.exitCode, 0) << c.args[0] << "\n" << r.err;
    EXPECT_EQ(r.out, c.line + kFooter) << c.args[0] << " " << c.args.back();
  }
}

TEST_F(Method, APlaceGivenByCoordinatesFollowsTheMethodToo) {
  // Oklahoma City's coordinates (35 28 N, 97 31 W) and Central Standard Time
  // in December: the lines of the driver city.
  const struct {
    std::vector<std::string> extra;
    const std::string& line;
  } cases[] = {
      {{"--precise"}, kPreciseLine},
      {{}, kClassicLine},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--at",   "35.4667,-97.5167", "--zone", "America/Chicago",
                                     "--from", "1993-12-21"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    RunResult r = withsettings("000 M 4 C 1 1 / :", args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.line + kFooter) << c.extra.size();
  }
}

TEST_F(Method, AMisspeltOptionIsAWrongArgument) {
  RunResult r = withsettings("000 M 4 C 1 1 / :", {"TEST.DRV", "--Precise"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "dawntab: unrecognized option '--Precise'\n");
}

TEST_F(Method, PreciseOptionAloneIsNoDriverFile) {
  RunResult r = withsettings("000 M 4 C 1 1 / :", {"--precise"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.substr(0, kBanner.size() + 7), kBanner + "Usage:\n");
}

}  // namespace

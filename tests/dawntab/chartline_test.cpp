// The fields of a chart line and the format line that lays them out.

#include "chartrun.h"

namespace {

using chartrun::ChartDir;
using chartrun::driverline;
using chartrun::kBanner;
using chartrun::kFooter;
using chartrun::RunResult;

class ChartLine : public ChartDir {
 protected:
  // The chart lines of a run with one endless page, spacing 1 and no
  // headings: the output without its footer, split at the line ends.
  std::vector<std::string> lines(const std::string& format, const std::string& driver,
                                 char timeMode = '2', char twilight = 'C', char dateMode = 'M',
                                 const std::string& separators = "/ :") {
    std::string settings =
        std::string("000 ") + dateMode + " " + timeMode + " " + twilight + " 1 1 " + separators;
    RunResult result = chart(settings + "\r\n" + format + "\r\n", driver);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> found;
    std::string out = result.out;
    EXPECT_TRUE(out.size() >= kFooter.size() && out.substr(out.size() - kFooter.size()) == kFooter);
    out.resize(out.size() - std::min(out.size(), kFooter.size()));
    size_t at = 0;
    while (at < out.size()) {
      size_t end = out.find('\n', at);
      found.push_back(out.substr(at, end - at));
      at = end + 1;
    }
    return found;
  }
  std::string field(const std::string& format, const std::string& driver, char timeMode = '2',
                    char twilight = 'C', char dateMode = 'M',
                    const std::string& separators = "/ :") {
    std::vector<std::string> got = lines(format, driver, timeMode, twilight, dateMode, separators);
    return got.empty() ? "<no line>" : got[0];
  }
};

const std::string kOkcWinter = driverline("Oklahoma City OK", "12/21/1993");

// 35 28 N, 97 31 W, CST -06:00, 21 December 1993, civil twilight.
TEST_F(ChartLine, WorkedExampleFieldByField) {
  struct Case {
    const char* format;
    const char* text;
  } cases[] = {
      {"C24", "Oklahoma City OK        "},
      {"Z3", "CST"},
      {"D8", "12/21/93"},
      {"R8", " 7:35 AM"},
      {"W8", " 7:07 AM"},
      {"S8", " 5:21 PM"},
      {"K8", " 5:49 PM"},
      {"L5", " 9:46"},
      {"N5", "13:18"},
      {"T5", " 0:57"},
      {"B5", "10:42"},
  };
  for (const Case& c : cases) EXPECT_EQ(field(c.format, kOkcWinter), c.text) << c.format;

  EXPECT_EQ(field("D8", driverline("Oklahoma City OK", "21/12/1993"), '2', 'C', 'D'), "21/12/93");
  EXPECT_EQ(field("D8", driverline("Oklahoma City OK", "1993/12/21"), '2', 'C', 'Y'), "93/12/21");
  EXPECT_EQ(field("R8 W8 S8 K8", kOkcWinter, '4'), " 7:35:51  7:07:29 17:21:31 17:49:53");
  EXPECT_EQ(field("C24 D8 R5", kOkcWinter), "Oklahoma City OK         12/21/93  7:35");
}

TEST_F(ChartLine, TimeSeparatorGoesAfterTheHours) {
  EXPECT_EQ(field("R8 L5", kOkcWinter, '2', 'C', 'M', "/ ."), " 7.35 AM  9.46");
  EXPECT_EQ(field("S8", kOkcWinter, '4', 'C', 'M', "/ ."), "17.21:31");
}

TEST_F(ChartLine, TwilightModeChoosesTheEvents) {
  // Astronomical 06:04:02 / 18:52:20, nautical 06:35:05 / 18:21:17.
  EXPECT_EQ(field("W8 K8", kOkcWinter, '4', 'A'), " 6:04:32 18:52:50");
  EXPECT_EQ(field("W8 K8", kOkcWinter, '4', 'N'), " 6:35:35 18:21:47");
}

TEST_F(ChartLine, LengthsPastTheFieldPrintBlanksAndSpacesAreKept) {
  EXPECT_EQ(field("Z5D10R24", kOkcWinter), "CST  12/21/93   7:35 AM                ");
  EXPECT_EQ(field("  Z1  ", kOkcWinter), "  C  ");
  EXPECT_EQ(field("Z03", kOkcWinter), "CST");
}

TEST_F(ChartLine, DaylightSavingAndDriverGivenZones) {
  const std::string summer = "06/21/1993";
  // The city's flag adds the hour in summer: 06:15:04 and 20:48:32.
  EXPECT_EQ(field("Z3 R8 S8", driverline("Oklahoma City OK", summer), '4'),
            "CDT  6:15:34 20:49:02");
  EXPECT_EQ(field("Z3", driverline("Oklahoma City OK", "04/03/1993")), "CST");
  EXPECT_EQ(field("Z3", driverline("Oklahoma City OK", "04/04/1993")), "CDT");
  // A zone in the driver line replaces the city's and never gets the hour.
  EXPECT_EQ(field("Z3 R8 S8", driverline("Oklahoma City OK", summer, "CST"), '4'),
            "CST  5:15:34 19:49:02");
  EXPECT_EQ(field("Z3 R8", driverline("Oklahoma City OK", summer, "EST"), '4'), "EST  6:15:34");
  // A line that ends after the date keeps the city's zone; blanks to column
  // 40 are a zone code of three blanks, which is not found.
  EXPECT_EQ(field("Z3", "Oklahoma City OK          12/21/1993\n"), "CST");
  EXPECT_EQ(field("Z3", "Oklahoma City OK          12/21/1993    \r\n"), "???");
  // The zone lookup takes the first CST record, not the later duplicate.
  EXPECT_EQ(field("R8", driverline("Chicago IL", "12/21/1993", "CST"), '4'),
            field("R8", driverline("Chicago IL", "12/21/1993"), '4'));
}

TEST_F(ChartLine, UnknownZoneUsesTheNominalZoneOfTheLongitude) {
  const std::string winter = "12/21/1993";
  // 97 31 W: the nominal zone is -07:00, the same as MST.
  EXPECT_EQ(field("Z3 R8", driverline("Lost Town OK", winter), '4'),
            "???" + field("Z3 R8", driverline("Oklahoma City OK", winter, "MST"), '4').substr(3));
  // With the daylight-saving flag in summer: one hour more, D in the middle.
  EXPECT_EQ(
      field("Z3 R8", driverline("Lost Town OK", "06/21/1993"), '4'),
      "?D?" + field("Z3 R8", driverline("Oklahoma City OK", "06/21/1993", "CST"), '4').substr(3));
  // 97 30 W lies on the boundary and goes the farther zone; 90 00 W is -06:00.
  EXPECT_EQ(field("R8", driverline("Boundary Town", winter), '4'),
            field("R8", driverline("Boundary Town", winter, "MST"), '4'));
  EXPECT_EQ(field("Z3 R8", driverline("Ninety West", winter), '4'),
            "???" + field("Z3 R8", driverline("Ninety West", winter, "CST"), '4').substr(3));
  // A code given in the driver that is not in the file is "???" as well.
  EXPECT_EQ(field("Z3", driverline("Oklahoma City OK", winter, "QQQ")), "???");
}

TEST_F(ChartLine, DaysWithoutSomeEvents) {
  const std::string blank8(8, ' ');
  const std::string blank5(5, ' ');
  // 69 39 N in June: no event at all; twilight and light are 24 hours.
  EXPECT_EQ(field("R8 W8 S8 K8 L5 N5 T5 B5", driverline("Tromso NO", "06/21/1993")),
            blank8 + " " + blank8 + " " + blank8 + " " + blank8 + " " + blank5 + " " + blank5 +
                " 24:00 24:00");
  // 50 N on 21 June with astronomical twilight: no astronomical dawn or dusk.
  std::vector<std::string> got =
      lines("W8 K8 N5 B5 L5 T5", driverline("Fifty North", "06/21/1993"), '2', 'A');
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].substr(0, 30), blank8 + " " + blank8 + " " + blank5 + " 24:00 ");
  // The twilight is 24 hours less the day (16:22 of sun here).
  EXPECT_EQ(got[0].substr(30), "16:22  7:38");
}

TEST_F(ChartLine, EventJustBeforeMidnightRoundsToMidnight) {
  // Civil dawn falls at 23:59:59 in a zone of +10:53 (07:06:59 at -06:00).
  const std::string line = driverline("Oklahoma City OK", "12/21/1993", "XAM");
  EXPECT_EQ(field("W8", line, '4'), "24:00:29");
  EXPECT_EQ(field("W8", line, '2'), "12:00 AM");
}

// A long chart writes its times from texts made once for every minute, a
// short one digit by digit: both give the same lines, in both clocks, for
// days without events and for the rounding to midnight too.
TEST_F(ChartLine, LongAndShortChartsWriteTheSameTimes) {
  const std::string days[] = {
      kOkcWinter,
      driverline("Oklahoma City OK", "06/21/1993"),
      driverline("Oklahoma City OK", "12/21/1993", "XAM"),
      driverline("Tromso NO", "06/21/1993"),
      driverline("Fifty North", "06/21/1993"),
      driverline("Chicago IL", "03/02/1993"),
  };
  std::string shortDriver;
  for (const std::string& day : days) shortDriver += day;
  std::string longDriver;
  for (int i = 0; i < 200; ++i) longDriver += shortDriver;  // 1200 lines
  const std::string format = "R8 W8 S8 K8 L5 N5 T5 B5";
  for (char timeMode : {'2', '4'}) {
    SCOPED_TRACE(std::string("time mode ") + timeMode);
    std::vector<std::string> few = lines(format, shortDriver, timeMode, 'A');
    std::vector<std::string> many = lines(format, longDriver, timeMode, 'A');
    ASSERT_EQ(few.size(), std::size(days));
    ASSERT_EQ(many.size(), 200 * std::size(days));
    for (size_t i = 0; i < many.size(); ++i) ASSERT_EQ(many[i], few[i % few.size()]) << i;
  }
}

TEST_F(ChartLine, ThirtiethOfFebruaryIsComputedAsMarch) {
  std::vector<std::string> got =
      lines("D8 R8",
            driverline("Chicago IL", "02/30/1993") + driverline("Chicago IL", "03/02/1993"), '4');
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].substr(0, 8), "02/30/93");
  EXPECT_EQ(got[0].substr(8), got[1].substr(8));
}

TEST_F(ChartLine, CityFieldIsTheDriverTextAsWritten) {
  std::vector<std::string> got = lines(
      "C24Z3", driverline("chicago il", "12/21/1993") + driverline("     anything", "12/21/1993"));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], "chicago il              CST");
  EXPECT_EQ(got[1], "     anything           CST");
}

// A format error is found while the first line is built: after the headings
// of the first page, and the run ends without a footer.
TEST_F(ChartLine, FormatErrorsComeAfterTheHeadings) {
  struct Case {
    const char* format;
    const char* message;
  } cases[] = {
      {"C24 z3", "\r\nInvalid Format Character: z3\r\n"},
      {"C24 D8 X", "\r\nInvalid Format Character: X\r\n"},
      {"C24 R", "\r\nInvalid Length in Format: R\r\n"},
      {"R0 C24", "\r\nInvalid Length in Format: R0 C24\r\n"},
      {"C25", "\r\nInvalid Length in Format: C25\r\n"},
      {"C-5", "\r\nInvalid Length in Format: C-5\r\n"},
      {"C99999999999999", "\r\nInvalid Length in Format: C99999999999999\r\n"},
      // The length is read past a blank, but its digits are then format
      // characters of their own.
      {"R 5", "\r\nInvalid Format Character: 5\r\n"},
      {"C+5", "\r\nInvalid Format Character: +5\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    RunResult result = chart(
        std::string("060 M 2 C 2 1 / :\r\n") + c.format + "\r\nFirst heading\r\n\r\n Second\r\n",
        kOkcWinter);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "First heading\n Second\n");
    EXPECT_EQ(result.err, kBanner + c.message);
  }
}

}  // namespace

// Pages of the chart: headings, line spacing, fill and footers.

#include "chartrun.h"

namespace {

using chartrun::ChartDir;
using chartrun::driverline;
using chartrun::kBanner;
using chartrun::kFooter;
using chartrun::RunResult;

const std::string kA = driverline("Oklahoma City OK", "12/21/1993");
const std::string kAgain = driverline("     again", "12/22/1993");
const std::string kB = driverline("Chicago IL", "12/21/1993");

class Pages : public ChartDir {
 protected:
  std::string printed(const std::string& cfg, const std::string& driver) {
    RunResult result = chart(cfg, driver);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, kBanner);
    return result.out;
  }
};

TEST_F(Pages, SpacingAndFillOfTheLastPage) {
  std::string out = printed("010 M 2 C 2 1 / :\r\nC10\r\nH1\r\nH2\r\n", kA + kAgain + kB);
  EXPECT_EQ(out, "H1\nH2\n\nOklahoma C\n     again\n\nChicago IL\n\n\n\n" + kFooter);
}

TEST_F(Pages, HeadingsOnEveryPage) {
  std::string out = printed("005 M 2 C 1 1 / :\r\nZ3\r\nH1\r\nH2\r\nH3\r\nH4\r\n", kA + kB + kA);
  std::string page = "H1\nH2\nH3\nH4\n";
  EXPECT_EQ(out, page + "CST\n" + kFooter + page + "CST\n" + kFooter + page + "CST\n" + kFooter);
}

TEST_F(Pages, HeadingsFillingThePageGiveOneLineAPage) {
  // The first page already holds its length in headings.
  std::string out = printed("002 M 2 C 1 1 / :\r\nZ3\r\nH1\r\nH2\r\n", kA + kAgain);
  EXPECT_EQ(out, "H1\nH2\n" + kFooter + "H1\nH2\nCST\n" + kFooter + "H1\nH2\nCST\n" + kFooter);
}

TEST_F(Pages, SpacingLinesStayWithTheirChartLine) {
  // The page-full test runs only in front of a chart line: 9-line spacing
  // starting on the last counted line runs 8 lines past the page length.
  std::string out = printed("002 M 2 C 9 1 / :\r\nZ3\r\nH1\r\n", kA + kB);
  std::string lines = std::string(8, '\n') + "CST\n";
  EXPECT_EQ(out, "H1\n" + lines + kFooter + "H1\n" + lines + kFooter);
}

TEST_F(Pages, WithoutHeadingsTheChartBeginsWithTheSpacing) {
  EXPECT_EQ(printed("000 M 2 C 1 1 / :\r\nZ3\r\n", kA + kB), "CST\nCST\n" + kFooter);
  EXPECT_EQ(printed("000 M 2 C 3 1 / :\r\nZ3\r\n", kA), "\n\nCST\n" + kFooter);
}

TEST_F(Pages, SameCityInOtherLetterCaseIsANewCity) {
  std::string out = printed("000 M 2 C 2 1 / :\r\nC4\r\n",
                            kA + kA + driverline("OKLAHOMA CITY OK", "12/21/1993"));
  EXPECT_EQ(out, "\nOkla\nOkla\n\nOKLA\n" + kFooter);
}

TEST_F(Pages, WhichConfigurationLinesAreHeadings) {
  // An empty line and a tab-led line are no lines at all; a single blank
  // is a heading; a seventh significant line is ignored.
  std::string cfg =
      "* settings\r\n000 M 2 C 1 1 / :\r\n\r\nZ3\r\n\r\n\tnot a heading\r\n"
      "First\r\n \r\n* comment\r\nThird\r\nFourth\r\nIgnored\r\n";
  EXPECT_EQ(printed(cfg, kA), "First\n \nThird\nFourth\nCST\n" + kFooter);
}

TEST_F(Pages, OnlyTheSettingsLineGivesEmptyChartLines) {
  EXPECT_EQ(printed("000 M 2 C 1 1 / :\r\n", kA + kB), "\n\n" + kFooter);
}

TEST_F(Pages, DriverWithoutChartLinesPrintsAnEmptyChart) {
  std::string out =
      printed("004 M 2 C 1 1 / :\r\nZ3\r\nH1\r\n", "* only a comment\r\n\r\n\tindented\r\n");
  EXPECT_EQ(out, "H1\n\n\n\n" + kFooter);
}

TEST_F(Pages, LongDriverLinesAreReadInPieces) {
  // A line longer than 149 bytes: its rest is a line of its own, here a
  // comment. (Its blanks in columns 38-40 are a zone code, not found.)
  std::string line =
      kA.substr(0, kA.size() - 2) + std::string(149 - (kA.size() - 2), ' ') + "* rest\r\n";
  EXPECT_EQ(printed("000 M 2 C 1 1 / :\r\nZ3\r\n", line + kB), "???\nCST\n" + kFooter);
}

}  // namespace

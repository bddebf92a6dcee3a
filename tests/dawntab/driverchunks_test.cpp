// The driver checked and charted in byte ranges on several threads: the
// first failure in file order wins with its message byte for byte, the city
// of a line of five blanks carries across the ranges, and the chart is the
// same at every number of jobs and through a pipe.

#include "chartrun.h"

namespace {

using chartrun::ChartDir;
using chartrun::driverline;
using chartrun::kBanner;

const std::string kCfg = "060 M 4 C 2 1 / :\r\nC24 Z3 D8 R8 S8\r\nHeading\r\n";
const std::vector<std::string> kJobs = {"1", "2", "7", "64"};

class DriverChunks : public ChartDir {
 protected:
  void SetUp() override {
    ChartDir::SetUp();
    write("DAWNTAB.CFG", kCfg);
  }
  // The run at each number of jobs and through a pipe gives `err` and exit
  // code 1, with nothing on standard output.
  void expectfailure(const std::string& driver, const std::string& err) {
    write("TEST.DRV", driver);
    for (const std::string& jobs : kJobs) {
      SCOPED_TRACE("--jobs " + jobs);
      chartrun::RunResult result = run({"--jobs", jobs, "TEST.DRV"});
      EXPECT_EQ(result.exitCode, 1);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err, kBanner + err);
    }
    chartrun::RunResult piped = run({"--jobs", "5", "-"}, &driver);
    EXPECT_EQ(piped.exitCode, 1);
    EXPECT_EQ(piped.out, "");
    EXPECT_EQ(piped.err, kBanner + err);
  }
};

// A million good lines of three cities, in runs.
std::string longdriver(size_t lines) {
  const std::string good[] = {driverline("London GB", "12/21/1993"),
                              driverline("Chicago IL", "06/21/2012"),
                              driverline("Tromso NO", "01/15/2000")};
  std::string driver;
  driver.reserve(lines * good[0].size());
  for (size_t i = 0; i < lines; ++i) driver += good[i / 7 % 3];
  return driver;
}

TEST_F(DriverChunks, TheFirstFailureInFileOrderWinsNearTheEndOfAMillionLines) {
  std::string driver = longdriver(1000000 - 10);
  std::string bad = driver;
  // A city not found, then a wrong date after it: the city's message.
  bad += driverline("Atlantis", "12/21/1993") + driverline("London GB", "21/12/1993");
  expectfailure(bad, "City Not Found in CITIES.DAT: Atlantis                \n\r");
  // The wrong date first.
  bad = driver + driverline("London GB", "21/12/1993") + driverline("Atlantis", "12/21/1993");
  expectfailure(bad,
                "Invalid Date in Driver: London GB               \n\r"
                "...date type must match that specified in DAWNTAB.CFG\n\r");
}

TEST_F(DriverChunks, AFirstChartLineAfterManyCommentsIsLookedUpEvenWithFiveBlanks) {
  // The comments fill the first ranges, so the file's first chart line
  // opens a later one; with five blanks it names no city before it.
  std::string comments;
  for (int i = 0; i < 20000; ++i) comments += "* a comment line of the driver file\r\n";
  expectfailure(comments + driverline("     Town", "12/21/1993") + longdriver(10),
                "City Not Found in CITIES.DAT:      Town               \n\r");
}

TEST_F(DriverChunks, LinesOfFiveBlanksTakeTheCityBeforeAcrossRanges) {
  // Each city once, then long runs of lines of five blanks: the ranges start
  // within the runs, and every line shows its city's zone.
  std::string driver;
  const char* cities[] = {"London GB", "Chicago IL", "Tromso NO"};
  for (int block = 0; block < 60; ++block) {
    driver += driverline(cities[block % 3], "01/15/2000");
    for (int i = 0; i < 1500; ++i) driver += driverline("     ", "01/15/2000");
  }
  write("TEST.DRV", driver);
  chartrun::RunResult first = run({"--jobs", "1", "TEST.DRV"});
  ASSERT_EQ(first.exitCode, 0);
  // Every chart line's zone is that of the city that opened its run.
  size_t gmt = 0, cst = 0, cet = 0;
  for (size_t at = 0; (at = first.out.find('\n', at)) != std::string::npos; ++at) {
    std::string_view line(first.out.data() + at + 1,
                          std::min<size_t>(30, first.out.size() - at - 1));
    if (line.size() < 28) continue;
    gmt += line.substr(25, 3) == "GMT";
    cst += line.substr(25, 3) == "CST";
    cet += line.substr(25, 3) == "CET";
  }
  EXPECT_EQ(gmt, 20u * 1501);
  EXPECT_EQ(cst, 20u * 1501);
  EXPECT_EQ(cet, 20u * 1501);
  for (const std::string& jobs : kJobs) {
    SCOPED_TRACE("--jobs " + jobs);
    EXPECT_EQ(run({"--jobs", jobs, "TEST.DRV"}).out, first.out);
  }
  EXPECT_EQ(run({"--jobs", "3", "-"}, &driver).out, first.out);
}

}  // namespace

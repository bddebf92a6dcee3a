// dawntab on the bundled databases, configuration and sample driver file.

#include "chartrun.h"

namespace {

namespace fs = chartrun::fs;

using chartrun::ChartDir;
using chartrun::driverline;
using chartrun::kBanner;
using chartrun::RunResult;

// Runs dawntab on copies of the bundled files in the test's own directory, to show that the
// shipped data fit together. One test turns the city database into a driver file and checks the
// chart line by line; the other prints the sample driver with the bundled configuration.
class Bundled : public ChartDir {
 protected:
  void SetUp() override {
    ChartDir::SetUp();
    for (const char* name : {"CITIES.DAT", "TIMEZONE.DAT", "DAWNTAB.CFG", "SAMPLE.DRV"})
      chartrun::fs::copy_file(programrun::bundledfile(name), dir_ / name,
                              fs::copy_options::overwrite_existing);
  }
};

TEST_F(Bundled, EveryBundledCityIsFoundAndHasItsZone) {
  std::string cities = chartrun::readall(dir_ / "CITIES.DAT");
  std::string driver;
  std::vector<std::string> names;
  size_t at = 0;
  while (at < cities.size()) {
    size_t end = cities.find('\n', at);
    std::string line = cities.substr(at, end - at);
    // A last line without a line end must stop the loop here: npos + 1 would wrap to 0 and start
    // over.
    at = end == std::string::npos ? cities.size() : end + 1;
    if (line.empty() || line[0] == '*') continue;
    names.push_back(line.substr(0, 24));
    driver += driverline(names.back(), "06/21/2026");
  }
  // Keeps the loop below from passing on a nearly empty list.
  ASSERT_GT(names.size(), 1000u);

  RunResult result = chart("000 M 4 C 1 1 / :\r\nC24Z3\r\n", driver);
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, kBanner);
  size_t line = 0;
  at = 0;
  for (const std::string& name : names) {
    size_t end = result.out.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    std::string text = result.out.substr(at, end - at);
    at = end + 1;
    EXPECT_EQ(text.substr(0, 24), name) << "line " << line;
    EXPECT_EQ(text.substr(24).find('?'), std::string::npos) << name << " has no zone";
    ++line;
  }
}

TEST_F(Bundled, SampleChartPrints) {
  RunResult result = run({"SAMPLE.DRV"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, kBanner);
  // Light of 10:42 and night of 13:18 fill the 24 hours, but 9:46 and 0:57 make 10:43, as each
  // length is rounded separately.
  EXPECT_NE(
      result.out.find(
          "\n                  CST 12/21/26  7:07  7:35 17:21 17:49  9:46  0:57 10:42 13:18\n"),
      std::string::npos);
  // Every page ends with the footer and a form feed.
  EXPECT_EQ(result.out.substr(result.out.size() - chartrun::kFooter.size()), chartrun::kFooter);
}

}  // namespace

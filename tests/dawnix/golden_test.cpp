// The main screen over the bundled databases, kept as a golden file: a city
// file without zone keys, a directory without TZNAMES.DAT, or no zoneinfo
// must show exactly the classic screens.
//
// DAWN_WRITE_GOLDEN=1 rewrites the golden file from the program as built.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "dawnix/config.h"
#include "session.h"

using namespace dawnixtest;

namespace {

// Each visit: the configured city, then dates typed on its main screen.
struct Visit {
  const char* city;
  std::vector<const char*> dates;  // mm/dd/yyyy digits
};
const Visit kVisits[] = {
    {"Sydney AU               ", {"01152026", "07012026"}},
    {"Oklahoma City OK        ", {"03212026", "04052026", "11012026"}},
    {"London GB               ", {"03302026", "10252026"}},
    {"Santiago CL             ", {"12222026"}},
    {"Casablanca MA           ", {"02252026", "07012026"}},
    {"Dublin IE               ", {"01152026"}},
};

enum class Classic { keysStripped, noZoneNames, noZoneinfo };

class GoldenScreens : public Session, public ::testing::WithParamInterface<Classic> {
 protected:
  void SetUp() override {
    Session::SetUp();
    fs::path data = programrun::builddir();
    fs::copy_file(data / "CITIES.DAT", dir / "CITIES.DAT", fs::copy_options::overwrite_existing);
    fs::copy_file(data / "TIMEZONE.DAT", dir / "TIMEZONE.DAT",
                  fs::copy_options::overwrite_existing);
    if (fs::exists(data / "TZNAMES.DAT")) fs::copy_file(data / "TZNAMES.DAT", dir / "TZNAMES.DAT");
    switch (GetParam()) {
      case Classic::keysStripped: {
        std::string stripped = programrun::withoutkeys(slurp(dir / "CITIES.DAT"));
        std::ofstream(dir / "CITIES.DAT", std::ios::binary) << stripped;
        break;
      }
      case Classic::noZoneNames: fs::remove(dir / "TZNAMES.DAT"); break;
      case Classic::noZoneinfo:
        fs::create_directory(dir / "nozoneinfo");
        setenv("TZDIR", (dir / "nozoneinfo").c_str(), 1);
        break;
    }
  }
  void TearDown() override {
    unsetenv("TZDIR");
    Session::TearDown();
  }
};

TEST_P(GoldenScreens, MainScreensAreTheClassicScreens) {
  std::string screens;
  for (const Visit& v : kVisits) {
    ConfigBlock b = defaultconfig();
    std::memcpy(b.cityName, v.city, 24);
    ASSERT_TRUE(writeconfig((dir / "DAWNIX.CFG").string(), b));
    then({}, [&] { screens += screen(); });
    for (const char* date : v.dates) then(typed(date) + kEnter, [&] { screens += screen(); });
    // The zone list, Enter on the zone in use: the classic rule for that zone.
    then(Input{kF5, kEnter}, [&] { screens += screen(); });
    EXPECT_EQ(run(), 0);
  }
  fs::path golden = programrun::testdata("golden/dawnix_screens.txt");
  if (std::getenv("DAWN_WRITE_GOLDEN")) {
    std::ofstream(golden, std::ios::binary) << screens;
    return;
  }
  std::string expected = slurp(golden);
  ASSERT_GT(expected.size(), 1000u) << "golden file missing";
  EXPECT_TRUE(screens == expected) << screens;
}

INSTANTIATE_TEST_SUITE_P(WithoutPlaceRules, GoldenScreens,
                         ::testing::Values(Classic::keysStripped, Classic::noZoneNames,
                                           Classic::noZoneinfo));

}  // namespace

// F8 on the main screen: the sun now at the main screen's place, with the
// clock the window reads set by the test, drawn again when it moves on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dawnix/sunnow.h"
#include "session.h"
#include "solar/position.h"

using namespace dawnixtest;

namespace {

const TermEvent kF8 = ext(322);

// 2026-06-21 18:00:00 UT: 13:00 CDT at Oklahoma City, the default place.
int64_t testNow = 1782064800;
int64_t testclock() { return testNow; }

std::string after(const std::string& label) {
  std::string s = screen();
  size_t at = s.find(label);
  if (at == std::string::npos) return "";
  size_t end = s.find('\n', at);
  return s.substr(at + label.size(), end - at - label.size());
}

class SunNowWindow : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    testNow = 1782064800;
    setsunnowclock(testclock);
  }
  void TearDown() override {
    setsunnowclock(nullptr);
    Session::TearDown();
  }
};

TEST_F(SunNowWindow, F8ShowsTheSunNowAndFollowsTheClock) {
  // Oklahoma City: 35 28 N, 97 31 W, central time with daylight saving.
  const SunInSky sun = suninsky(35 + 28 / 60.0, -(97 + 31 / 60.0), 1782064800.0);
  std::string mainScreen;
  std::string leftBefore;
  then({kEsc}, [&] { mainScreen = screen(); });
  then({kF8}, [&] {
    EXPECT_TRUE(shows(" Sun Now ")) << screen();
    EXPECT_EQ(after("Place.........: ").substr(0, 16), "Oklahoma City OK");
    EXPECT_EQ(after("Local time....: ").substr(0, 26), "06/21/2026 13:00:00 -05:00") << screen();
    EXPECT_NEAR(std::atof(after("Altitude......: ").c_str()), sun.altitude, 0.006);
    std::string azimuth = after("Azimuth.......: ");
    EXPECT_NEAR(std::atof(azimuth.c_str()), sun.azimuth, 0.006);
    EXPECT_NE(azimuth.find(std::string("  ") + compasspoint(sun.azimuth)), std::string::npos);
    EXPECT_NEAR(std::atof(after("Shadow of 1 m.: ").c_str()), shadowlength(sun.altitude), 0.006);
    EXPECT_EQ(after("Next event....: ").substr(0, 10), "Sunset at ") << screen();
    leftBefore = after("Time left.....: ");
    EXPECT_TRUE(shows("Esc: Close"));
    testNow += 61;
  });
  // The clock moved on: the next wake draws the window again.
  then(typed("x"), [&] {
    EXPECT_EQ(after("Local time....: ").substr(0, 19), "06/21/2026 13:01:01") << screen();
    std::string left = after("Time left.....: ");
    auto seconds = [](const std::string& t) {
      return std::atoi(t.c_str()) * 3600 + std::atoi(t.c_str() + 3) * 60 + std::atoi(t.c_str() + 6);
    };
    EXPECT_EQ(seconds(leftBefore) - seconds(left), 61) << leftBefore << " " << left;
  });
  then({kEsc}, [&] { EXPECT_EQ(screen(), mainScreen); });
  then({kEsc});
  EXPECT_EQ(run(), 0);
}

}  // namespace

// F6 on the main screen: the sun's details for the date and place shown, in
// a window that Esc closes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <cstring>
#include <fstream>

#include "dawnix/config.h"
#include "session.h"

using namespace dawnixtest;

namespace {

const TermEvent kF6 = ext(320);

// The text after `label` on the screen, up to the end of its row.
std::string after(const std::string& label) {
  std::string s = screen();
  size_t at = s.find(label);
  if (at == std::string::npos) return "";
  size_t end = s.find('\n', at);
  return s.substr(at + label.size(), end - at - label.size());
}

// "hh:mm AM" (a blank for a leading zero) as seconds after midnight.
int clockseconds(const std::string& text) {
  int hours = 0, minutes = 0;
  if (std::sscanf(text.c_str(), "%d:%d", &hours, &minutes) != 2) return -1;
  if (text.find("PM") != std::string::npos)
    hours = hours % 12 + 12;
  else
    hours %= 12;
  return hours * 3600 + minutes * 60;
}

class Details : public Session {};

TEST_F(Details, F6ShowsTheSunsDetailsAndEscClosesThem) {
  // Oklahoma City on 21 December 1993 (the default place, today's date in
  // the tests). The ephemeris (tests/data/sundetails) gives noon 12:28:21,
  // the sun 31.09 deg high, the azimuths 118.56 and 241.44 deg, the morning
  // golden hour from 7:18:03 AM and the day 2 s shorter than the day before.
  std::string mainScreen;
  then({kEsc}, [&] { mainScreen = screen(); });
  then({kF6}, [] {
    EXPECT_TRUE(shows(" Sun Details ")) << screen();
    std::string noon = after("Solar noon........: ");
    EXPECT_NEAR(clockseconds(noon.substr(0, 8)), 44901, 60) << noon;
    EXPECT_NEAR(std::atof(noon.substr(noon.find("sun ") + 4).c_str()), 31.09, 0.2) << noon;
    EXPECT_NEAR(std::atof(after("Sunrise azimuth...: ").c_str()), 118.56, 0.5);
    EXPECT_NEAR(std::atof(after("Sunset azimuth....: ").c_str()), 241.44, 0.5);
    std::string golden = after("Golden hour, dawn.: ");
    EXPECT_NEAR(clockseconds(golden.substr(0, 8)), 26283, 150) << golden;
    EXPECT_NE(golden.find(" - "), std::string::npos) << golden;
    // Morning and evening periods in one layout: each time in its column.
    std::string evening = after("              dusk.: ");
    ASSERT_GE(golden.size(), 19u) << golden;
    ASSERT_GE(evening.size(), 19u) << evening;
    EXPECT_EQ(golden.substr(8, 3), " - ") << golden;
    EXPECT_EQ(evening.substr(8, 3), " - ") << evening;
    EXPECT_NE(after("Day length........: ").find("9:46"), std::string::npos);
    EXPECT_EQ(after("Change from before: ").substr(0, 5), "-2 s ") << screen();
    EXPECT_TRUE(shows("Esc: Close"));
  });
  // Other keys leave it open; Esc gives back the main screen as it was.
  then(typed("x") + kF1 + kEnter, [] { EXPECT_TRUE(shows(" Sun Details ")); });
  then({kEsc}, [&] { EXPECT_EQ(screen(), mainScreen); });
  then({kEsc});
  EXPECT_EQ(run(), 0);
}

TEST_F(Details, F6FollowsThePreciseMethodWhenItIsInUse) {
  // Reykjavik on 21 December 1993 by the precise method: the ephemeris
  // (tests/data/sundetails) has the day 15 s shorter than the day before,
  // the classic method 20 s; noon at 13:25:47, the sun 2.43 deg high, the
  // azimuths 151.85 and 208.15 deg.
  fs::create_directories(userData);
  std::ofstream(userData / "CITIES.DAT", std::ios::binary)
      << "Reykjavik IS            N64 08 W 21 54 GMT N    \r\n";
  ConfigBlock b = defaultconfig();
  std::memcpy(b.cityName, "Reykjavik IS            ", 24);
  b.reserved[kMethodByte] = 'P';
  ASSERT_TRUE(writeconfig((dir / "DAWNIX.CFG").string(), b));
  then({kF6}, [] {
    EXPECT_TRUE(shows(" Sun Details ")) << screen();
    std::string change = after("Change from before: ");
    ASSERT_EQ(change.substr(0, 1), "-") << change;
    EXPECT_EQ(change.find("min"), std::string::npos)
        << "no minutes in a change of seconds: " << change;
    EXPECT_NEAR(std::atoi(change.substr(1).c_str()), 15, 3) << change;
    EXPECT_EQ(change.substr(change.find(' '), 3), " s ") << change;
    std::string noon = after("Solar noon........: ");
    EXPECT_NEAR(clockseconds(noon.substr(0, 8)), 48347 + 30, 30) << noon;
    EXPECT_NEAR(std::atof(noon.substr(noon.find("sun ") + 4).c_str()), 2.43, 0.05) << noon;
    EXPECT_NEAR(std::atof(after("Sunrise azimuth...: ").c_str()), 151.85, 0.06);
    EXPECT_NEAR(std::atof(after("Sunset azimuth....: ").c_str()), 208.15, 0.06);
  });
  then({kEsc});
  then({kEsc});
  EXPECT_EQ(run(), 0);
}

}  // namespace

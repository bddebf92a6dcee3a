// The main screen of a city with zone rules, on the bundled databases and
// the memory backend: what is shown follows the offset the times use.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "dawnix/about.h"
#include "dawnix/config.h"
#include "session.h"

using namespace dawnixtest;

namespace {

constexpr int kTop = 3;
std::string line(int interiorRow) { return row(interiorRow + kTop); }
bool lineshows(int interiorRow, const std::string& text) {
  return line(interiorRow).find(text) != std::string::npos;
}

class PlaceRulesScreen : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    for (const char* name : {"CITIES.DAT", "TIMEZONE.DAT", "TZNAMES.DAT"})
      fs::copy_file(fs::path(programrun::bundledfile(name)), dir / name,
                    fs::copy_options::overwrite_existing);
  }
  void TearDown() override {
    unsetenv("TZDIR");
    Session::TearDown();
  }
  void startat(const char* city) {
    ConfigBlock b = defaultconfig();
    std::memset(b.cityName, ' ', 24);
    std::memcpy(b.cityName, city, std::strlen(city));
    ASSERT_TRUE(writeconfig((dir / "DAWNIX.CFG").string(), b));
  }
  // The sun rise field (column 16 of the interior), as the screen shows it.
  static std::string sunrise() { return line(11).substr(14 + 15, 8); }
};

TEST_F(PlaceRulesScreen, SydneyInJanuaryIsOnAustralianSummerTime) {
  startat("Sydney AU");
  std::string summer;
  then(typed("01152026") + kEnter, [&] {
    EXPECT_TRUE(lineshows(9, "Time Zone/Var from GMT: ADT  11:00  Auto DST?: Y")) << screen();
    EXPECT_TRUE(lineshows(15, "Time Mode: DAYLIGHT"));
    summer = sunrise();
  });
  // The same day by a zone of +11:00 picked by hand (KOT, four below AET in
  // the list), computed by the classic rule: the same sunrise.
  then(Input{kF5} + repeat(kDown, 4) + kEnter, [&] {
    EXPECT_TRUE(lineshows(9, "Time Zone/Var from GMT: KOT  11:00  Auto DST?: N")) << screen();
    EXPECT_TRUE(lineshows(15, "Time Mode: STANDARD"));
    EXPECT_EQ(sunrise(), summer);
    EXPECT_EQ(summer, " 5:59 AM");
  });
  // The picked zone stays until a city is chosen; July is winter there.
  then(typed("07012026") + kEnter,
       [&] { EXPECT_TRUE(lineshows(9, "KOT  11:00  Auto DST?: N")) << screen(); });
  then(Input{kF4, kEnter}, [&] {
    EXPECT_TRUE(lineshows(6, "Sydney AU")) << screen();
    EXPECT_TRUE(lineshows(9, "Time Zone/Var from GMT: AET  10:00  Auto DST?: N")) << screen();
    EXPECT_TRUE(lineshows(15, "Time Mode: STANDARD"));
  });
  then({kEsc});
  EXPECT_EQ(run(), 0);
  // The city's own code is what the configuration keeps.
  EXPECT_EQ(config().substr(24, 3), "AET");
}

TEST_F(PlaceRulesScreen, CodeOffsetFlagAndModeFollowTheDate) {
  struct Case {
    const char* city;
    const char* date;
    const char* zoneLine;
    const char* mode;
    const char* rise;
  } cases[] = {
      // 21 March 2026: Central daylight time since 8 March (classic: CST, 6:33 AM).
      {"Oklahoma City OK", "03212026", "CDT  -5:00  Auto DST?: Y", "DAYLIGHT", " 7:33 AM"},
      {"Oklahoma City OK", "12212026", "CST  -6:00  Auto DST?: N", "STANDARD", " 7:35 AM"},
      // The tz database's negative daylight saving is no daylight time: Irish
      // summer time is standard time, and the winter hour back is not DAYLIGHT.
      {"Dublin IE", "07012026", "GMT   1:00  Auto DST?: N", "STANDARD", nullptr},
      {"Dublin IE", "01152026", "GMT   0:00  Auto DST?: N", "STANDARD", nullptr},
      {"London GB", "07012026", "GDT   1:00  Auto DST?: Y", "DAYLIGHT", nullptr},
      // Morocco: an hour back during Ramadan.
      {"Casablanca MA", "02252026", "MAT   0:00  Auto DST?: N", "STANDARD", nullptr},
      {"Casablanca MA", "07012026", "MAT   1:00  Auto DST?: N", "STANDARD", nullptr},
      {"Kolkata IN", "07012026", "IST   5:30  Auto DST?: N", "STANDARD", nullptr},
      {"Santiago CL", "12222026", "CDT  -3:00  Auto DST?: Y", "DAYLIGHT", nullptr},
      // Ten hours and more west: the sign in the first place of the field
      // (a sign kept with the units, or dropped, shows "10:00" or "-0:00").
      {"Honolulu HI", "07012026", "HST -10:00  Auto DST?: N", "STANDARD", nullptr},
      {"Pago Pago AS", "07012026", "SST -11:00  Auto DST?: N", "STANDARD", nullptr},
      {"Auckland NZ", "01152026", "NDT  13:00  Auto DST?: Y", "DAYLIGHT", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.city) + " " + c.date);
    startat(c.city);
    then(typed(c.date) + kEnter, [&c] {
      EXPECT_TRUE(lineshows(9, std::string("Time Zone/Var from GMT: ") + c.zoneLine)) << screen();
      EXPECT_TRUE(lineshows(15, std::string("Time Mode: ") + c.mode));
      if (c.rise) {
        EXPECT_EQ(sunrise(), c.rise);
      }
    });
    EXPECT_EQ(run(), 0);
  }
}

TEST_F(PlaceRulesScreen, AboutBoxSaysHowToInstallTheZoneinfo) {
  startat("Sydney AU");
  fs::create_directory(dir / "nozoneinfo");
  setenv("TZDIR", (dir / "nozoneinfo").c_str(), 1);
  then(typed("01152026") + kEnter, [] {
    // Without zoneinfo the classic rule: AET all year.
    EXPECT_TRUE(lineshows(9, "AET  10:00  Auto DST?: N")) << screen();
    EXPECT_TRUE(lineshows(15, "Time Mode: STANDARD"));
  });
  then({kF1}, [] { EXPECT_TRUE(shows("No zoneinfo found: apt-get install tzdata")) << screen(); });
  then({kEsc});
  then({kEsc});
  EXPECT_EQ(run(), 0);

  // With the zoneinfo there, or without TZNAMES.DAT, the box is as ever.
  unsetenv("TZDIR");
  then({kF1}, [] {
    EXPECT_TRUE(shows(kAboutLines[0])) << screen();
    EXPECT_FALSE(shows("zoneinfo"));
  });
  then({kEsc});
  then({kEsc});
  EXPECT_EQ(run(), 0);
  fs::remove(dir / "TZNAMES.DAT");
  setenv("TZDIR", (dir / "nozoneinfo").c_str(), 1);
  then({kF1}, [] { EXPECT_FALSE(shows("zoneinfo")) << screen(); });
  then({kEsc});
  then({kEsc});
  EXPECT_EQ(run(), 0);
}

// A zoneinfo that is there but cannot give the city's zone (a damaged,
// 30-byte America/Denver): the classic rule, said in the about box and in a
// line after the screen that names the zone and the file.
TEST_F(PlaceRulesScreen, AZoneFileThatCannotBeReadIsSaid) {
  startat("Denver CO");
  const fs::path zoneinfo = dir / "zoneinfo";
  fs::create_directories(zoneinfo / "Etc");
  fs::create_directories(zoneinfo / "America");
  fs::copy_file("/usr/share/zoneinfo/Etc/UTC", zoneinfo / "Etc" / "UTC");
  std::ofstream(zoneinfo / "America" / "Denver", std::ios::binary)
      << "TZif2" << std::string(25, '\0');
  setenv("TZDIR", zoneinfo.c_str(), 1);
  then(typed("03202026") + kEnter, [] {
    // The classic rule: standard time until April.
    EXPECT_TRUE(lineshows(9, "MST  -7:00  Auto DST?: Y")) << screen();
  });
  then({kF1}, [] { EXPECT_TRUE(shows("No zone rules: America/Denver")) << screen(); });
  then({kEsc});
  then({kEsc});
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Zone rules not read from " + (zoneinfo / "America" / "Denver").string() +
                " (America/Denver): the classic rule was used\r\n");
}

}  // namespace

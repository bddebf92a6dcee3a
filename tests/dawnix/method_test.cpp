// The Method line of the setup screen, its byte in DAWNIX.CFG (offset 37, the
// first reserved byte) and the main screen with the precise method.
#include <gtest/gtest.h>

#include <cstring>

#include "dawnix/config.h"
#include "dawnix/setup.h"
#include "session.h"
#include "textwin/event.h"
#include "textwin/field.h"

using namespace dawnixtest;

namespace {

constexpr int kTop = 3;  // the main window's top frame row
std::string line(int interiorRow) { return row(interiorRow + kTop); }

bool setupshown() { return shows("Dawnix Configuration"); }

// Oklahoma City, 21 December 1993 (the day the tests take as today). The
// classic method has sunrise at 07:35:21, the ephemeris at 07:35:32: shown
// to the minute, 7:35 AM and 7:36 AM.
constexpr const char* kClassicSunrise = "Sun Rise:  7:35 AM";
constexpr const char* kPreciseSunrise = "Sun Rise:  7:36 AM";

class MethodSetting : public Session {
 protected:
  // A configuration with the city and every reserved byte set to a value of
  // its own, the first one (the method) to `method`.
  void configure(char method) {
    ConfigBlock b = defaultconfig();
    std::memcpy(b.cityName, "Oklahoma City OK        ", 24);
    for (int i = 0; i < 63; ++i) b.reserved[i] = static_cast<char>(0x80 + i);
    b.reserved[kMethodByte] = method;
    ASSERT_TRUE(writeconfig((dir / "DAWNIX.CFG").string(), b));
    written = config();
  }
  // Opens the setup screen and goes to its eleventh field, the method.
  Input tomethodfield() { return Input{kF1} + typed("s") + repeat(kDown, 10); }
  // Every byte of the file but the method's is as it was written.
  void expectotherbytesunchanged() {
    std::string now = config();
    ASSERT_EQ(now.size(), 100u);
    EXPECT_EQ(now.substr(0, 37), written.substr(0, 37));
    EXPECT_EQ(now.substr(38), written.substr(38));
  }
  std::string written;
};

TEST_F(MethodSetting, PreciseChosenOnTheSetupScreenIsStoredAndUsed) {
  configure('\0');
  then({}, [] {
    EXPECT_NE(line(11).find(kClassicSunrise), std::string::npos) << screen();
    EXPECT_EQ(line(15).find("Method"), std::string::npos) << screen();
  });
  then(tomethodfield(), [] {
    EXPECT_TRUE(setupshown()) << screen();
    EXPECT_TRUE(shows("   Method: Classic / Precise          C")) << screen();
  });
  then(typed("p"), [] { EXPECT_TRUE(shows("Method: Classic / Precise          P")) << screen(); });
  then({kF2}, [] {
    EXPECT_FALSE(setupshown());
    EXPECT_NE(line(11).find(kPreciseSunrise), std::string::npos) << screen();
    EXPECT_NE(line(15).find("Time Mode: STANDARD  Method: PRECISE "), std::string::npos)
        << screen();
  });
  then({kEsc});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(config()[37], 'P');
  expectotherbytesunchanged();
}

TEST_F(MethodSetting, ClassicChosenAgainClearsTheByte) {
  configure('P');
  then({}, [] {
    EXPECT_NE(line(11).find(kPreciseSunrise), std::string::npos) << screen();
    EXPECT_NE(line(15).find("Method: PRECISE"), std::string::npos) << screen();
  });
  then(tomethodfield(),
       [] { EXPECT_TRUE(shows("Method: Classic / Precise          P")) << screen(); });
  then(typed("c") + kF2, [] {
    EXPECT_FALSE(setupshown());
    EXPECT_NE(line(11).find(kClassicSunrise), std::string::npos) << screen();
    EXPECT_EQ(line(15).find("Method"), std::string::npos) << screen();
  });
  then({kEsc});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(config()[37], '\0');
  expectotherbytesunchanged();
}

TEST_F(MethodSetting, AnUnlistedByteMeansClassicAndIsKept) {
  for (char unlisted : {'X', 'p', '\x01'}) {
    configure(unlisted);
    then({}, [] {
      EXPECT_NE(line(11).find(kClassicSunrise), std::string::npos) << screen();
      EXPECT_EQ(line(15).find("Method"), std::string::npos) << screen();
    });
    then(tomethodfield(),
         [] { EXPECT_TRUE(shows("Method: Classic / Precise          C")) << screen(); });
    then({kF2});
    then({kEsc});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(config()[37], unlisted);
    expectotherbytesunchanged();
  }
}

TEST_F(MethodSetting, EscLeavesTheByteAsItWas) {
  configure('\0');
  then(tomethodfield() + typed("p") + kEsc, [] {
    EXPECT_FALSE(setupshown());
    EXPECT_NE(line(11).find(kClassicSunrise), std::string::npos) << screen();
  });
  then({kEsc});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(config(), written);
}

TEST(MethodField, TakesOnlyClassicOrPrecise) {
  const struct {
    char c;
    bool accepted;
  } cases[] = {{'C', true}, {'P', true}, {'X', false}, {' ', false}, {'B', false}};
  for (const auto& c : cases) {
    char text[1] = {c.c};
    char* texts[] = {text};
    std::uint16_t flags[] = {0x0C10};
    Form form{};
    form.count = 1;
    form.texts = texts;
    form.flags = flags;
    lastkey = KeyEnter;
    EXPECT_EQ(checksetup(0, &form) == 0, c.accepted) << c.c;
  }
}

}  // namespace

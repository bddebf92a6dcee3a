// The main screen, the city and zone lists, on the memory backend.
#include <gtest/gtest.h>

#include <cstring>

#include "dawnix/config.h"
#include "dawnix/selection.h"
#include "dawnix/typeahead.h"
#include "platform/machinereset.h"
#include "session.h"
#include "textwin/event.h"

using namespace dawnixtest;

namespace {

// The main window opens with its left frame on column 14, row 3; its interior
// starts at column 15, row 4. Interior row r is screen row r + 3.
constexpr int kTop = 3;
std::string line(int interiorRow) { return row(interiorRow + kTop); }

void writeconfigfile(const fs::path& dir, void (*change)(ConfigBlock&)) {
  ConfigBlock b = defaultconfig();
  std::memcpy(b.cityName, "Oklahoma City OK        ", 24);
  change(b);
  ASSERT_TRUE(writeconfig((dir / "DAWNIX.CFG").string(), b));
}

// The Oklahoma City results of 21 December 1993 in the 12-hour clock.
void expectwintersolstice() {
  EXPECT_NE(line(4).find("Date (mm/dd/yyyy): 12/21/1993"), std::string::npos) << screen();
  EXPECT_NE(line(6).find("City..................: Oklahoma City OK  "), std::string::npos);
  EXPECT_NE(line(7).find("Latitude..............:  35 Deg 28 Mins  N (N/S)"), std::string::npos);
  EXPECT_NE(line(8).find("Longitude.............:  97 Deg 31 Mins  W (E/W)"), std::string::npos);
  EXPECT_NE(line(9).find("Time Zone/Var from GMT: CST  -6:00  Auto DST?: Y"), std::string::npos);
  EXPECT_NE(line(11).find("Sun Rise:  7:35 AM          Sun Set:  5:21 PM"), std::string::npos)
      << screen();
  EXPECT_NE(line(14).find("Astronomical:  6:04 AM     Astronomical:  6:52 PM"), std::string::npos);
  EXPECT_NE(line(15).find("Time Mode: STANDARD"), std::string::npos);
  EXPECT_NE(line(16).find("Hours of Sun:  9:46  Twilight:  3:03  Dark: 11:12"), std::string::npos);
}

}  // namespace

class MainScreen : public Session {};

TEST_F(MainScreen, FirstStartOpensTheCityListThenShowsTheChosenCity) {
  then({}, [] {
    EXPECT_TRUE(shows("Select City")) << screen();
    EXPECT_TRUE(shows("Anchorage AK"));
    EXPECT_TRUE(shows(" About: F1 ")) << "the bar is drawn before the list opens";
  });
  then(repeat(kDown, 12) + kEnter, [] { expectwintersolstice(); });
  // Typing a date: the edit starts on its first character.
  then(typed("06211993") + kEnter, [] {
    EXPECT_NE(line(4).find("06/21/1993"), std::string::npos) << screen();
    EXPECT_NE(line(15).find("Time Mode: DAYLIGHT"), std::string::npos);
    EXPECT_NE(line(11).find("Sun Rise:  6:15 AM"), std::string::npos) << screen();
  });
  then({kEsc});
  EXPECT_EQ(run(), 0);

  // Leaving wrote the city the user picked.
  std::string cfg = config();
  ASSERT_EQ(cfg.size(), 100u);
  EXPECT_EQ(cfg.substr(0, 27), "Oklahoma City OK        CST");
  EXPECT_EQ(cfg.substr(27, 10), std::string("FNSY2:M/\x0e"
                                            "C"));
}

TEST_F(MainScreen, EscInTheFirstCityListComputesTheDefaultPlace) {
  then({kEsc}, [] {
    EXPECT_FALSE(shows("Select City"));
    EXPECT_NE(line(11).find("Sun Rise:  7:35 AM"), std::string::npos) << screen();
  });
  then({kEsc});
  EXPECT_EQ(run(), 0);
  ConfigBlock expected = defaultconfig();
  EXPECT_EQ(config(), std::string(reinterpret_cast<const char*>(&expected), 100));
}

TEST_F(MainScreen, ConfiguredCityNeedsNoListAndFollowsTheClockSettings) {
  struct Case {
    void (*change)(ConfigBlock&);
    const char* label;
    const char* date;
    const char* rise;
    const char* lengths;
  } cases[] = {
      {[](ConfigBlock&) {}, "Date (mm/dd/yyyy):", "12/21/1993", "Sun Rise:  7:35 AM",
       "Hours of Sun:  9:46"},
      {[](ConfigBlock& b) { b.timeMode = '4'; }, "Date (mm/dd/yyyy):", "12/21/1993",
       "Sun Rise:  7:35:51", "Hours of Sun:  9:46"},
      {[](ConfigBlock& b) { b.timeSeparator = '.'; }, "Date (mm/dd/yyyy):", "12/21/1993",
       "Sun Rise:  7.35 AM", "Hours of Sun:  9.46"},
      {[](ConfigBlock& b) { b.dateMode = 'D', b.dateSeparator = '-'; },
       "Date (dd-mm-yyyy):", "21-12-1993", "Sun Rise:  7:35 AM", "Dark: 11:12"},
      {[](ConfigBlock& b) { b.dateMode = 'Y', b.timeMode = '4'; },
       "Date (yyyy/mm/dd):", "1993/12/21", "Sun Set: 17:21:31", "Twilight:  3:03"},
  };
  for (const Case& c : cases) {
    writeconfigfile(dir, c.change);
    then({}, [&c] {
      EXPECT_FALSE(shows("Select City"));
      EXPECT_NE(line(4).find(std::string(c.label) + " " + c.date), std::string::npos) << screen();
      EXPECT_TRUE(shows(c.rise)) << c.rise << "\n" << screen();
      EXPECT_TRUE(shows(c.lengths)) << c.lengths;
    });
    EXPECT_EQ(run(), 0);
  }
}

TEST_F(MainScreen, TheDateMustPassItsCheckBeforeAnythingElseHappens) {
  writeconfigfile(dir, [](ConfigBlock&) {});
  // Month 13 does not pass: F4 starts the edit again at the first character.
  then(typed("13") + kF4, [] {
    EXPECT_FALSE(shows("Select City")) << screen();
    EXPECT_NE(line(4).find("13/21/1993"), std::string::npos);
  });
  // February 30th passes (31 is the largest day of every month) and is computed.
  then(typed("0230") + kEnter, [] {
    EXPECT_NE(line(4).find("02/30/1993"), std::string::npos) << screen();
    EXPECT_NE(line(11).find("Sun Rise:  6:59 AM"), std::string::npos) << screen();
  });
  // So does the 31st: F4 then opens the list at once.
  then(typed("0231") + kF4, [] { EXPECT_TRUE(shows("Select City")) << screen(); });
  then({kEsc}, [] { EXPECT_NE(line(4).find("02/31/1993"), std::string::npos) << screen(); });
  // Ctrl+Y clears the field back to its mask; Esc leaves even so.
  then({kCtrlY},
       [] { EXPECT_NE(line(4).find("Date (mm/dd/yyyy):   /  /    "), std::string::npos); });
  then({kEsc});
  EXPECT_EQ(run(), 0);
}

TEST_F(MainScreen, ZoneListAndAZoneMissingFromTheDatabase) {
  writeconfigfile(dir, [](ConfigBlock&) {});
  // F5: the list opens on the zone in use; IST (+5:30) is two rows further down.
  then({kF5}, [] {
    EXPECT_TRUE(shows("Select Time Zone")) << screen();
    EXPECT_TRUE(shows("CST Central Standard Time"));
  });
  then(repeat(kDown, 5) + kEnter, [] {
    EXPECT_NE(line(9).find("Time Zone/Var from GMT: IST   5:30"), std::string::npos) << screen();
    EXPECT_NE(line(9).find("Auto DST?: Y"), std::string::npos) << "the city keeps its flag";
  });
  // A city whose zone is not in the database: "???" and the nominal zone of 97 31 W.
  then(Input{kF4} + typed("zon") + kEnter, [] {
    EXPECT_NE(line(6).find("Zoneless OK"), std::string::npos) << screen();
    EXPECT_NE(line(9).find("Time Zone/Var from GMT: ???  -7:00"), std::string::npos) << screen();
    EXPECT_NE(line(11).find("Sun Rise:  6:35 AM"), std::string::npos) << screen();
  });
  // Choosing a city brings its own zone back; Esc in a list changes nothing.
  then(Input{kF4} + typed("tu") + kEnter + kF5 + kEsc, [] {
    EXPECT_NE(line(9).find("CST  -6:00"), std::string::npos) << screen();
    EXPECT_NE(line(6).find("Tulsa OK"), std::string::npos);
  });
  then({kEsc});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(config().substr(0, 27), "Tulsa OK                CST");
}

// Ten hours or more west of Greenwich the hours take both places before the
// separator and the sign the blank before them: a field drawn one place too
// narrow, or a sign that goes with the tens, shows "10:00" east of Greenwich.
// Honolulu by its TIMEZONE.DAT record, then two own places of an unknown zone
// by the nominal zone of their longitudes (152 00 W and 170 42 W).
TEST_F(MainScreen, ZonesTenHoursAndMoreWestKeepTheirSign) {
  writeconfigfile(dir, [](ConfigBlock&) {});
  fs::create_directories(userData);
  std::ofstream(userData / "CITIES.DAT", std::ios::binary)
      << "Nozone HI               N21 18 W152 00 ZZZ N    \r\n"
      << "Nozone SA               S14 17 W170 42 ZZZ N    \r\n";
  then(Input{kF4} + typed("hon") + kEnter, [] {
    EXPECT_NE(line(6).find("Honolulu HI"), std::string::npos) << screen();
    EXPECT_NE(line(9).find("Time Zone/Var from GMT: HST -10:00  Auto DST?: N"), std::string::npos)
        << screen();
  });
  then(Input{kF4} + typed("nozone h") + kEnter, [] {
    EXPECT_NE(line(6).find("Nozone HI"), std::string::npos) << screen();
    EXPECT_NE(line(9).find("Time Zone/Var from GMT: ??? -10:00"), std::string::npos) << screen();
  });
  then(Input{kF4} + typed("nozone s") + kEnter, [] {
    EXPECT_NE(line(6).find("Nozone SA"), std::string::npos) << screen();
    EXPECT_NE(line(9).find("Time Zone/Var from GMT: ??? -11:00"), std::string::npos) << screen();
  });
  then({kEsc});
  EXPECT_EQ(run(), 0);
}

// Two records with the same code: a city takes the first of them, also when
// the user picks the second one from the zone list.
TEST_F(MainScreen, TheFirstOfTwoZonesWithOneCodeIsTheOneUsed) {
  writeconfigfile(dir, [](ConfigBlock&) {});
  {
    std::ofstream zones(dir / "TIMEZONE.DAT", std::ios::binary | std::ios::app);
    zones << "CST China Standard Time     +08:00\r\n";
  }
  then({}, [] {
    EXPECT_NE(line(9).find("Time Zone/Var from GMT: CST  -6:00"), std::string::npos) << screen();
    EXPECT_NE(line(11).find("Sun Rise:  7:35 AM"), std::string::npos) << screen();
  });
  then({kF5, ext(373)}, [] {  // Ctrl+End: the last record, the second CST
    EXPECT_TRUE(shows("CST China Standard Time")) << screen();
  });
  then({kEnter}, [] { EXPECT_NE(line(9).find("CST  -6:00"), std::string::npos) << screen(); });
  then({kEsc});
  EXPECT_EQ(run(), 0);
}

TEST_F(MainScreen, ShownXXXStaysWhenTheZoneIsMissing) {
  writeconfigfile(dir, [](ConfigBlock& b) {
    std::memcpy(b.cityName, "Zoneless OK             ", 24);
    std::memcpy(b.zoneCode, "XXX", 3);
  });
  then({}, [] { EXPECT_NE(line(9).find(": XXX  -7:00"), std::string::npos) << screen(); });
  EXPECT_EQ(run(), 0);
}

TEST_F(MainScreen, MouseChoosesFromTheListAndTheButtons) {
  // The list (26 x 18 with its frame) is centred in the main window's interior
  // (52 x 19 from column 15, row 4): its first item is at column 28, row 5.
  then({}, [] { EXPECT_EQ(row(5).find("Anchorage AK"), 27u) << screen(); });
  // One click moves the highlight onto Boston, a second one chooses it.
  then(click(30, 7), [] {
    EXPECT_EQ(attrat(30, 7), 0x70) << "highlighted\n" << screen();
    EXPECT_TRUE(shows("Select City"));
  });
  then(click(30, 7), [] {
    EXPECT_NE(line(6).find("Boston MA"), std::string::npos) << screen();
    EXPECT_NE(line(9).find("EST  -5:00"), std::string::npos);
  });
  // A click on " City: F4 " (window row 18, columns 15 to 24) opens the list;
  // a click outside the list counts as Esc.
  then(click(14 + 16, 18 + kTop), [] { EXPECT_TRUE(shows("Select City")) << screen(); });
  then(click(2, 2), [] {
    EXPECT_FALSE(shows("Select City")) << screen();
    EXPECT_NE(line(6).find("Boston MA"), std::string::npos);
  });
  // " Exit: Esc " (columns 39 to 49) ends the program.
  then(click(14 + 42, 18 + kTop));
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(config().substr(0, 9), "Boston MA");
}

TEST_F(MainScreen, TypingInTheListsMovesToTheFirstMatchingName) {
  std::uint32_t now = 1000;
  platform::setTickSource([&now] { return now; });
  auto at = [](const char* name) {
    // The highlighted row shows in the list's highlight attribute (cyan scheme: 70h).
    for (int r = 1; r <= 25; ++r) {
      std::size_t col = row(r).find(name);
      if (col != std::string::npos) return attrat(static_cast<int>(col) + 1, r) == 0x70;
    }
    return false;
  };
  // Letter case does not count.
  then(typed("NeW"), [&] { EXPECT_TRUE(at("New Orleans LA")) << screen(); });
  // A blank belongs to the prefix: "new y" reaches New York, not a name
  // beginning with y.
  then(Input{key(' ')} + typed("y"), [&] { EXPECT_TRUE(at("New York NY")) << screen(); });
  then(Input{kDown}, [&] {
    EXPECT_TRUE(at("Oklahoma City OK")) << screen();
    now += 30;
  });
  // After a pause the prefix starts anew.
  then(typed("s"), [&] { EXPECT_TRUE(at("Seattle WA")) << screen(); });
  then(typed("y"), [&] { EXPECT_TRUE(at("Sydney AU")) << screen(); });
  // Any other key starts it anew too, and keeps its own meaning.
  then(Input{kUp} + typed("t"), [&] { EXPECT_TRUE(at("Tulsa OK")) << screen(); });
  // No match leaves the highlight where it is.
  then(typed("q"), [&] { EXPECT_TRUE(at("Tulsa OK")) << screen(); });
  then({kEnter}, [] { EXPECT_NE(line(6).find("Tulsa OK"), std::string::npos) << screen(); });
  // The zone list too.
  then(Input{kF5} + typed("pS"), [&] { EXPECT_TRUE(at("PST Pacific Standard Time")) << screen(); });
  then({kEnter}, [] { EXPECT_NE(line(9).find("PST  -8:00"), std::string::npos) << screen(); });
  EXPECT_EQ(run(), 0);
}

TEST(TypeAheadTest, FindsTheFirstRecordBeginningWithThePrefix) {
  const char items[] =
      "Alpha   "
      "beta    "
      "Bravo   "
      "B2      ";
  struct Case {
    const char* prefix;
    int found;
  } cases[] = {
      {"a", 0},  {"B", 1},  {"br", 2}, {"BRAV", 2},
      {"b2", 3}, {"c", -1}, {"", -1},  {"alpha   x", -1},  // longer than what a row shows
  };
  for (const Case& c : cases)
    EXPECT_EQ(typeaheadfind(items, 4, 8, 8, c.prefix), c.found) << c.prefix;
  EXPECT_EQ(typeaheadfind(items, 4, 8, 3, "alp"), 0);
  EXPECT_EQ(typeaheadfind(items, 4, 8, 3, "alph"), -1);
}

// Letters typed within a second (18 ticks of 18.2 a second) make one prefix;
// after a longer pause the next letter begins a new one.
TEST(TypeAheadTest, APauseOfMoreThanASecondStartsAFreshPrefix) {
  platform::useMemoryBackend();
  platform::resetMachine();
  resetToolkit();
  const char items[] =
      "Austin  "
      "Albany  "
      "Lima    "
      "4 Oaks  ";
  PickList list{};
  list.items = items;
  list.count = 4;
  list.recordSize = 8;
  list.width = 8;
  std::uint32_t now = 500;
  platform::setTickSource([&now] { return now; });
  struct Case {
    std::uint32_t pause;
    int found;
  } cases[] = {
      {0, 1},  {17, 1}, {18, 1},  // "al": Albany
      {19, 2}, {40, 2},           // "l" alone: Lima
  };
  for (const Case& c : cases) {
    platform::memoryBackend().pushKey('a', 0);
    EXPECT_EQ(typeaheadkey(2, 1, nullptr, &list), 0) << "a after " << c.pause;
    now += c.pause;
    platform::memoryBackend().pushKey('l', 0);
    EXPECT_EQ(typeaheadkey(0, 1, nullptr, &list), c.found) << "l after " << c.pause;
    platform::memoryBackend().pushKey(13, 0x1C);  // a key that is no letter ends the prefix
    typeaheadkey(c.found, 1, nullptr, &list);
    now += 100;
  }
  platform::memoryBackend().pushKey('4', 0);  // a digit begins a prefix too
  EXPECT_EQ(typeaheadkey(0, 1, nullptr, &list), 3);
  platform::resetMachine();
  resetToolkit();
}

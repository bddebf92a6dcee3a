// The about box and the setup screen, and the restart with new settings.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "dawnix/about.h"
#include "dawnix/addedkeys.h"
#include "dawnix/config.h"
#include "dawnix/options.h"
#include "dawnix/setup.h"
#include "platform/palette.h"
#include "session.h"
#include "textwin/event.h"

using namespace dawnixtest;

namespace {

constexpr int kTop = 3;  // the main window's top frame row
std::string line(int interiorRow) { return row(interiorRow + kTop); }

const TermEvent kAltC = key(0, 0x2E), kAltS = key(0, 0x1F);
const TermEvent kTab = key(9, 0x0F);

void configuredcity(const fs::path& dir) {
  ConfigBlock b = defaultconfig();
  std::memcpy(b.cityName, "Oklahoma City OK        ", 24);
  ASSERT_TRUE(writeconfig((dir / "DAWNIX.CFG").string(), b));
}

bool aboutshown() { return shows("Version 1.2"); }
bool setupshown() { return shows("Dawnix Configuration"); }

// The about box's Continue button: a 45 x 11 box centred in the main window.
int continueColumn() {
  for (int r = 1; r <= 25; ++r) {
    std::size_t at = row(r).find(" Continue ");
    if (at != std::string::npos) return static_cast<int>(at) + 2;
  }
  return 0;
}
int continueRow() {
  for (int r = 1; r <= 25; ++r)
    if (row(r).find(" Continue ") != std::string::npos) return r;
  return 0;
}

}  // namespace

TEST(CheckSetupTest, EachFieldTakesOnlyItsValues) {
  struct Case {
    std::uint16_t code;
    const char* text;
    int width;
    bool accepted;
  } cases[] = {
      {0x0210, "F", 1, true},   {0x0210, "B", 1, true},   {0x0210, "X", 1, false},
      {0x0210, " ", 1, false},  {0x0310, "Y", 1, true},   {0x0310, "y", 1, false},
      {0x0410, "S", 1, true},   {0x0410, "N", 1, false},  {0x0510, "N", 1, true},
      {0x0610, "4", 1, true},   {0x0610, "3", 1, false},  {0x0700, "d", 1, true},
      {0x0700, " ", 1, false},  {0x0810, "D", 1, true},   {0x0810, "C", 1, false},
      {0x0900, "-", 1, true},   {0x0900, " ", 1, false},  {0x0A08, "27", 2, true},
      {0x0A08, "28", 2, false}, {0x0A08, "30", 2, false}, {0x0A08, "00", 2, true},
      {0x0A08, " 0", 2, true},  {0x0A08, "-1", 2, false}, {0x0A08, "05", 2, true},
      {0x0B10, "W", 1, true},   {0x0B10, "X", 1, false},
  };
  for (const Case& c : cases) {
    char text[3] = {};
    std::memcpy(text, c.text, c.width);
    char* texts[] = {text};
    std::uint16_t flags[] = {c.code};
    Form form{};
    form.count = 1;
    form.texts = texts;
    form.flags = flags;
    lastkey = KeyEnter;
    EXPECT_EQ(checksetup(0, &form) == 0, c.accepted) << std::hex << c.code << " '" << c.text << "'";
    lastkey = KeyEsc;  // leaving with Esc accepts anything
    EXPECT_EQ(checksetup(0, &form), 0);
  }
}

class AboutAndSetup : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    configuredcity(dir);
  }
};

TEST_F(AboutAndSetup, AboutBoxKeysAndButtons) {
  then({kF1}, [] {
    EXPECT_TRUE(shows("DAWNIX - The Dawnix Project")) << screen();
    EXPECT_TRUE(shows("- - -"));
    EXPECT_TRUE(shows(" Setup ")) << screen();
  });
  // Keys that are no button do nothing, F1 included.
  then(Input{kF1} + typed("x5") + kDown, [] { EXPECT_TRUE(aboutshown()); });
  // Each way back leaves the results as they were.
  for (const Input& back : {Input{kEsc}, typed("c"), typed("C"), Input{kAltC}, Input{kEnter}}) {
    then(back, [] {
      EXPECT_FALSE(aboutshown()) << screen();
      EXPECT_NE(line(11).find("Sun Rise:  7:35 AM"), std::string::npos) << screen();
    });
    then({kF1}, [] { EXPECT_TRUE(aboutshown()); });
  }
  // A click on Continue.
  int column = 0, r = 0;
  stages.back().check = [&] {
    column = continueColumn();
    r = continueRow();
    ASSERT_NE(column, 0) << screen();
    for (const TermEvent& ev : click(column, r)) platform::memoryBackend().push(ev);
  };
  then({}, [] { EXPECT_FALSE(aboutshown()) << screen(); });
  then({kEsc});
  EXPECT_EQ(run(), 0);
}

TEST_F(AboutAndSetup, SetupOpensFromTheAboutBoxAndEscChangesNothing) {
  std::string before = config();
  for (const Input& open : {typed("s"), typed("S"), Input{kAltS}}) {
    then(Input{kF1} + open, [] {
      EXPECT_FALSE(aboutshown());
      EXPECT_TRUE(setupshown()) << screen();
      EXPECT_TRUE(shows("Video Mode (Bias,Direct,Fast)....: F"));
      EXPECT_TRUE(shows("Left Window Column (1-27)........: 14"));
      EXPECT_TRUE(shows(" Proceed: F2 "));
    });
    // A rejected value keeps the cursor in its field; Esc leaves even so.
    then(typed("x") + kDown + typed("n"), [] {
      EXPECT_TRUE(shows("Video Mode (Bias,Direct,Fast)....: N")) << screen();
      EXPECT_TRUE(shows("Reset Mode (Y, N)................: N"));
    });
    then({kEsc}, [] {
      EXPECT_FALSE(setupshown()) << screen();
      EXPECT_NE(line(11).find("Sun Rise:  7:35 AM"), std::string::npos) << "no restart";
    });
  }
  then({kEsc});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(config(), before);
}

TEST_F(AboutAndSetup, ProceedStoresTheSettingsAndStartsAgain) {
  // Typed letters become capitals; the date mode 'y' and time mode 4.
  then(Input{kF1} + typed("s") + typed("d") + repeat(kDown, 3) + typed("4") + kDown + typed("y"),
       [] {
         EXPECT_TRUE(shows("Video Mode (Bias,Direct,Fast)....: D")) << screen();
         EXPECT_TRUE(shows("Time Mode (2=12Hr, 4=24Hr).......: 4"));
         EXPECT_TRUE(shows("Date Mode (Mdy, Ymd, Dmy)........: Y")) << screen();
       });
  // A one-character field moves on by itself. Left column 30 is rejected and
  // stays; 5 passes, shown as 05.
  then(typed("-30"),
       [] { EXPECT_TRUE(shows("Left Window Column (1-27)........: 30")) << screen(); });
  then(typed("5 "),
       [] { EXPECT_TRUE(shows("Left Window Column (1-27)........: 05")) << screen(); });
  // F2: the program saves and starts again with the new settings, on today's
  // date and the same city, in a window whose left frame is on column 5.
  then({kF2}, [] {
    EXPECT_FALSE(setupshown());
    EXPECT_EQ(static_cast<unsigned char>(row(kTop)[4]), 0xC9) << screen();  // double corner
    EXPECT_NE(row(4 + kTop).find("Date (yyyy-mm-dd): 1993-12-21"), std::string::npos) << screen();
    EXPECT_NE(row(6 + kTop).find("Oklahoma City OK"), std::string::npos);
    EXPECT_NE(row(11 + kTop).find("Sun Rise:  7:35:51"), std::string::npos) << screen();
  });
  then({kEsc});
  EXPECT_EQ(run(), 0);
  std::string cfg = config();
  ASSERT_EQ(cfg.size(), 100u);
  EXPECT_EQ(cfg.substr(0, 24), "Oklahoma City OK        ");
  EXPECT_EQ(cfg.substr(27, 10), std::string("DNSY4:Y-\x05"
                                            "C"));
}

TEST_F(AboutAndSetup, ProceedWithNothingChangedStillStartsAgain) {
  then(typed("06211993") + kEnter,
       [] { EXPECT_NE(line(4).find("06/21/1993"), std::string::npos) << screen(); });
  then(Input{kF1} + typed("s") + kF2, [] {
    EXPECT_FALSE(setupshown());
    EXPECT_NE(line(4).find("12/21/1993"), std::string::npos) << "today again\n" << screen();
  });
  EXPECT_EQ(run(), 0);
}

TEST_F(AboutAndSetup, LeftColumnZeroOpensTheWindowWhereTheCursorIs) {
  // Left column: the ninth field. "0" passes and is stored as 0.
  then(Input{kF1} + typed("s") + repeat(kDown, 8) + typed("0 ") + kF2, [] {
    EXPECT_FALSE(setupshown());
    EXPECT_TRUE(shows("Date (mm/dd/yyyy): 12/21/1993")) << screen();
    EXPECT_TRUE(shows("Sun Rise:  7:35 AM"));
  });
  then(Input{kF1} + typed("s"),
       [] { EXPECT_TRUE(shows("Left Window Column (1-27)........:  0")) << screen(); });
  then({kEsc});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(config()[35], 0);
}

TEST_F(AboutAndSetup, TheAboutBoxSaysHowManyCitiesWereNotLoaded) {
  // The list holds at most 131050 / 48 = 2730 cities: 21 of the fixture and
  // 2719 more are 10 too many.
  std::string cities = slurp(dir / "CITIES.DAT");
  for (int i = 0; i < 2719; ++i) {
    std::string name = "Extra " + std::to_string(i);
    name.resize(24, ' ');
    cities += name + "N35 28 W 97 31 CST Y    \r\n";
  }
  std::ofstream(dir / "CITIES.DAT", std::ios::binary) << cities;
  then({kF1}, [] {
    EXPECT_TRUE(aboutshown()) << screen();
    // Centred on the box's eighth row, between the notice and the buttons.
    std::string warning = "10 cities not loaded: the list is full";
    int found = 0;
    for (int r = 1; r <= 25; ++r)
      if (row(r).find(warning) != std::string::npos) found = r;
    EXPECT_EQ(found, continueRow() - 2) << screen();
  });
  then({kEsc});
  EXPECT_EQ(run(), 0);
}

TEST_F(AboutAndSetup, TheAboutBoxOfAFullListWithoutMoreSaysNothing) {
  std::string cities = slurp(dir / "CITIES.DAT");
  for (int i = 0; i < 2709; ++i) {  // 2730 in all: just full
    std::string name = "Extra " + std::to_string(i);
    name.resize(24, ' ');
    cities += name + "N35 28 W 97 31 CST Y    \r\n";
  }
  std::ofstream(dir / "CITIES.DAT", std::ios::binary) << cities;
  then({kF1}, [] {
    EXPECT_TRUE(aboutshown()) << screen();
    EXPECT_FALSE(shows("not loaded")) << screen();
  });
  then({kEsc});
  EXPECT_EQ(run(), 0);
}

// On a terminal without colours the setup screen says so below the colour
// scheme's field (row 13 of its 43-column interior, column 4); with colours,
// and on the memory display, the row stays blank.
TEST_F(AboutAndSetup, SaysWhenTheTerminalCannotShowColours) {
  const std::string note = "This terminal cannot show colors.";
  platform::setColourDepth(platform::ColourDepth::None);
  then(Input{kF1} + typed("s"), [&] {
    ASSERT_TRUE(setupshown()) << screen();
    int schemeRow = 0;
    for (int r = 1; r <= 25; ++r)
      if (row(r).find("Color Scheme (Cyan,Blue,White)...: C") != std::string::npos) schemeRow = r;
    ASSERT_NE(schemeRow, 0) << screen();
    const std::string below = row(schemeRow + 1);
    const std::size_t at = row(schemeRow).find("Color Scheme");
    EXPECT_EQ(below.substr(at, note.size() + 1), note + " ") << screen();
  });
  then({kEsc});
  then({kEsc});
  EXPECT_EQ(run(), 0);
  for (auto depth : {platform::ColourDepth::Eight, platform::ColourDepth::Indexed256}) {
    platform::setColourDepth(depth);
    then(Input{kF1} + typed("s"), [] { EXPECT_FALSE(shows("cannot show")) << screen(); });
    then({kEsc});
    then({kEsc});
    EXPECT_EQ(run(), 0);
  }
  platform::setColourDepth(platform::ColourDepth::Direct);
}

namespace {

// The about box as the screen shows it: two lines a row, the characters and
// the attributes in hexadecimal.
std::string hexscreen() {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (int r = 1; r <= platform::kScreenRows; ++r) {
    std::string text = row(r), attrs;
    out += "T ";
    for (unsigned char c : text) out += {digits[c >> 4], digits[c & 15]};
    out += "\nA ";
    for (int c = 1; c <= static_cast<int>(text.size()); ++c) {
      std::uint8_t a = attrat(c, r);
      out += {digits[a >> 4], digits[a & 15]};
    }
    out += "\n";
  }
  return out;
}

}  // namespace

// The about box of a private copy lists the keys without a button on its
// seventh row and is otherwise the box it always was (tests/data/dawnix/
// aboutbox.txt, recorded before that line).
TEST_F(AboutAndSetup, TheAboutBoxListsTheAddedKeysAndOtherwiseStaysAsItWas) {
  const std::string keys = addedkeysline(kAddedKeys, 43);
  // Four keys fill the line without its "More: " (addedkeysline).
  ASSERT_EQ(keys, "F6 Details  F7 Year  F8 Sun now  F9 Moon") << keys;
  std::string before = slurp(programrun::testdata("dawnix/aboutbox.txt"));
  before.erase(0, before.find("\nT ") + 1);  // the comment lines
  ASSERT_GT(before.size(), 1000u);
  then({kF1}, [&] {
    // Row 7 of the box's interior: four rows below the name line.
    int nameRow = 0;
    for (int r = 1; r <= 25; ++r)
      if (row(r).find(kAboutLines[0]) != std::string::npos) nameRow = r;
    ASSERT_NE(nameRow, 0) << screen();
    const int keysRow = nameRow + 6;
    const std::string shown = row(keysRow);
    const std::size_t at = shown.find(keys);
    ASSERT_NE(at, std::string::npos) << screen();
    // Centred in the 45 columns of the box, its frame on columns 17 and 63.
    EXPECT_EQ(shown[16], '\xBA') << shown;
    EXPECT_EQ(shown[62], '\xBA') << shown;
    EXPECT_EQ(at - 17, (45 - keys.size() + 1) / 2) << shown;  // an odd blank goes left

    std::istringstream was(before), now(hexscreen());
    std::string wasLine, nowLine;
    for (int r = 1; r <= 25; ++r)
      for (char kind : {'T', 'A'}) {
        ASSERT_TRUE(std::getline(was, wasLine) && std::getline(now, nowLine));
        if (r == keysRow && kind == 'T') {
          // The line's cells were blank; the rest of the row is as it was.
          std::string blanks;
          for (std::size_t i = 0; i < keys.size(); ++i) blanks += "20";
          std::string keysHex = nowLine.substr(2 + 2 * at, 2 * keys.size());
          EXPECT_EQ(wasLine.substr(2 + 2 * at, 2 * keys.size()), blanks);
          nowLine.replace(2 + 2 * at, 2 * keys.size(), blanks);
        }
        EXPECT_EQ(nowLine, wasLine) << "screen row " << r << " " << kind << "\n" << screen();
      }
  });
  then({kEsc});
  EXPECT_EQ(run(), 0);
}

TEST(AddedKeys, OneLineForTheAboutBoxAndOneEachForHelp) {
  const AddedKey four[] = {
      {"F6", "Details", "a"}, {"F7", "Year", "b"}, {"F8", "Sun now", "c"}, {"F9", "Moon", "d"}};
  struct {
    std::size_t count;
    int width;
    std::string line;
  } cases[] = {
      {2, 43, "More: F6 Details  F7 Year"},
      {1, 43, "More: F6 Details"},
      {4, 46, "More: F6 Details  F7 Year  F8 Sun now  F9 Moon"},
      {4, 43, "F6 Details  F7 Year  F8 Sun now  F9 Moon"},
      {4, 39, "F6 Details F7 Year F8 Sun now F9 Moon"},
      {4, 10, "F6 Details"},
      {0, 43, "More: "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(addedkeysline(std::span(four, c.count), c.width), c.line)
        << c.count << " " << c.width;
  EXPECT_EQ(addedkeyshelp(std::span(four, 2)), "  F6  a\n  F7  b\n");

  // Every key of the table: in the box's 43 columns with its label, in
  // --help, and in the manual page with its own entry.
  const char* args[] = {"--help"};
  const std::string help = informationtext(1, args);
  const std::string manual = slurp(programrun::testdata("../../docs/man/dawnix.1"));
  ASSERT_GT(manual.size(), 1000u);
  const std::string line = addedkeysline(kAddedKeys, 43);
  for (const AddedKey& k : kAddedKeys) {
    EXPECT_NE(line.find(std::string(k.key) + " " + k.label), std::string::npos) << line;
    EXPECT_NE(help.find(std::string("\n  ") + k.key + "  " + k.help + "\n"), std::string::npos)
        << help;
    EXPECT_NE(manual.find(std::string(".TP\n.B ") + k.key + "\n"), std::string::npos) << k.key;
  }
  EXPECT_NE(manual.find(addedkeysline(kAddedKeys, 80)), std::string::npos)
      << "the manual quotes the about box's line";
}

// The start-up: options, usage text, failures, the screen before and after.
#include <gtest/gtest.h>

#include <cstring>

#include "dawnix/config.h"
#include "platform/display.h"
#include "session.h"
#include "textwin/screen.h"

using namespace dawnixtest;

namespace {

// Writes the default settings for Oklahoma City, so the program skips the city choice. `change`,
// if given, edits the block last, just before it is written. The name fills its 24-byte field
// exactly, padded with blanks and without a terminator. A failed ASSERT here leaves only this
// helper; the calling test goes on.
void configuredcity(const fs::path& dir, void (*change)(ConfigBlock&) = nullptr) {
  ConfigBlock b = defaultconfig();
  std::memcpy(b.cityName, "Oklahoma City OK        ", 24);
  if (change) change(b);
  ASSERT_TRUE(writeconfig((dir / "DAWNIX.CFG").string(), b));
}

// Binary mode keeps "\r\n" and control bytes as given, and old contents are dropped. A failed open
// is not reported.
void spit(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace

// The session's SetUp writes no DAWNIX.CFG, so each test sets up the configuration it starts from.
class Startup : public Session {};

TEST_F(Startup, UsageTextEndsWithoutTouchingTheScreen) {
  // Two words bring the usage text even where each one alone is an option letter, as with "b" and
  // "c".
  for (std::vector<const char*> args : {std::vector<const char*>{"h"}, {"/?"}, {"b", "c"}}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(args), 1) << args[0];
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Usage:\n\r   DAWNIX  { options }\n\r"), std::string::npos) << err;
    EXPECT_FALSE(platform::screenStarted());
    EXPECT_FALSE(fs::exists(dir / "DAWNIX.CFG"));
  }
}

TEST_F(Startup, OptionLettersChooseVideoAndAdapter) {
  configuredcity(dir);
  struct Case {
    const char* arg;
    int method;
    int mode;
    std::uint8_t fill;
  } cases[] = {
      {nullptr, kVideoFast, 4, 0x30},  // the configuration: fast; a VGA answers
      {"xbx", kVideoBios, 4, 0x30},
      {"/m", kVideoFast, 7, 0x07},  // monochrome: the override of the scheme
      {"mc", kVideoFast, 3, 0x30},  // C wins over M
  };
  for (const Case& c : cases) {
    // Capturing `c` by reference works because run() calls the check within the same loop pass and
    // clears the stages before the next case.
    then({}, [&c] {
      EXPECT_EQ(screenState.videoMethod, c.method) << (c.arg ? c.arg : "none");
      EXPECT_EQ(screenState.modeCode, c.mode) << (c.arg ? c.arg : "none");
      EXPECT_EQ(colourScheme[9], c.fill);
    });
    std::vector<const char*> args;
    // The null case passes no argument at all, so the values of the configuration show through.
    if (c.arg) args.push_back(c.arg);
    EXPECT_EQ(run(args), 0);
  }
}

TEST_F(Startup, ClearScreenPaintsAtStartAndClearsAtTheEnd) {
  configuredcity(dir);
  then({}, [] {
    EXPECT_EQ(static_cast<unsigned char>(row(1)[0]), 0xB2) << "the shade fills the screen";
    EXPECT_EQ(attrat(1, 1), 0x70);
  });
  EXPECT_EQ(run(), 0);
  // The display can still be read after the program has ended, so this looks at what it leaves
  // behind: blanks in attribute 0x07, where 0x70 stood during the run.
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(row(r), std::string(80, ' ')) << r;
    EXPECT_EQ(attrat(40, r), 0x07);
  }

  // Without clearing, the screen is not painted and the cursor goes back.
  configuredcity(dir, [](ConfigBlock& b) { b.clearScreen = 'N'; });
  then({}, [] { EXPECT_EQ(row(1), std::string(80, ' ')) << screen(); });
  EXPECT_EQ(run(), 0);
  // These positions count from 0, unlike row() and attrat(): 0, 0 is the top left cell.
  EXPECT_EQ(platform::display().cursorRow(), 0);
  EXPECT_EQ(platform::display().cursorCol(), 0);
}

TEST_F(Startup, UnusableConfigurationFileIsNoFailure) {
  // DAWNIX.CFG is a directory: nothing can be read from it, nor written over it.
  fs::create_directory(dir / "DAWNIX.CFG");
  // The entry inside keeps the directory from being empty, so a plain remove cannot clear it out
  // of the way.
  fs::create_directory(dir / "DAWNIX.CFG" / "inside");
  then({}, [] { EXPECT_TRUE(shows("Select City")) << screen(); });
  then({kEnter});
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(fs::is_directory(dir / "DAWNIX.CFG" / "inside"));
  // A new file written beside the old one would carry the name plus a dot and a suffix. The
  // directory itself has no dot at the end and does not match.
  for (auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find("DAWNIX.CFG."), std::string::npos)
        << "left behind: " << entry.path();
}

TEST_F(Startup, ShortConfigurationFileReplacesOnlyItsLeadingBytes) {
  // 24 bytes of name and 3 of zone make 27 bytes; the other 73 of the 100 must come from the
  // defaults.
  spit(dir / "DAWNIX.CFG", "Tulsa OK                PST");  // name and zone only
  then({}, [] {
    EXPECT_FALSE(shows("Select City"));
    EXPECT_TRUE(shows("Tulsa OK")) << screen();
    EXPECT_TRUE(shows("CST  -6:00")) << "the city's own zone";
  });
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(config().size(), 100u);
  // The stored PST gives way to the city's CST, followed by the ten default settings. \x0e is left
  // column 14; the literal is split after it because the C would otherwise be read as a third hex
  // digit.
  EXPECT_EQ(config().substr(24, 13), std::string("CSTFNSY2:M/\x0e"
                                                 "C"));
}

TEST_F(Startup, SettingsAcceptedWhenTheFileCannotBeSavedStillTakeEffect) {
  // DAWNIX.CFG can be read but not replaced: it links to a file whose name
  // leaves no room for the new file beside it, which fails even for root.
  fs::path target = dir / std::string(250, 'c');
  ConfigBlock b = defaultconfig();
  std::memcpy(b.cityName, "Oklahoma City OK        ", 24);
  spit(target, std::string(reinterpret_cast<const char*>(&b), sizeof b));
  fs::create_symlink(target, dir / "DAWNIX.CFG");
  // Proves that saving really fails here; if it worked, the rest would pass without testing
  // anything.
  ASSERT_FALSE(writeconfig((dir / "DAWNIX.CFG").string(), b));

  // Time mode 4 accepted on the setup screen: the restarted screen uses it,
  // not what the old file still says.
  then(Input{kF1} + typed("s") + repeat(kDown, 4) + typed("4") + kF2, [] {
    EXPECT_FALSE(shows("Dawnix Configuration"));
    EXPECT_TRUE(shows("Sun Rise:  7:35:51")) << screen();
  });
  EXPECT_EQ(run(), 0);
  // The link's target still holds the old block byte for byte, so the new mode can only have come
  // from memory.
  EXPECT_EQ(slurp(target), std::string(reinterpret_cast<const char*>(&b), sizeof b));
}

using StartupDeath = Startup;

// EXPECT_EXIT runs the program in a child process, which must exit with code 1 itself; returning 1
// from run() would not do. The messages are regular expressions matched against standard error,
// hence the escaped dots.
TEST_F(StartupDeath, MissingOrInvalidDatabasesEndWithTheirMessage) {
  struct Case {
    const char* what;
    void (*spoil)(const fs::path&);
    const char* message;
  } cases[] = {
      {"no cities", [](const fs::path& d) { fs::remove(d / "CITIES.DAT"); },
       "Missing File CITIES\\.DAT\\.\r\n"},
      {"no zones", [](const fs::path& d) { fs::remove(d / "TIMEZONE.DAT"); },
       "Missing File TIMEZONE\\.DAT\\.\r\n"},
      {"35-byte zones",
       [](const fs::path& d) { spit(d / "TIMEZONE.DAT", "CST Central Standard Time    -06:00"); },
       "Missing File TIMEZONE\\.DAT\\.\r\n"},
      {"bad hemisphere",
       [](const fs::path& d) {
         // The hemisphere letter is a small n where the database has a capital N.
         spit(d / "CITIES.DAT", "Somewhere XX            n35 28 W 097 31 CST Y    \r\n");
       },
       "Invalid File: CITIES\\.DAT\r\n"},
      {"empty line",
       [](const fs::path& d) { spit(d / "CITIES.DAT", slurp(d / "CITIES.DAT") + "\r\n"); },
       "Invalid File: CITIES\\.DAT\r\n"},
  };
  for (const Case& c : cases) {
    // Both databases are put back before each case, so that only the damage of this one is
    // present.
    fs::copy_file(programrun::testdata("dawnix/CITIES.DAT"), dir / "CITIES.DAT",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(programrun::testdata("dawnix/TIMEZONE.DAT"), dir / "TIMEZONE.DAT",
                  fs::copy_options::overwrite_existing);
    c.spoil(dir);
    EXPECT_EXIT(run(), testing::ExitedWithCode(1), c.message) << c.what;
    // The child works in the same directory, so a configuration it had saved would be visible
    // here.
    EXPECT_FALSE(fs::exists(dir / "DAWNIX.CFG")) << c.what;
  }
}

TEST_F(Startup, HelpAndVersionGoToStandardOutputWithoutTheScreen) {
  struct {
    const char* arg;
    std::string first;
  } cases[] = {{"--help", "Usage: dawnix [B][M][C]\n"},
               {"--version", "dawnix " DAWN_PROJECT_VERSION "\n"}};
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({c.arg}), 0) << c.arg;
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.arg;
    // Only the first line is compared; the text after it is free to change.
    EXPECT_EQ(out.substr(0, c.first.size()), c.first) << c.arg;
    EXPECT_FALSE(platform::screenStarted());
    EXPECT_FALSE(fs::exists(dir / "DAWNIX.CFG"));
  }
  // With a second word it is the usage text of the option letters, as before.
  testing::internal::CaptureStderr();
  // The long options count only when they stand alone.
  EXPECT_EQ(run({"--help", "x"}), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Usage:\n\r   DAWNIX  { options }\n\r"),
            std::string::npos);
}

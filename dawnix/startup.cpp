#include "dawnix/startup.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "dawnix/config.h"
#include "dawnix/mainscreen.h"
#include "dawnix/options.h"
#include "dawnix/placerules.h"
#include "dawnix/program.h"
#include "dawnix/selection.h"
#include "dawnix/settings.h"
#include "dawnix/suntimes.h"
#include "platform/conio.h"
#include "platform/palette.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "solar/citydb.h"
#include "solar/usercities.h"
#include "textwin/event.h"
#include "textwin/message.h"
#include "textwin/screen.h"
#include "textwin/window.h"

ProgramState program;

std::string datafile(const char* name) { return program.dataDir + name; }

namespace {

constexpr char kMissingZones[] = "Missing File TIMEZONE.DAT.\r\n";

// What the screen looked like before the program drew on it.
struct ScreenBefore {
  std::uint16_t attribute = 0x07;  // under the cursor
  int column = 1, row = 1;
};
ScreenBefore before;

// Makes the attribute found at start-up current and clears the screen.
void restoreandclear() {
  wnselect(nullptr);
  attrset(static_cast<std::uint8_t>(before.attribute));
  clrwin();
}

// Connects the database loaders to the progress box and to the start-up's
// failure path.
class StartupReporter : public LoadReporter {
 public:
  void progressopen(const char* title) override { box_ = progress(0, title); }
  void progressstep(int percent) override { progress(static_cast<std::int16_t>(percent), nullptr); }
  void progressclose() override {
    wnclose(box_, nullptr);
    box_ = nullptr;
  }
  [[noreturn]] void fail(const char* message) override {
    // A missing zone file is reported over whatever is on the screen.
    if (std::strcmp(message, kMissingZones) != 0) restoreandclear();
    platform::consoleWrite(message);
    platform::exitProgram(1);
  }

 private:
  Window box_ = nullptr;
};

// Writes the user's own settings file, making its directory first.
bool writeuserconfig(const std::string& path) {
  if (path.empty()) return false;
  const std::string dir = platform::dirOfFile(path);
  return (dir.empty() || platform::makeUserDir(dir)) && writeconfig(path, config);
}

// Saves the settings where they belong, else in the user's own file. On a
// failure, `tried` names the last file that could not be written.
bool saveconfig(const platform::SettingsPlace& place, std::string& tried) {
  if (place.fallback.empty()) {
    tried = place.writeTo;
    return writeuserconfig(place.writeTo);
  }
  if (writeconfig(place.writeTo, config)) return true;
  tried = place.fallback;
  return writeuserconfig(place.fallback);
}

// The user's own CITIES.DAT, when there is one, merged into the bundled
// cities; the start city is then looked for in the merged table.
void addusercities(LoadReporter& reporter) {
  program.userCities = platform::userPlacesFile(program.programDir);
  if (program.userCities.empty()) return;
  CityTable own;
  std::string dir = platform::dirOfFile(program.userCities);
  if (!loadusercities(dir.c_str(), DbVariant::dawnix, own, reporter)) return;
  program.startCity = static_cast<std::int16_t>(
      mergeusercities(program.cities, own, config.cityName, reporter));
}

// One pass: returns true when the setup screen asked for another one.
// readFile is false after a restart whose save failed: the file still holds
// the old settings, and reading it back would undo what the user accepted.
bool onepass(int argc, const char* const* args, int& exitCode, bool& readFile,
             std::string& unsaved) {
  windowStack.shadowSize = 1;
  before.attribute = 0x07;
  cellread(&before.attribute);
  before.column = platform::conio::whereX();
  before.row = platform::conio::whereY();

  const platform::SettingsPlace place = platform::settingsPlace(program.programDir, kConfigFileName);
  program.settingsFile = place.readFrom.empty() ? place.writeTo : place.readFrom;
  if (readFile && !place.readFrom.empty()) readconfig(place.readFrom, config);
  program.derived = derivesettings(config);
  applysettings(program.derived, config);
  resetlocation(config.timeSeparator);

  Options options = parseoptions(argc, args);
  if (options.usage) {
    platform::consoleWrite(usagetext().c_str());
    exitCode = 1;
    return false;
  }
  // NO_COLOR draws as the monochrome option does, and without a colour on
  // the terminal; the colour option wins over it.
  const bool noColour = options.adapterRequest == 16 + 8 && platform::noColourRequested();
  if (noColour) options.adapterRequest = 16 + 7;
  platform::setColourWanted(!noColour);
  std::int16_t videoCode = options.biosVideo ? 0 : program.derived.videoCode;

  vidinit(videoCode, options.adapterRequest);
  if (program.derived.clearFlag) vidfill(0xB2, 0x70);
  if (msdriver(kMsReset) != 0) msdriver(kMsShow);

  StartupReporter reporter;
  program.cities = CityTable{};
  program.zones = ZoneTable{};
  program.startCity = static_cast<std::int16_t>(
      loadcities(program.dataDir.c_str(), config.cityName, program.cities, reporter));
  addusercities(reporter);
  loadzones(program.dataDir.c_str(), program.zones, reporter);
  loadplacerules(program.dataDir.c_str());
  setuplists();

  mainscreen();

  // A failure to write is reported once the screen is given back.
  std::string tried;
  bool saved = saveconfig(place, tried);
  unsaved = saved ? std::string() : tried.empty() ? std::string(kConfigFileName) : tried;
  vidinit(videoCode, kModeMonoScheme + kModeDetect);
  if (program.derived.clearFlag) {
    attrset(static_cast<std::uint8_t>(before.attribute));
    clrwin();
  } else {
    platform::conio::gotoXY(before.column, before.row);
  }
  msdriver(kMsHide);

  if (!program.restartPending) {
    exitCode = 0;
    return false;
  }
  program.cities = CityTable{};
  program.zones = ZoneTable{};
  program.restartPending = false;
  readFile = saved;
  return true;
}

}  // namespace

int runpasses(const std::string& dir, int argc, const char* const* args) {
  // --help and --version need neither the screen nor the files.
  std::string information = informationtext(argc, args);
  if (!information.empty()) {
    std::fwrite(information.data(), 1, information.size(), stdout);
    std::fflush(stdout);
    return 0;
  }
  program.programDir = dir;
  program.dataDir = platform::dataDir(dir);
  // New files a save cut short (a kill, a power cut) are cleared away
  // wherever the settings may be saved.
  const platform::SettingsPlace place = platform::settingsPlace(dir, kConfigFileName);
  for (const std::string& path : {place.writeTo, place.fallback})
    if (!path.empty()) removestaletemps(path);
  config = defaultconfig();
  program.restartPending = false;
  int exitCode = 0;
  bool readFile = true;
  std::string unsaved;  // the settings file the last pass could not write
  while (onepass(argc, args, exitCode, readFile, unsaved)) {
  }
  if (!unsaved.empty())
    platform::consoleWrite(("Settings not saved: cannot write " + unsaved + "\r\n").c_str());
  return exitCode;
}

#include "dawnix/startup.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "dawnix/config.h"
#include "dawnix/dbfiles.h"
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
#include "platform/writeall.h"
#include "solar/citydb.h"
#include "solar/usercities.h"
#include "textwin/event.h"
#include "textwin/message.h"
#include "textwin/screen.h"
#include "textwin/window.h"

ProgramState program;

std::string datafile(const char* name) { return program.dataDir + name; }

namespace {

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

// The city loader's progress, in the toolkit's progress box.
class StartupProgress : public LoadProgress {
 public:
  void progressopen(const char* title) override { box_ = progress(0, title); }
  void progressstep(int percent) override { progress(static_cast<std::int16_t>(percent), nullptr); }
  void progressclose() override {
    wnclose(box_, nullptr);
    box_ = nullptr;
  }

 private:
  Window box_ = nullptr;
};

// Ends the start-up on a failed load: the screen as it was found, cleared
// (a missing zone file alone is reported over what is on the screen), then
// the message and exit code 1.
[[noreturn]] void failload(LoadError kind, const std::string& file, bool overScreen = false) {
  if (!overScreen) restoreandclear();
  platform::consoleWrite(dawnixloadmessage(kind, file).c_str());
  platform::exitProgram(1);
}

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

// The bundled CITIES.DAT with the progress box; the start city is the
// configured one.
void loadcities() {
  StartupProgress box;
  CityLoad loaded = loadcitydb(program.dataDir.c_str(), config.cityName, kDawnixFiles, box);
  if (!loaded.ok()) failload(loaded.failure.kind, "CITIES.DAT");
  program.cities = std::move(loaded.cities);
  program.startCity = static_cast<std::int16_t>(loaded.start);
}

// The user's own CITIES.DAT, when there is one, merged into the bundled
// cities; the start city is then looked for in the merged table. A failure
// names the user's file by its path.
void addusercities() {
  program.userCities = platform::userPlacesFile(program.programDir);
  if (program.userCities.empty()) return;
  std::string dir = platform::dirOfFile(program.userCities);
  CityLoad own = loadusercities(dir.c_str(), kDawnixFiles);
  if (!own.ok()) failload(own.failure.kind, own.failure.path);
  if (!mergeusercities(program.cities, own.cities)) failload(LoadError::insufficientMemory, {});
  program.startCity = static_cast<std::int16_t>(findstartcity(program.cities, config.cityName));
}

void loadzones() {
  ZoneLoad loaded = loadzonedb(program.dataDir.c_str(), kDawnixFiles);
  if (!loaded.ok())
    failload(loaded.failure.kind, "TIMEZONE.DAT", loaded.failure.kind == LoadError::missingFile);
  program.zones = std::move(loaded.zones);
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

  const platform::SettingsPlace place =
      platform::settingsPlace(program.programDir, kConfigFileName);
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
  std::int16_t videoCode = options.biosVideo ? std::int16_t{0} : program.derived.videoCode;

  vidinit(videoCode, options.adapterRequest);
  if (program.derived.clearFlag) vidfill(0xB2, 0x70);
  if (msdriver(kMsReset) != 0) msdriver(kMsShow);

  program.cities = CityTable{};
  program.zones = ZoneTable{};
  program.currentCity = program.currentZone = 0;
  loadcities();
  addusercities();
  loadzones();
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
    platform::writeall(STDOUT_FILENO, information.data(), information.size());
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
  if (!unreadzonenotice().empty()) platform::consoleWrite(unreadzonenotice().c_str());
  return exitCode;
}

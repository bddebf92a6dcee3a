#include "dawntab/setup/startup.h"

#include <string>

#include "dawntab/cli/commandline.h"
#include "dawntab/failure.h"
#include "dawntab/setup/databases.h"
#include "dawntab/setup/progress.h"
#include "dawntab/setup/settings.h"
#include "platform/backend.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "solar/product.h"
#include "textwin/screen.h"
#include "textwin/window.h"

void writebanner() {
  std::string banner = std::string("DAWNTAB ") + product::kVersion + " - (c) " +
                       product::kCopyrightYear + " " + product::kMaker + "\r\n" +
                       "Sunrise, sunset and twilight charts - " + product::kMaker + "\r\n" + "\r\n";
  consolewrite(banner);
}

namespace {

// Each line ends in a line feed followed by a carriage return.
constexpr char kUsage[] =
    "Usage:\n\r"
    "   DAWNTAB  driv_file { >red_file } \n\r"
    "      driv_file: driver file of cities/dates to print\n\r"
    "      red_file:  file or port for DOS redirection\n\r"
    "   See DAWNTAB.DOC file for further information.\n\r";

}  // namespace

void startup(const CommandLine& line, bool banner) {
  // The screen serves only the progress box, on the memory backend.
  platform::useMemoryBackend();
  windowStack.shadowSize = 1;
  vidinit(kVideoDirect, kModeDetect);

  if (banner) writebanner();
  platform::setProgramPath(line.programWord.c_str());
  std::string programDir = platform::programDir();
  if (line.usage) endrun(kUsage);

  // The chart set-up named on the command line, else the user's own, else
  // the bundled one.
  if (!line.configFile.empty())
    loadsettingsfile(line.configFile, line.configFile);
  else
    loadsettingsfile(platform::chartConfigFile(programDir), "DAWNTAB.CFG");
  std::string dataDir = platform::dataDir(programDir);
  ChartProgress progress;
  loadchartcities(dataDir.c_str(), progress);
  std::string ownPlaces = platform::userPlacesFile(programDir);
  if (!ownPlaces.empty()) addchartusercities(platform::dirOfFile(ownPlaces));
  loadchartzones(dataDir.c_str());
  loadchartplacezones(dataDir.c_str());
}

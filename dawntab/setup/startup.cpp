#include "dawntab/setup/startup.h"

#include <string>

#include "dawntab/cli/options.h"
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

// "?..." asks for the usage text, and so do the usual -h and --help.
bool wantsusage(const std::string& arg) {
  return (!arg.empty() && arg[0] == '?') || arg == "-h" || arg == "--help";
}

// Takes "--config FILE" (or "--config=FILE") out of the arguments, so that
// the rest read as without it; returns FILE, or empty when not given. A
// --config without its file leaves no driver file, which asks for the usage
// text.
std::string takeconfigoption(int& argc, char** argv) {
  std::string file;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--config") {
      if (i + 1 >= argc) {
        argc = 1;
        return {};
      }
      file = argv[++i];
    } else if (arg.rfind("--config=", 0) == 0) {
      file = arg.substr(9);
    } else {
      argv[kept++] = argv[i];
    }
  }
  for (int i = kept; i < argc; ++i) argv[i] = nullptr;
  argc = kept;
  return file;
}

}  // namespace

void startup(int argc, char** argv, bool banner) {
  // The screen serves only the progress box, on the memory backend.
  platform::useMemoryBackend();
  windowStack.shadowSize = 1;
  vidinit(kVideoDirect, kModeDetect);

  if (banner) writebanner();
  platform::setProgramPath(argc > 0 ? argv[0] : "");
  argc = takeoptions(argc, argv);
  std::string programDir = platform::programDir();
  std::string ownConfig = takeconfigoption(argc, argv);
  if (argc < 2 || wantsusage(argv[1])) endrun(kUsage);

  // The chart set-up named on the command line, else the user's own, else
  // the bundled one.
  if (!ownConfig.empty())
    loadsettingsfile(ownConfig, ownConfig);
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

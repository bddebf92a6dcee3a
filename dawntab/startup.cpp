#include "dawntab/startup.h"

#include <string>

#include "dawntab/databases.h"
#include "dawntab/failure.h"
#include "dawntab/options.h"
#include "dawntab/progress.h"
#include "dawntab/settings.h"
#include "platform/backend.h"
#include "platform/system.h"
#include "solar/product.h"
#include "textwin/screen.h"
#include "textwin/window.h"

void writebanner() {
  std::string banner = std::string("DAWNTAB ") + product::kVersion + " - (c) " +
                       product::kCopyrightYear + " " + product::kMaker + "\r\n" +
                       "Sunrise, sunset and twilight charts - " + product::kMaker + "\r\n" +
                       "\r\n";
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

}  // namespace

void startup(int argc, char** argv, bool banner) {
  // The screen serves only the progress box, on the memory backend.
  platform::useMemoryBackend();
  windowStack.shadowSize = 1;
  vidinit(kVideoDirect, 8);

  if (banner) writebanner();
  platform::setProgramPath(argc > 0 ? argv[0] : "");
  argc = takeoptions(argc, argv);
  std::string programDir = platform::programDir();
  if (argc < 2 || wantsusage(argv[1])) endrun(kUsage);

  loadsettings(programDir.c_str());
  ChartProgress progress;
  loadchartcities(programDir.c_str(), progress);
  loadchartzones(programDir.c_str(), progress);
  loadchartplacezones(programDir.c_str());
}

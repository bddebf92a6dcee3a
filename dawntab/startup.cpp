#include "dawntab/startup.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "dawntab/databases.h"
#include "dawntab/failure.h"
#include "dawntab/progress.h"
#include "dawntab/settings.h"
#include "solar/product.h"

namespace {

void writebanner() {
  std::string banner = std::string("DAWNTAB ") + product::kVersion + " - (c) " +
                       product::kCopyrightYear + " " + product::kMaker + "\r\n" +
                       "Sunrise, sunset and twilight charts - " + product::kMaker +
                       ", dawnix.example.org\r\n" + "\r\n";
  consolewrite(banner);
}

// Each line ends in a line feed followed by a carriage return.
constexpr char kUsage[] =
    "Usage:\n\r"
    "   DAWNTAB  driv_file { >red_file } \n\r"
    "      driv_file: driver file of cities/dates to print\n\r"
    "      red_file:  file or port for DOS redirection\n\r"
    "   See DAWNTAB.DOC file for further information.\n\r";

}  // namespace

std::string programdirectory(const char* argv0) {
  char path[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  std::string self = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string(argv0 ? argv0 : "");
  size_t slash = self.rfind('/');
  return slash == std::string::npos ? std::string() : self.substr(0, slash + 1);
}

void startup(int argc, char** argv) {
  writebanner();
  std::string programDir = programdirectory(argc > 0 ? argv[0] : nullptr);
  if (argc < 2 || argv[1][0] == '?') endrun(kUsage);

  loadsettings(programDir.c_str());
  ChartProgress progress;
  loadchartcities(programDir.c_str(), progress);
  loadchartzones(programDir.c_str(), progress);
}

#pragma once
// dawntab's command line beyond the driver file: places and dates given
// directly (--city, --at with --zone, --from, --to, --every), the output
// forms for scripts (--csv, --json, --ics), --help and --version. Options
// follow the usual conventions (getopt_long: "--opt value" or "--opt=value",
// "--" ends them). Without any option the command line is read as it always
// was: the driver file alone, and a usage text for nothing or "?".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dawntab/isodate.h"
#include "dawntab/sunrequest.h"
#include "solar/method.h"

enum class OutputForm { kChart, kCsv, kJson, kIcs };

// One place of the command line, in the order given.
struct GivenPlace {
  bool fromDatabase = true;  // --city: looked up in CITIES.DAT
  std::string text;          // the name, or the LAT,LON as typed
  int16_t latitude = 0;      // --at: minutes, north positive
  int16_t longitude = 0;     // --at: minutes, WEST positive
  std::string zoneName;      // --zone for this --at; empty: the nominal zone of the longitude
};

struct CommandLine {
  bool options = false;    // any option was given; otherwise the old form applies
  std::string driverFile;  // the driver file, empty when places are given
  std::vector<GivenPlace> places;
  CivilDate from;  // first and last date of the places' rows
  CivilDate to;
  int every = 1;  // days from one row to the next
  OutputForm form = OutputForm::kChart;
  SunMethod method = SunMethod::kClassic;
  std::optional<std::string> jobs;  // --jobs as written, checked (jobsvalue)
  SunRequest sun;                   // --svg, --next, --wait and their options
};

// Reads the command line. --help and --version write to standard output and
// end the run with exit status 0; a wrong argument ends it with one line on
// standard error naming the argument, and exit status 2.
CommandLine readcommandline(int argc, char** argv);

// The help text of --help.
std::string helptext();

// Exit status of a wrong argument, as the usual option conventions have it.
constexpr int kUsageStatus = 2;
[[noreturn]] void argumenterror(const std::string& message);

// dawntab: a chart of sunrise, sunset and twilight times, one line for each
// city and date of a driver file, paged for a printer, on standard output.
// Options (cli/cli.h) give the places and dates directly and other output forms.

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include "dawntab/chart/chartout.h"
#include "dawntab/chart/page.h"
#include "dawntab/cli/cityargument.h"
#include "dawntab/cli/cli.h"
#include "dawntab/cli/jobsoption.h"
#include "dawntab/failure.h"
#include "dawntab/input/driver.h"
#include "dawntab/input/driverchunks.h"
#include "dawntab/input/givenplaces.h"
#include "dawntab/scripts/scriptrows.h"
#include "dawntab/scripts/sourcedate.h"
#include "dawntab/setup/settings.h"
#include "dawntab/setup/startup.h"
#include "dawntab/sky/sunwatch.h"

int main(int argc, char** argv) {
  // The threads that chart lines allocate little and rarely: one heap for
  // all of them keeps each from holding a heap of its own (64 threads would
  // hold more than the whole chart needs).
  mallopt(M_ARENA_MAX, 1);
  setendrunhooks(chartflush, nullptr);
  CommandLine line = readcommandline(argc, argv);
  if (line.form == OutputForm::kIcs) sourcedateepoch();  // a wrong value, before any output
  // Places of the command line are checked before the banner, so that a
  // wrong one gets its one line alone; the script outputs have no banner.
  bool chart = line.form == OutputForm::kChart && line.sun.action == SunAction::kNone;
  startup(line, chart && line.places.empty());
  resolvecityarguments(line);
  int jobs = chartjobs(line.jobs);
  // --precise, or a 'P' in DAWNTAB.CFG that startup has read.
  if (line.method == SunMethod::kPrecise) chartSettings.method = SunMethod::kPrecise;
  chartSettings.horizonDip = horizondip(line.elevationMetres);
  if (line.sun.action != SunAction::kNone) return runsunrequest(line);
  if (line.places.empty()) {
    readdriver(line.driverFile.c_str());
    checkdriver(jobs);
  } else {
    buildgivenlines(line);
    if (chart) writebanner();
  }
  if (chart)
    printchart(jobs, line.places.empty());
  else {
    setscriptangles(line.angles);
    writescript(line.form, chartSettings.method, line.moon);
  }
  // All is written and nothing is left to remove: the process ends without
  // the destructors of the tables and of the libraries, a tenth of a
  // one-line chart's time.
  std::fflush(nullptr);
  _exit(0);
}

// dawntab: a chart of sunrise, sunset and twilight times, one line for each
// city and date of a driver file, paged for a printer, on standard output.
// Options (cli.h) give the places and dates directly and other output forms.

#include "dawntab/chartout.h"
#include "dawntab/cli.h"
#include "dawntab/driver.h"
#include "dawntab/failure.h"
#include "dawntab/givenplaces.h"
#include "dawntab/page.h"
#include "dawntab/scriptrows.h"
#include "dawntab/settings.h"
#include "dawntab/startup.h"

int main(int argc, char** argv) {
  setendrunhooks(chartflush, nullptr);
  CommandLine line = readcommandline(argc, argv);
  // With options the banner waits until the places are checked, so that a
  // wrong argument gets its one line alone; the script outputs have none.
  startup(argc, argv, !line.options);
  chartSettings.method = line.method;
  if (!line.places.empty()) buildgivenrecords(line);
  if (line.options && line.form == OutputForm::kChart) writebanner();
  if (line.places.empty()) {
    readdriver(line.driverFile.c_str());
    checkdriver();
  }
  if (line.form == OutputForm::kChart)
    printchart();
  else
    writescript(line.form, line.method);
  return 0;
}

// dawntab: a chart of sunrise, sunset and twilight times, one line for each
// city and date of a driver file, paged for a printer, on standard output.

#include "dawntab/chartout.h"
#include "dawntab/driver.h"
#include "dawntab/failure.h"
#include "dawntab/jobsoption.h"
#include "dawntab/page.h"
#include "dawntab/startup.h"

int main(int argc, char** argv) {
  setendrunhooks(chartflush, nullptr);
  std::optional<std::string> jobsOption = takejobsoption(argc, argv);
  startup(argc, argv);
  int jobs = chartjobs(jobsOption);
  readdriver(argv[1]);
  checkdriver();
  printchart(jobs);
  return 0;
}

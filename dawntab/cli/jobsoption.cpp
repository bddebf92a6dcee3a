#include "dawntab/cli/jobsoption.h"

#include "dawntab/chart/chartjobs.h"
#include "dawntab/digits.h"
#include "dawntab/failure.h"
#include "dawntab/showntext.h"

int chartjobs(const std::optional<std::string>& value) {
  if (!value) return defaultchartjobs();
  const std::string& text = *value;
  std::optional<int> jobs = digitsvalue(text, 1, 2);
  if (!jobs || *jobs < 1 || *jobs > 64)
    endrun("Invalid Number of Jobs: " + messagetext(text) + "\r\n");
  return *jobs;
}

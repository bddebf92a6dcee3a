/*
 * Turns the --jobs text into a thread count, or takes the default without one.
 */
#include "dawntab/jobsoption.h"

#include "dawntab/chartjobs.h"
#include "dawntab/failure.h"

int chartjobs(const std::optional<std::string>& value) {
  if (!value) return defaultchartjobs();
  const std::string& text = *value;
  int jobs = 0;
  bool digits = !text.empty() && text.size() <= 2;
  for (char c : text) {
    if (c < '0' || c > '9') digits = false;
    jobs = jobs * 10 + (c - '0');
  }
  // "08" passes as 8; "0", "65" and an empty value end the run.
  if (!digits || jobs < 1 || jobs > 64)
    endrun("Invalid Number of Jobs: " + messagetext(text) + "\r\n");
  return jobs;
}

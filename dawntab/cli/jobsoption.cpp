/*
 * Turns the text of --jobs into a thread count; text that jobsvalue refuses falls back to
 * defaultchartjobs, like an absent option.
 */
#include "dawntab/cli/jobsoption.h"

#include "dawntab/chart/chartjobs.h"
#include "dawntab/digits.h"

std::optional<int> jobsvalue(std::string_view text) {
  std::optional<int> jobs = digitsvalue(text, 1, 2);
  if (!jobs || *jobs < 1 || *jobs > 64) return std::nullopt;
  return jobs;
}

int chartjobs(const std::optional<std::string>& value) {
  std::optional<int> jobs = value ? jobsvalue(*value) : std::nullopt;
  return jobs ? *jobs : defaultchartjobs();
}

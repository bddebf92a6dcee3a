#include "dawntab/jobsoption.h"

#include <cstring>

#include "dawntab/chartjobs.h"
#include "dawntab/failure.h"

std::optional<std::string> takejobsoption(int& argc, char** argv) {
  std::optional<std::string> value;
  int kept = argc > 0 ? 1 : 0;
  for (int i = kept; i < argc; ++i) {
    if (std::strcmp(argv[i], "--jobs") == 0) {
      value = i + 1 < argc ? argv[++i] : "";
    } else if (std::strncmp(argv[i], "--jobs=", 7) == 0) {
      value = argv[i] + 7;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argv[kept] = nullptr;
  argc = kept;
  return value;
}

int chartjobs(const std::optional<std::string>& value) {
  if (!value) return defaultchartjobs();
  const std::string& text = *value;
  int jobs = 0;
  bool digits = !text.empty() && text.size() <= 2;
  for (char c : text) {
    if (c < '0' || c > '9') digits = false;
    jobs = jobs * 10 + (c - '0');
  }
  if (!digits || jobs < 1 || jobs > 64) endrun("Invalid Number of Jobs: " + messagetext(text) + "\r\n");
  return jobs;
}

#include "dawntab/failure.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {
struct EndRunHooks {
  EndRunHook flushChart = nullptr;
  EndRunHook restoreScreen = nullptr;
};
EndRunHooks endRunHooks;
}  // namespace

void setendrunhooks(EndRunHook flushChart, EndRunHook restoreScreen) {
  endRunHooks.flushChart = flushChart;
  endRunHooks.restoreScreen = restoreScreen;
}

void consolewrite(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

void endrun(std::string_view message) {
  if (endRunHooks.flushChart) endRunHooks.flushChart();
  if (endRunHooks.restoreScreen) endRunHooks.restoreScreen();
  consolewrite(message);
  std::fflush(stdout);
  std::exit(1);
}

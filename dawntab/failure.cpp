/*
 * Ends a run early by one path: endrun passes status 1 to endrunwith, which runs the registered
 * hooks, writes the message and exits.
 */
#include "dawntab/failure.h"

#include "platform/system.h"

namespace {
struct EndRunHooks {
  EndRunHook flushChart = nullptr;
  EndRunHook restoreScreen = nullptr;
};
EndRunHooks endRunHooks;
}  // namespace

// Replaces both hooks at once, so a null argument drops the one set before.
void setendrunhooks(EndRunHook flushChart, EndRunHook restoreScreen) {
  endRunHooks.flushChart = flushChart;
  endRunHooks.restoreScreen = restoreScreen;
}

void consolewrite(std::string_view text) { platform::consoleWrite(text.data(), text.size()); }

void endrun(std::string_view message) { endrunwith(1, message); }

void endrunwith(int status, std::string_view message) {
  // Either hook may still be null when a run fails before setendrunhooks is called.
  if (endRunHooks.flushChart) endRunHooks.flushChart();
  if (endRunHooks.restoreScreen) endRunHooks.restoreScreen();
  consolewrite(message);
  platform::exitProgram(status);
}

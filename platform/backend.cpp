/*
 * Routes screen and input calls to one process-wide backend, which can be replaced only while the
 * screen is stopped.
 */
#include "platform/backend.h"

#include <cstdlib>

namespace platform {

namespace {
struct BackendChoice {
  Backend* selected = nullptr;  // null: the default backend
  bool started = false;
  bool atexitInstalled = false;
};
BackendChoice choice;

void stopAtExit() { stopScreen(); }
}  // namespace

void useBackend(Backend& chosen) {
  if (!choice.started) choice.selected = &chosen;
}

Backend& backend() { return choice.selected ? *choice.selected : defaultBackend(); }

void startScreen() {
  if (choice.started) return;
  // The exit handler stays registered across restarts, so one registration is enough.
  if (!choice.atexitInstalled) {
    std::atexit(stopAtExit);
    choice.atexitInstalled = true;
  }
  backend().start();
  choice.started = true;
}

void stopScreen() {
  if (!choice.started) return;
  // Cleared before stop(), so a nested call from there returns at once.
  choice.started = false;
  backend().stop();
}

bool screenStarted() { return choice.started; }

void pumpInput(int waitMs) {
  Backend& b = backend();
  b.flush();
  b.pump(waitMs);
}

}  // namespace platform

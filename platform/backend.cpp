/*
 * Holds the selected backend and whether it is running in `choice`, and passes screen and input
 * calls on to it. A selection made while the screen is started is ignored.
 */
#include "platform/backend.h"

#include <cstdlib>

#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/conio.h"
#include "platform/memorybackend.h"
#include "platform/mouse.h"
#include "platform/system.h"

namespace platform {

namespace {
struct BackendChoice {
  Backend* selected = nullptr;  // null: the memory backend
  bool started = false;
  bool atexitInstalled = false;
};
BackendChoice choice;

void stopAtExit() { stopScreen(); }
}  // namespace

void useBackend(Backend& chosen) {
  if (!choice.started) choice.selected = &chosen;
}

void useMemoryBackend() {
  if (!choice.started) choice.selected = &memoryBackend();
}

Backend& backend() { return choice.selected ? *choice.selected : memoryBackend(); }

void startScreen() {
  if (choice.started) return;
  if (!choice.atexitInstalled) {
    // Registered once even if the screen starts again; it gives the device back when the program
    // ends without stopScreen.
    std::atexit(stopAtExit);
    choice.atexitInstalled = true;
  }
  backend().start();
  // Set only after start returns, so a backend that ends the program while starting is not stopped
  // by the exit handler.
  choice.started = true;
}

void stopScreen() {
  if (!choice.started) return;
  choice.started = false;
  backend().stop();
}

bool screenStarted() { return choice.started; }

void pumpInput(int waitMs) {
  Backend& b = backend();
  b.flush();
  b.pump(waitMs);
}

void resetMachine() {
  // Comes first, while the running backend is still the selected one; afterwards stop would reach
  // the memory backend instead.
  stopScreen();
  choice.selected = &memoryBackend();
  memoryBackend().clear();
  memoryBackend().onScriptEnd(nullptr);
  memoryBackend().silence();
  setAdapter(Adapter::ColourVga);
  conio::reset();
  keyboard::clear();
  mouseDriver() = MouseDriver();
  setTickSource(nullptr);
  setToday(SystemDate{});
}

}  // namespace platform

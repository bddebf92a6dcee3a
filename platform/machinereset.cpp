/*
 * Stops the screen and switches to the memory backend before the state that backend feeds is
 * cleared.
 */
#include "platform/machinereset.h"

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/conio.h"
#include "platform/memorybackend.h"
#include "platform/mouse.h"
#include "platform/system.h"

namespace platform {

void resetMachine() {
  stopScreen();
  useBackend(memoryBackend());
  memoryBackend().clear();
  // clear empties only the script, so the callback has to be dropped separately.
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

#pragma once
// What the dawnix fuzz targets share: a key as the keyboard BIOS gives it, and
// one whole run of dawnix on the memory backend, from its directory, on a
// fixed today, with the input a target scripted; when the script is used up,
// Esc follows, at most `escapes` times, and the run must then end normally
// with no window left open. Returns the DAWNIX.CFG the run wrote back.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "dawnix/startup.h"
#include "fuzz_support.h"
#include "platform/backend.h"
#include "platform/machinereset.h"
#include "platform/memorybackend.h"
#include "platform/mouse.h"
#include "solar/calendar.h"
#include "textwin/reset.h"
#include "textwin/window.h"

inline platform::TermEvent fuzzkey(uint8_t ch, uint8_t scan) {
  platform::TermEvent ev;
  ev.kind = platform::TermEvent::Key;
  ev.ch = ch;
  ev.scan = scan;
  return ev;
}

template <typename Script>
std::string rundawnix(const ScratchDir& dir, const std::string& configPath, int escapes,
                      Script script) {
  platform::useMemoryBackend();
  platform::resetMachine();
  resetToolkit();
  platform::mouseDriver().setInstalled(true);
  settodaysource([](int& y, int& m, int& d) { y = 1993, m = 6, d = 21; });
  platform::memoryBackend().clear();
  script(platform::memoryBackend());
  int pressed = 0;
  platform::memoryBackend().onScriptEnd([&pressed, escapes]() {
    // A screen that Esc cannot end is a hang.
    FUZZ_CHECK(++pressed <= escapes);
    platform::memoryBackend().push(fuzzkey(27, 0x01));
  });
  int code = runpasses(dir.path(), 0, nullptr);
  platform::memoryBackend().onScriptEnd(nullptr);
  FUZZ_CHECK(code == 0);
  FUZZ_CHECK(windowStack.head == nullptr);
  std::ifstream in(configPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

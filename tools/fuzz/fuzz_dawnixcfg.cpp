// DAWNIX.CFG with any content (any length, any bytes) through a whole pass
// of dawnix on the memory backend: the settings derived from it set up the
// screen, the library's date order, the cursor, the date mask and the colour
// scheme; the main screen opens where it says. A few keys then choose a
// city, type a date, open the zone list and the about box, and Esc ends the
// pass. It must end normally, leave no window open and write back 100 bytes
// whose settings and reserved part are the file's own.

#include <algorithm>
#include <cstring>
#include <string>

#include "dawnix/config.h"
#include "fuzz_dawnixrun.h"

namespace {

const ScratchDir& fixture() {
  static ScratchDir dir;
  static bool written = false;
  if (!written) {
    static const char kCities[] =
        "* fixture cities\r\n"
        "Oklahoma City OK        N35 28 W 97 31 CST Y    \r\n"
        "Sydney AU               S33 52 E151 12 AET N    \r\n"
        "Tromso NO               N69 39 E 18 57 CET Y    \r\n";
    static const char kZones[] =
        "CST Central Standard Time   -06:00\r\n"
        "AET Australian Eastern Time  10:00\r\n"
        "CET Central European Time    01:00\r\n";
    dir.write("CITIES.DAT", kCities, sizeof kCities - 1);
    dir.write("TIMEZONE.DAT", kZones, sizeof kZones - 1);
    written = true;
  }
  return dir;
}

platform::TermEvent key(uint8_t ch, uint8_t scan) { return fuzzkey(ch, scan); }
const platform::TermEvent kEsc = key(27, 0x01), kEnter = key(13, 0x1C);
const platform::TermEvent kF1 = key(0, 0x3B), kF5 = key(0, 0x3F);

// Enter takes the first city when the list opens at start (no configured
// city), else it only recomputes; then a date in month-first order.
void scriptkeys(platform::MemoryBackend& input) {
  input.push(kEnter);
  for (char c : std::string("12211993")) input.push(key(static_cast<uint8_t>(c), 0));
  input.push(kEnter);
  input.push(kF5);
  input.push(kEnter);
  input.push(kF1);
  input.push(kEsc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ScratchDir& dir = fixture();
  std::string path = dir.write(kConfigFileName, data, size);

  std::string written = rundawnix(dir, path, 20, scriptkeys);
  FUZZ_CHECK(written.size() == static_cast<size_t>(kConfigSize));
  ConfigBlock expected = defaultconfig();
  std::memcpy(&expected, data, std::min(size, sizeof expected));
  FUZZ_CHECK(std::memcmp(written.data() + offsetof(ConfigBlock, reserved), expected.reserved,
                         sizeof expected.reserved) == 0);
  // No setup screen was opened: the settings go back as they came.
  size_t settings = offsetof(ConfigBlock, videoMode);
  FUZZ_CHECK(std::memcmp(written.data() + settings,
                         reinterpret_cast<const char*>(&expected) + settings,
                         offsetof(ConfigBlock, reserved) - settings) == 0);
  return 0;
}

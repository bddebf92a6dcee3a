// dawnix on the memory backend driven by random keys and clicks: each input
// byte is a key (printable ASCII as typed; 0x00-0x1F the editing, cursor and
// function keys; 0x80-0xFE Alt with a letter or digit) or, 0x7F, a left
// click on the cell of the two bytes that follow. Setup restarts included,
// Esc must then end the program normally with no window left open and a
// 100-byte DAWNIX.CFG written.

#include <cstring>
#include <string>

#include "dawnix/config.h"
#include "fuzz_dawnixrun.h"
#include "platform/keytables.h"

namespace {

using platform::TermEvent;
using platform::keys::ExtKey;
using platform::keys::Mod;

TermEvent key(uint8_t ch, uint8_t scan) { return fuzzkey(ch, scan); }
TermEvent ext(ExtKey k, Mod mod = Mod::None) { return key(0, platform::keys::extScan(k, mod)); }

const TermEvent kEsc = key(27, platform::keys::kScanEsc);

// The keys of the bytes 0x00-0x1F.
const TermEvent kSpecial[32] = {key(13, platform::keys::kScanEnter),
                                kEsc,
                                key(9, platform::keys::kScanTab),
                                key(0, platform::keys::kScanTab),  // Shift+Tab
                                key(8, platform::keys::kScanBackspace),
                                ext(ExtKey::Up),
                                ext(ExtKey::Down),
                                ext(ExtKey::Left),
                                ext(ExtKey::Right),
                                ext(ExtKey::Home),
                                ext(ExtKey::End),
                                ext(ExtKey::PgUp),
                                ext(ExtKey::PgDn),
                                ext(ExtKey::Ins),
                                ext(ExtKey::Del),
                                ext(ExtKey::F1),
                                ext(ExtKey::F2),
                                ext(ExtKey::F3),
                                ext(ExtKey::F4),
                                ext(ExtKey::F5),
                                ext(ExtKey::F6),
                                ext(ExtKey::F10),
                                key(25, 0x15),  // Ctrl+Y
                                ext(ExtKey::Left, Mod::Ctrl),
                                ext(ExtKey::Right, Mod::Ctrl),
                                ext(ExtKey::Home, Mod::Ctrl),
                                ext(ExtKey::End, Mod::Ctrl),
                                ext(ExtKey::PgUp, Mod::Ctrl),
                                ext(ExtKey::PgDn, Mod::Ctrl),
                                ext(ExtKey::F1, Mod::Shift),
                                ext(ExtKey::F4, Mod::Alt),
                                key(' ', platform::keys::kScanSpace)};

void click(platform::MemoryBackend& input, int column, int row) {
  TermEvent press;
  press.kind = TermEvent::Mouse;
  press.button = 0;
  press.pressed = true;
  press.col = static_cast<int16_t>(column);
  press.row = static_cast<int16_t>(row);
  TermEvent release = press;
  release.pressed = false;
  release.released = true;
  input.push(press);
  input.push(release);
}

void scriptkeys(platform::MemoryBackend& input, const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    uint8_t b = data[i];
    if (b < 0x20) {
      input.push(kSpecial[b]);
    } else if (b < 0x7F) {
      input.push(key(b, platform::keys::asciiScan(b)));
    } else if (b == 0x7F) {
      int column = i + 1 < size ? data[i + 1] % 80 : 0;
      int row = i + 2 < size ? data[i + 2] % 25 : 0;
      click(input, column, row);
      i += 2;
    } else {
      static const char kAltKeys[] = "abcdefghijklmnopqrstuvwxyz0123456789";
      input.push(key(0, platform::keys::altScan(static_cast<unsigned char>(kAltKeys[b % 36]))));
    }
  }
}

const ScratchDir& fixture() {
  static ScratchDir dir;
  static bool written = false;
  if (!written) {
    static const char kCities[] =
        "* fixture cities\r\n"
        "Oklahoma City OK        N35 28 W 97 31 CST Y    \r\n"
        "Quito EC                S 0 14 W 78 31 ECT N    \r\n"
        "Sydney AU               S33 52 E151 12 AET N    \r\n"
        "Tromso NO               N69 39 E 18 57 CET Y    \r\n"
        "Nowhere XX              N89 59 W179 59 ZZZ Y    \r\n";
    static const char kZones[] =
        "CST Central Standard Time   -06:00\r\n"
        "ECT Ecuador Time            -05:00\r\n"
        "AET Australian Eastern Time  10:00\r\n"
        "CET Central European Time    01:00\r\n"
        "NPT Nepal Time               05:45\r\n";
    dir.write("CITIES.DAT", kCities, sizeof kCities - 1);
    dir.write("TIMEZONE.DAT", kZones, sizeof kZones - 1);
    written = true;
  }
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ScratchDir& dir = fixture();
  // Every input starts from the same settings, with a city the list knows.
  ConfigBlock start = defaultconfig();
  std::memcpy(start.cityName, "Oklahoma City OK        ", sizeof start.cityName);
  std::string path = dir.write(kConfigFileName, &start, sizeof start);

  // The keys are used up; Esc must then end every screen and the program.
  std::string written = rundawnix(
      dir, path, 50, [&](platform::MemoryBackend& input) { scriptkeys(input, data, size); });
  FUZZ_CHECK(written.size() == static_cast<size_t>(kConfigSize));
  return 0;
}

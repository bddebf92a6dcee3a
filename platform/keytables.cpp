#include "platform/keytables.h"

#include "platform/cp437.h"

#include <cstring>
#include <initializer_list>

namespace platform::keys {

namespace {

// Plain, Shift, Ctrl and Alt scan codes, in ExtKey order. Shift leaves the
// cursor keys as they are; F1-F10 and F11-F12 have their own shifted codes.
struct ExtForms {
  uint8_t plain, shift, ctrl, alt;
};
constexpr ExtForms kExtForms[] = {
    {0x48, 0x48, 0x8D, 0x98},  // Up
    {0x50, 0x50, 0x91, 0xA0},  // Down
    {0x4B, 0x4B, 0x73, 0x9B},  // Left
    {0x4D, 0x4D, 0x74, 0x9D},  // Right
    {0x47, 0x47, 0x77, 0x97},  // Home
    {0x4F, 0x4F, 0x75, 0x9F},  // End
    {0x49, 0x49, 0x84, 0x99},  // PgUp
    {0x51, 0x51, 0x76, 0xA1},  // PgDn
    {0x52, 0x52, 0x92, 0xA2},  // Ins
    {0x53, 0x53, 0x93, 0xA3},  // Del
    {0x3B, 0x54, 0x5E, 0x68},  // F1
    {0x3C, 0x55, 0x5F, 0x69},  // F2
    {0x3D, 0x56, 0x60, 0x6A},  // F3
    {0x3E, 0x57, 0x61, 0x6B},  // F4
    {0x3F, 0x58, 0x62, 0x6C},  // F5
    {0x40, 0x59, 0x63, 0x6D},  // F6
    {0x41, 0x5A, 0x64, 0x6E},  // F7
    {0x42, 0x5B, 0x65, 0x6F},  // F8
    {0x43, 0x5C, 0x66, 0x70},  // F9
    {0x44, 0x5D, 0x67, 0x71},  // F10
    {0x85, 0x87, 0x89, 0x8B},  // F11
    {0x86, 0x88, 0x8A, 0x8C},  // F12
};

// The rows of the US keyboard: the scan code of each row's first key, then the
// characters its keys type unshifted and shifted.
struct KeyRow {
  uint8_t firstScan;
  const char* plain;
  const char* shifted;
};
constexpr KeyRow kRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

// Look-alikes that keyboards and input methods type for some of those glyphs.
struct Alias {
  char32_t cp;
  uint8_t byte;
};
constexpr Alias kAliases[] = {
    {0x03B2, 0xE1},  // Greek beta for sharp s
    {0x03BC, 0xE6},  // Greek mu for micro sign
    {0x2126, 0xEA},  // ohm sign for Omega
    {0x2211, 0xE4},  // n-ary summation for Sigma
    {0x2205, 0xED},  // empty set for phi
    {0x2208, 0xEE},  // element of for epsilon
};

}  // namespace

uint8_t extScan(ExtKey key, Mod mod) {
  const ExtForms& f = kExtForms[static_cast<int>(key)];
  switch (mod) {
    case Mod::Shift: return f.shift;
    case Mod::Ctrl: return f.ctrl;
    case Mod::Alt: return f.alt;
    case Mod::None: break;
  }
  return f.plain;
}

uint8_t asciiScan(unsigned char c) {
  if (c == ' ') return kScanSpace;
  if (c == 0) return 0;
  for (const KeyRow& row : kRows) {
    for (const char* chars : {row.plain, row.shifted}) {
      if (const char* at = std::strchr(chars, c))
        return static_cast<uint8_t>(row.firstScan + (at - chars));
    }
  }
  return 0;
}

uint8_t altScan(unsigned char c) {
  uint8_t scan = asciiScan(c);
  // The digit row moves up to 0x78..0x83 with Alt; letters and the other
  // punctuation keys keep their scan code.
  if (scan >= 0x02 && scan <= 0x0D) return static_cast<uint8_t>(scan + 0x76);
  if (scan >= 0x10 && scan <= 0x35) return scan;
  return 0;
}

uint8_t cp437FromUnicode(char32_t cp) {
  if (cp < 0x80) return 0;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (cp437ToUnicode(static_cast<uint8_t>(byte)) == cp) return static_cast<uint8_t>(byte);
  }
  for (const Alias& a : kAliases) {
    if (a.cp == cp) return a.byte;
  }
  return 0;
}

}  // namespace platform::keys

#pragma once
// PC keyboard tables for the terminal decoder: the scan code the keyboard BIOS
// reports for each key, plain and with Shift, Ctrl or Alt (US layout), and the
// code page 437 character that a Unicode character typed in the terminal is.
//
// A BIOS key is a (character, scan code) pair. Keys that type a character give
// both; function, cursor and Alt keys give character 0 and the scan code, and
// the toolkit sees them as 256 + scan code (F1 = 0x3B -> 315, Up = 0x48 -> 328).

#include <cstdint>

namespace platform::keys {

inline constexpr uint8_t kScanEsc = 0x01;
inline constexpr uint8_t kScanCtrl2 = 0x03;  // Ctrl+@ (NUL)
inline constexpr uint8_t kScanBackspace = 0x0E;
inline constexpr uint8_t kScanTab = 0x0F;  // also Shift+Tab, with character 0
inline constexpr uint8_t kScanEnter = 0x1C;
inline constexpr uint8_t kScanSpace = 0x39;
inline constexpr uint8_t kScanAltTab = 0xA5;

// The keys without a character that terminals send as escape sequences.
enum class ExtKey : uint8_t {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

// Which of a key's four BIOS forms applies; with several modifiers held, Ctrl
// wins over Alt and Alt over Shift.
enum class Mod : uint8_t { None, Shift, Ctrl, Alt };

// Scan code of an extended key in the given form.
uint8_t extScan(ExtKey key, Mod mod);

// Scan code of the key that types ASCII character c (space to '~'), 0 if none.
uint8_t asciiScan(unsigned char c);

// Scan code that Alt plus the key typing c gives (Alt+A = 0x1E, Alt+1 = 0x78),
// 0 if that key has no Alt form. Shifted characters count as their key.
uint8_t altScan(unsigned char c);

// The code page 437 byte (128 to 255) for a Unicode code point, 0 if code
// page 437 has no such character. ASCII code points are not looked up here.
uint8_t cp437FromUnicode(char32_t cp);

}  // namespace platform::keys

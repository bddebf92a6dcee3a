#pragma once
// The PC character set (code page 437) in Unicode.

#include <cstdint>

namespace platform {

// The Unicode character a PC shows for a character byte.
char32_t cp437ToUnicode(uint8_t ch);

}  // namespace platform

#include "dawntab/showntext.h"

#include <cstdint>
#include <cstring>

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence of a character from U+00A0 up
// that starts at text[0], or 0 when none does (RFC 3629: no overlong forms,
// no surrogates, nothing above U+10FFFF).
size_t charlength(const unsigned char* text, size_t n) {
  unsigned char lead = text[0];
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead == 0xC2) {
    length = 2, low = 0xA0;  // C2 80 - C2 9F are the C1 controls
  } else if (lead >= 0xC3 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  if (length == 0 || length > n || text[1] < low || text[1] > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (!continuation(text[i])) return 0;
  return length;
}

// Eight bytes that are all printable ASCII (0x20 to 0x7E). The tests may
// say no for some that are (a borrow or carry between bytes), never yes for
// one that is not.
bool allprintable(const unsigned char* at) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  uint64_t x;
  std::memcpy(&x, at, sizeof x);
  uint64_t high = (x | (x + kOnes)) & kHigh;       // a byte of 0x7F or more
  uint64_t low = (x - 0x20 * kOnes) & ~x & kHigh;  // a byte below 0x20
  return (high | low) == 0;
}

}  // namespace

void showcontrols(char* text, size_t n) {
  unsigned char* bytes = reinterpret_cast<unsigned char*>(text);
  for (size_t i = 0; i < n; ++i) {
    // Most text is plain ASCII: passed eight bytes at a time.
    while (i + 8 <= n && allprintable(bytes + i)) i += 8;
    if (i >= n) break;
    unsigned char c = bytes[i];
    if (c >= 0x20 && c < 0x7F) continue;
    if (c >= 0xC2) {
      if (size_t length = charlength(bytes + i, n - i)) {
        i += length - 1;
        continue;
      }
    }
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) bytes[i] = '?';
    // C2 followed by a C1 control: both bytes show as '?'.
    if (c == 0xC2 && i + 1 < n && bytes[i + 1] >= 0x80 && bytes[i + 1] <= 0x9F) bytes[i] = '?';
  }
}

// Kept apart from the ending itself, which the fuzz targets replace.
std::string messagetext(std::string_view text) {
  std::string shown(text);
  showcontrols(shown.data(), shown.size());
  return shown;
}

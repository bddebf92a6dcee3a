#include "dawntab/scripts/fixeddecimals.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

void appendbyprintf(std::string& out, double value, int decimals) {
  char text[400];
  const int n = std::snprintf(text, sizeof text, "%.*f", decimals, value);
  out.append(text, static_cast<size_t>(n));
}

}  // namespace

void appendprintffixed(std::string& out, double value, int decimals) {
  // value = m * 2^-shift exactly, m an integer of at most 53 bits.
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const auto biased = static_cast<int>(bits >> 52 & 0x7ff);
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52;
  const int shift = 1075 - biased;
  // Beyond these the scaled value no longer fits 128 bits (or is not a
  // fraction at all), or it is no normal number: printf's own way, never met
  // by the outputs' values.
  if (biased == 0 || biased == 0x7ff || decimals < 0 || decimals > 6 || shift < 1 || shift > 120) {
    appendbyprintf(out, value, decimals);
    return;
  }
  using u128 = unsigned __int128;
  const u128 scaled = u128{m} * kPowersOfTen[decimals];
  u128 whole = scaled >> shift;
  const u128 rest = scaled - (whole << shift);
  const u128 half = u128{1} << (shift - 1);
  if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
  // At most 2^72: the outputs' values stay far below 10^19.
  if (whole > u128{UINT64_MAX}) {
    appendbyprintf(out, value, decimals);
    return;
  }
  auto digits = static_cast<uint64_t>(whole);
  char text[32];
  char* end = text + sizeof text;
  char* at = end;
  for (int i = 0; i < decimals; ++i) {
    *--at = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  if (decimals > 0) *--at = '.';
  do {
    *--at = static_cast<char>('0' + digits % 10);
    digits /= 10;
  } while (digits != 0);
  if (bits >> 63 != 0) *--at = '-';
  out.append(at, static_cast<size_t>(end - at));
}

void appendfixed(std::string& out, double value, int decimals) {
  const size_t start = out.size();
  appendprintffixed(out, value, decimals);
  // No "-0.0": a negative value that rounds to zero.
  if (out[start] == '-' && out.compare(start, 3, "-0.") == 0 &&
      out.find_first_not_of("0.", start + 1) == std::string::npos)
    out.erase(start, 1);
  while (out.size() > start + 1 && out.back() == '0' && out[out.size() - 2] != '.') out.pop_back();
}

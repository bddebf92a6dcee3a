#pragma once
// The whole numbers of dawntab's own options and ISO texts: plain ASCII
// digits, no sign, no spaces.

#include <cstddef>
#include <optional>
#include <string_view>

// The value of `text` when it is fewest..most digits (most at most 9), else
// nothing.
inline std::optional<int> digitsvalue(std::string_view text, size_t fewest, size_t most) {
  if (text.size() < fewest || text.size() > most) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

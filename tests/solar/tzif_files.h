/*
 * Builds the file as a byte string: each block is a 44-byte header, then change times, type
 * indexes, type records and abbreviations, with changes written in the order given.
 */
#pragma once
// Zoneinfo files made for tests: version 2 with the same changes in the
// 32-bit and the 64-bit data, and a TZ string.

#include <cstdint>
#include <string>
#include <vector>

struct TzifType {
  std::int32_t offset;
  bool dst;
  std::string abbr;
};

// Most significant byte first; the unsigned cast gives negatives in two's complement, so -1234 in
// 4 bytes is FF FF FB 2E.
inline void putnumber(std::string& out, std::int64_t value, int size) {
  for (int i = size - 1; i >= 0; --i)
    out += static_cast<char>(static_cast<std::uint64_t>(value) >> (8 * i) & 0xFF);
}

inline std::string tzifblock(const std::vector<std::pair<std::int64_t, int>>& changes,
                             const std::vector<TzifType>& types, int timeSize, char version) {
  std::string chars;
  std::vector<int> abbrAt;
  for (const TzifType& t : types) {
    abbrAt.push_back(static_cast<int>(chars.size()));
    // The NUL ends each name: CET and CEST start at 0 and 4 and take 9 bytes.
    chars += t.abbr + '\0';
  }
  std::string out = "TZif";
  out += version;
  out += std::string(15, '\0');
  // The three zeros count UT flags, standard-time flags and leap seconds, so no such tables
  // follow.
  for (std::int64_t count :
       {std::int64_t{0}, std::int64_t{0}, std::int64_t{0},
        static_cast<std::int64_t>(changes.size()), static_cast<std::int64_t>(types.size()),
        static_cast<std::int64_t>(chars.size())})
    putnumber(out, count, 4);
  for (const auto& c : changes) putnumber(out, c.first, timeSize);
  for (const auto& c : changes) out += static_cast<char>(c.second);
  for (size_t i = 0; i < types.size(); ++i) {
    putnumber(out, types[i].offset, 4);
    out += static_cast<char>(types[i].dst ? 1 : 0);
    out += static_cast<char>(abbrAt[i]);
  }
  return out + chars;
}

inline std::string tziffile(const std::vector<std::pair<std::int64_t, int>>& changes,
                            const std::vector<TzifType>& types, const std::string& footer) {
  // An empty footer still leaves both line ends, meaning no rule after the last change.
  return tzifblock(changes, types, 4, '2') + tzifblock(changes, types, 8, '2') + "\n" + footer +
         "\n";
}

#pragma once
// SOURCE_DATE_EPOCH: the fixed creation time that makes a file the same at
// every run (the reproducible-builds convention): a decimal number of
// seconds since 1970-01-01T00:00:00Z, ASCII digits only.

#include <cstdint>
#include <optional>

// The last second a four-digit year can write: 9999-12-31T23:59:59Z.
constexpr std::int64_t kLastStampSecond = 253402300799;

// The variable's value; nothing when it is unset or empty. A value that is
// not 0 to kLastStampSecond in plain digits is a wrong argument: the run
// ends with status 2 and one line naming it.
std::optional<std::int64_t> sourcedateepoch();

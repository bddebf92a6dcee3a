#pragma once
// The choice of computation: the classic almanac method (the default, as
// the programs have always computed) or the precise method. The method is a
// value the caller passes, never a setting of the library.

#include <cstdint>

enum class SunMethod : uint8_t { kClassic, kPrecise };

#pragma once
// The system clock tick: 18.2 ticks per second since the program started.
// Tests put a clock of their own in its place.

#include <cstdint>
#include <functional>

namespace platform {

uint32_t ticks();
// Replaces the tick source; an empty function restores the real clock.
void setTickSource(std::function<uint32_t()> source);

// Milliseconds of a monotonic clock (for the terminal input decoder).
uint64_t monotonicMs();

}  // namespace platform

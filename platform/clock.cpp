/*
 * Gives the program its tick count from a replaceable source or, with none set, from the steady
 * clock since start-up.
 */
#include "platform/clock.h"

#include <chrono>

namespace platform {

namespace {
std::function<uint32_t()>& tickSource() {
  static std::function<uint32_t()> source;
  return source;
}

const std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
}  // namespace

uint32_t ticks() {
  // An empty function tests false here, which brings the real clock back.
  if (tickSource()) return tickSource()();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - startTime)
                      .count();
  // Multiplying before dividing keeps the fraction until the end: 1000 ms gives 182000 / 10000 =
  // 18 ticks.
  return static_cast<uint32_t>(ms * 182 / 10000);  // 18.2 ticks per second
}

void setTickSource(std::function<uint32_t()> source) { tickSource() = std::move(source); }

uint64_t monotonicMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace platform

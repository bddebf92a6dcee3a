/*
 * Asks the kernel to populate a buffer's whole pages for writing, ignoring the result.
 */
#include "solar/prefault.h"

#include <sys/mman.h>

#include <cstdint>

void prefault(void* start, std::size_t bytes) {
  constexpr std::uintptr_t kPage = 4096;
  const auto at = reinterpret_cast<std::uintptr_t>(start);
  // Rounds inward: start 4100 with 8192 bytes gives 8192..12288, one page.
  const std::uintptr_t from = (at + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t to = (at + bytes) & ~(kPage - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

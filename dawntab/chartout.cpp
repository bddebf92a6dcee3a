/*
 * Collects text in one shared string and writes it out in large blocks; what is left goes out only
 * with a last chartflush.
 */
#include "dawntab/chartout.h"

#include <string>
#include <unistd.h>

namespace {
constexpr size_t kChartBlock = 256 * 1024;
std::string chartBuffer;

void writeall(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}
}  // namespace

void chartwrite(std::string_view text) {
  if (chartBuffer.capacity() < kChartBlock) chartBuffer.reserve(kChartBlock);
  chartBuffer.append(text);
  // Flushing 512 bytes early lets a short line fit the reserved block.
  if (chartBuffer.size() >= kChartBlock - 512) chartflush();
}

void chartflush() {
  writeall(chartBuffer);
  chartBuffer.clear();
}

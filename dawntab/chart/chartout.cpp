#include "dawntab/chart/chartout.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>

#include "dawntab/failure.h"
#include "dawntab/showntext.h"
#include "platform/writeall.h"

namespace {
// Written out when it holds this much; it grows to that as it fills, so a
// small chart takes little memory.
constexpr size_t kChartBlock = 256 * 1024;

struct ChartOutput {
  std::string buffer;
  int writeError = 0;  // errno of the first failed write; 0 while all went out
};
ChartOutput chartOutput;

void writeall(std::string_view text) {
  if (chartOutput.writeError == 0)
    chartOutput.writeError = platform::writeall(STDOUT_FILENO, text.data(), text.size());
}
}  // namespace

namespace {
void append(std::string_view text, bool fromInput) {
  std::string& buffer = chartOutput.buffer;
  size_t at = buffer.size();
  buffer.append(text);
  if (fromInput) showcontrols(buffer.data() + at, text.size());
  if (buffer.size() >= kChartBlock - 512) chartflush();
}
}  // namespace

void chartwrite(std::string_view text) { append(text, true); }
void chartlineend() { append("\n", false); }
void chartformfeed() { append("\f", false); }
void chartwritescript(std::string_view text) { append(text, false); }

void chartwriteraw(std::string_view text) {
  if (text.size() < 4096) {
    append(text, false);
    return;
  }
  chartflush();
  writeall(text);
}

void chartflush() {
  writeall(chartOutput.buffer);
  chartOutput.buffer.clear();
}

void chartfinish() {
  chartflush();
  if (chartOutput.writeError != 0)
    endrun(std::string("Can't Write Chart: ") + std::strerror(chartOutput.writeError) + "\r\n");
}

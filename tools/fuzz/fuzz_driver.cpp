// A driver file with any content through dawntab's reader and check, and
// every line it accepts through the computation and a chart line. The first
// input byte picks the settings (date order, clock, twilight); the rest is
// the file.

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "dawntab/chart/chartline.h"
#include "dawntab/input/driver.h"
#include "dawntab/input/driverchunks.h"
#include "dawntab/setup/settings.h"
#include "fuzz_chartfixture.h"
#include "fuzz_endrun.h"
#include "fuzz_support.h"
#include "solar/convert.h"
#include "solar/sunevents.h"

namespace {

// Every field at its full width: 24 + 3 + 8 + 4 * 8 + 4 * 5, and 10 blanks.
constexpr char kFormat[] = "C24 Z3 D8 W8 R8 S8 K8 L5 T5 B5 N5";
constexpr size_t kLineLength = 24 + 3 + 8 + 4 * 8 + 4 * 5 + 10;

// The chart lines of a driver file: pieces of at most 149 bytes, each ending
// after a line feed or at that limit, that begin with a printable byte other
// than '*'.
size_t chartlines(const uint8_t* data, size_t size) {
  size_t lines = 0;
  // A byte order mark at the very start is not part of the first line.
  size_t start = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
  for (size_t at = start; at < size;) {
    size_t end = std::min(size, at + kChartTextMax);
    const void* lf = std::memchr(data + at, '\n', end - at);
    if (lf) end = static_cast<size_t>(static_cast<const uint8_t*>(lf) - data) + 1;
    if (data[at] != '*' && data[at] >= 0x20 && data[at] <= 0x7E) ++lines;
    at = end;
  }
  return lines;
}

bool startswith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

void checkmessage(const std::string& message) {
  FUZZ_CHECK(startswith(message, "Can't Open Driver File: ") ||
             startswith(message, "City Not Found in CITIES.DAT: ") ||
             startswith(message, "Invalid Date in Driver: ") ||
             message == "Insufficient Memory.\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ScratchDir& dir = chartfixture();
  if (size == 0) return 0;
  uint8_t options = data[0];
  displaySettings = DisplaySettings{};
  displaySettings.dateMode = "MDYM"[options & 3];
  chartSettings.timeMode = (options & 4) ? '4' : '2';
  static constexpr int16_t kTwilight[4][2] = {{1, 5}, {2, 6}, {3, 7}, {1, 5}};
  chartSettings.twilightBegin = kTwilight[(options >> 3) & 3][0];
  chartSettings.twilightEnd = kTwilight[(options >> 3) & 3][1];
  chartSettings.formatLine = kFormat;

  std::string path = dir.write("TEST.DRV", data + 1, size - 1);
  try {
    readdriver(path.c_str());
    checkdriver();
    FUZZ_CHECK(driverlines() == chartlines(data + 1, size - 1));
  } catch (const RunEnded& ended) {
    checkmessage(ended.message);
    return 0;
  }
  // The second reading gives every line the check counted, in order.
  size_t read = 0;
  DriverRecord batch[7];
  while (size_t n = nextrecords(batch, std::size(batch))) {
    read += n;
    for (size_t i = 0; i < n; ++i) {
      const DriverRecord& record = batch[i];
      FUZZ_CHECK(record.cityIndex < chartCities.count);
      std::string_view line = chartline(record);
      FUZZ_CHECK(line.size() == kLineLength);
      const DateParts& date = lineValues.lineDate;
      FUZZ_CHECK(date.month >= 1 && date.month <= 12 && date.day >= 0 && date.day <= 31);
      for (int e = 0; e < kSunEventCount; ++e)
        FUZZ_CHECK(sunEvents[e] == kNoEvent || (sunEvents[e] >= 0 && sunEvents[e] <= 86399));
    }
  }
  FUZZ_CHECK(read == driverlines());
  return 0;
}

// The chart format line of DAWNTAB.CFG with any content, assembled into
// chart lines. dawntab reads its format once per run; this file includes the
// chart-line code so that the target can start each input with that state
// fresh. The first input bytes pick the settings; the rest is the line.

#include "dawntab/chart/chartline.cpp"

#include <string>

#include "fuzz_chartfixture.h"
#include "fuzz_endrun.h"
#include "fuzz_support.h"
#include "solar/convert.h"

namespace {

// A driver line: the city in columns 1-24, the date in 27-36, a zone code
// in 38-40 when given.
DriverRecord record(const char* city, const char* date, const char* zone, uint16_t index) {
  std::string text = std::string(city) + std::string(26 - std::strlen(city), ' ') + date;
  if (zone) text += std::string(" ") + zone;
  DriverRecord r{};
  std::memcpy(r.text, text.data(), text.size());
  r.cityIndex = index;
  return r;
}

bool startswith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  chartfixture();
  FuzzedDataProvider in(data, size);
  displaySettings = DisplaySettings{};
  chartSettings.timeMode = in.ConsumeBool() ? '4' : '2';
  static constexpr int16_t kTwilight[3][2] = {{1, 5}, {2, 6}, {3, 7}};
  int twilight = in.ConsumeIntegralInRange(0, 2);
  chartSettings.twilightBegin = kTwilight[twilight][0];
  chartSettings.twilightEnd = kTwilight[twilight][1];
  chartSettings.timeSeparator = in.ConsumeBool() ? ':' : in.ConsumeIntegral<char>();
  // The reader keeps at most 149 bytes of a line, its line end taken off.
  std::string format = in.ConsumeRemainingBytesAsString();
  if (format.size() > static_cast<size_t>(kChartTextMax)) format.resize(kChartTextMax);
  chartSettings.formatLine = format;
  chartLineState = ChartLineState{};

  // Oklahoma City in summer (daylight saving), Tromso at midsummer (no
  // sunset), McMurdo in June (no sunrise), the city whose zone is unknown.
  const DriverRecord records[] = {
      record("Oklahoma City OK", "06/21/1993", nullptr, 0),
      record("Tromso NO", "06/21/1993", nullptr, 3),
      record("McMurdo AQ", "06/21/1993", "NZT", 7),
      record("Nowhere XX", "12/31/2029", nullptr, 6),
  };
  size_t length = 0;
  for (size_t i = 0; i < std::size(records); ++i) {
    std::string_view line;
    try {
      line = chartline(records[i]);
    } catch (const RunEnded& ended) {
      // The format is read with the first line; only it can fail.
      FUZZ_CHECK(i == 0);
      FUZZ_CHECK(startswith(ended.message, "\r\nInvalid Format Character: ") ||
                 startswith(ended.message, "\r\nInvalid Length in Format: "));
      return 0;
    }
    if (i == 0) length = line.size();
    FUZZ_CHECK(line.size() == length && length == chartLineState.lineLength);
  }
  return 0;
}

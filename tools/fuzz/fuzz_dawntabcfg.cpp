// DAWNTAB.CFG with any content through its reader and checks. A file the
// checks accept leaves settings the chart can use (each text a line piece of
// at most 149 bytes without its line end); one they refuse ends the
// run with one of the reader's messages.

#include <set>
#include <string>

#include "dawntab/setup/settings.h"
#include "fuzz_endrun.h"
#include "fuzz_support.h"
#include "solar/convert.h"

namespace {

const std::set<std::string> kMessages = {
    "Missing File: DAWNTAB.CFG.\r\n",   "Invalid Date Type in CFG\r\n",
    "Invalid Time Format in CFG\r\n",   "Invalid Line Spacing in CFG\r\n",
    "Invalid Twilight Mode in CFG\r\n", "Invalid Page Length in CFG\r\n"};

bool withoutlineend(const std::string& text) {
  return text.empty() || (text.back() != '\r' && text.back() != '\n');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScratchDir dir;
  dir.write("DAWNTAB.CFG", data, size);
  chartSettings = ChartSettings{};
  displaySettings = DisplaySettings{};
  try {
    loadsettings(dir.path().c_str());
  } catch (const RunEnded& ended) {
    FUZZ_CHECK(kMessages.count(ended.message) == 1);
    return 0;
  }
  const ChartSettings& s = chartSettings;
  FUZZ_CHECK(s.pageLength >= 0 && s.pageLength <= 999);
  char mode = displaySettings.dateMode;
  FUZZ_CHECK(mode == 'M' || mode == 'D' || mode == 'Y');
  FUZZ_CHECK(s.timeMode == '2' || s.timeMode == '4');
  FUZZ_CHECK(s.newCitySpacing >= 1 && s.newCitySpacing <= 9);
  FUZZ_CHECK(s.sameCitySpacing >= 1 && s.sameCitySpacing <= 9);
  FUZZ_CHECK(s.twilightBegin >= 1 && s.twilightBegin <= 3 && s.twilightEnd == s.twilightBegin + 4);
  FUZZ_CHECK(s.formatLine.size() <= static_cast<size_t>(kChartTextMax) &&
             withoutlineend(s.formatLine));
  for (const std::string& heading : s.headings)
    FUZZ_CHECK(heading.size() <= static_cast<size_t>(kChartTextMax) && withoutlineend(heading));
  return 0;
}

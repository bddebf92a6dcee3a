// timetext writes its digits directly; it must give exactly what the
// library's sectohms and timeformat give, for every second of a day and past
// midnight, in both forms and with another separator.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dawntab/chart/timetext.h"
#include "dawntab/setup/settings.h"
#include "solar/calendar.h"

namespace {

// Builds the expected text from the library's own forms; a negative count, which stands for no
// time, gives eight blanks.
std::string reference(int32_t seconds, bool duration) {
  if (seconds < 0) return std::string(8, ' ');
  TimeParts parts = sectohms(seconds + 30);
  // A duration keeps form 2 even in mode '2', so it never gets AM or PM.
  bool twelveHour = !duration && chartSettings.timeMode == '2';
  // The added 30 s can carry past midnight: 86399 becomes 86429 s, hour 24, which must be hour 0
  // for the 12-hour form.
  if (twelveHour && parts.hours >= 24) parts.hours = static_cast<int8_t>(parts.hours - 24);
  std::string text(timeformat(parts, twelveHour ? 4 : 2), 8);
  if (text[0] == '0') text[0] = ' ';
  // Only the separator after the hours is replaced; index 5 stays as timeformat wrote it.
  text[2] = chartSettings.timeSeparator;
  return text;
}

TEST(TimeText, AgreesWithTheLibraryForms) {
  for (char timeMode : {'2', '4'}) {
    for (char separator : {':', '.'}) {
      chartSettings.timeMode = timeMode;
      chartSettings.timeSeparator = separator;
      // The range takes in -1 for the blanks and 86400 for hour 24.
      for (int32_t s = -1; s <= 86400; ++s) {
        for (bool duration : {false, true}) {
          TimeText got = timetext(s, duration);
          ASSERT_EQ(std::string(got.text, 8), reference(s, duration))
              << s << " s, mode " << timeMode << (duration ? ", duration" : ", time of day");
        }
      }
    }
  }
}

TEST(TimeText, KnownTexts) {
  // The settings are global, so this test sets both fields itself rather than inherit the last
  // loop values.
  chartSettings.timeSeparator = ':';
  chartSettings.timeMode = '2';
  EXPECT_EQ(std::string(timetext(43200 - 30, false).text, 8), "12:00 PM");  // noon
  EXPECT_EQ(std::string(timetext(1200, false).text, 8), "12:20 AM");
  EXPECT_EQ(std::string(timetext(86399, false).text, 8), "12:00 AM");
  EXPECT_EQ(std::string(timetext(-1, false).text, 8), "        ");
  // Still in mode '2': the duration keeps hour 24.
  EXPECT_EQ(std::string(timetext(86400, true).text, 5), "24:00");
  chartSettings.timeMode = '4';
  EXPECT_EQ(std::string(timetext(86399, false).text, 8), "24:00:29");
}

}  // namespace

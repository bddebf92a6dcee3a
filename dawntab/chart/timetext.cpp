#include "dawntab/chart/timetext.h"

#include <cstring>

#include "dawntab/setup/settings.h"

TimeText timetext(int32_t seconds, bool duration) {
  TimeText result;
  std::memset(result.text, ' ', sizeof result.text);
  if (seconds < 0) return result;
  // What sectohms and timeformat (layout 2, hh:mm:ss, or 4, hh:mm AM) give,
  // written directly.
  int32_t total = seconds + 30;
  int hours = total / 3600;
  int minutes = total / 60 % 60;
  int secs = total % 60;
  char* text = result.text;
  auto twodigits = [](char* at, int value) {
    at[0] = static_cast<char>('0' + value / 10 % 10);
    at[1] = static_cast<char>('0' + value % 10);
  };
  if (!duration && chartSettings.timeMode == '2') {
    // The last 30 s before midnight round to midnight, 12:00 AM, not noon.
    if (hours >= 24) hours -= 24;
    bool pm = hours >= 12;
    if (hours > 12) hours -= 12;
    if (hours == 0) hours = 12;
    twodigits(text, hours);
    twodigits(text + 3, minutes);
    text[5] = ' ';
    text[6] = pm ? 'P' : 'A';
    text[7] = 'M';
  } else {
    twodigits(text, hours);
    twodigits(text + 3, minutes);
    text[5] = ':';
    twodigits(text + 6, secs);
  }
  if (text[0] == '0') text[0] = ' ';
  text[2] = chartSettings.timeSeparator;
  return result;
}

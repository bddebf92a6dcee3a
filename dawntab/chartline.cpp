#include "dawntab/chartline.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dawntab/detailfields.h"
#include "dawntab/failure.h"
#include "dawntab/settings.h"
#include "solar/calendar.h"
#include "solar/sunevents.h"

namespace {

// The format characters: the blank and the eleven field letters, then the
// letters of the sun's details (detailfields.h).
constexpr char kFormatCharacters[] = " CZDRSWKLTBN" "MHGEUVAPI";
constexpr int kEventFieldCount = 11;
constexpr int kFieldCount = kEventFieldCount + kDetailFieldCount;
constexpr int kLengthMax = 24;  // the widest field, and the longest length asked
static_assert(kLengthMax == kDetailFieldMax);

enum Field { kCity, kZone, kDate, kRise, kDawn, kSet, kDusk, kDay, kTwilight, kLight, kNight };
constexpr char kFieldLetters[kFieldCount + 1] = "CZDRWSKLTBN" "MHGEUVAPI";

// One step of the format: `length` characters of a field, or one blank.
struct FormatStep {
  int field;  // -1 for a blank
  int length;
};

// Everything the chart lines share: the format read once, the fields of the
// line being built, and the line.
struct ChartLineState {
  bool formatRead = false;
  bool usesDetails = false;  // a detail letter is in the format
  std::vector<FormatStep> steps;
  size_t lineLength = 0;  // the sum of the steps' lengths
  // Each field is blank-padded to the longest length, so that a length
  // beyond the field's width prints blanks; only the width is rewritten.
  char fields[kFieldCount][kLengthMax];
  bool fieldsBlank = false;
  std::string line;
};
ChartLineState chartLineState;

[[noreturn]] void formaterror(const char* what, std::string_view rest) {
  endrun(std::string("\r\n") + what + messagetext(rest) + "\r\n");
}

// Walks the format line once; the steps are the same for every chart line.
void readformat() {
  const std::string& format = chartSettings.formatLine;
  size_t at = 0;
  while (at < format.size()) {
    char c = format[at];
    const char* letter = c != '\0' ? std::strchr(kFormatCharacters, c) : nullptr;
    if (letter == nullptr)
      formaterror("Invalid Format Character: ", std::string_view(format).substr(at));
    if (c == ' ') {
      chartLineState.steps.push_back({-1, 1});
      chartLineState.lineLength += 1;
      ++at;
      continue;
    }
    // The length: blanks skipped, an optional sign, digits.
    size_t p = at + 1;
    while (p < format.size() && format[p] == ' ') ++p;
    bool negative = false;
    if (p < format.size() && (format[p] == '-' || format[p] == '+')) negative = format[p++] == '-';
    long length = 0;
    while (p < format.size() && format[p] >= '0' && format[p] <= '9') {
      if (length <= kLengthMax) length = length * 10 + (format[p] - '0');
      ++p;
    }
    if (negative) length = -length;
    if (length < 1 || length > kLengthMax)
      formaterror("Invalid Length in Format: ", std::string_view(format).substr(at));
    int field = static_cast<int>(std::strchr(kFieldLetters, c) - kFieldLetters);
    chartLineState.steps.push_back({field, static_cast<int>(length)});
    if (field >= kEventFieldCount) chartLineState.usesDetails = true;
    chartLineState.lineLength += static_cast<size_t>(length);
    // Only the digits right after the letter belong to it.
    ++at;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9') ++at;
  }
  chartLineState.formatRead = true;
}

void setfield(Field field, const char* text, int width) {
  std::memcpy(chartLineState.fields[field], text, static_cast<size_t>(width));
}

void settime(Field field, int32_t seconds) { setfield(field, timetext(seconds, false).text, 8); }
void setduration(Field field, int32_t seconds) { setfield(field, timetext(seconds, true).text, 5); }

void fillfields(const DriverRecord& record) {
  if (!chartLineState.fieldsBlank) {
    std::memset(chartLineState.fields, ' ', sizeof chartLineState.fields);
    chartLineState.fieldsBlank = true;
  }
  setfield(kCity, record.text, 24);
  setfield(kZone, lineValues.lineZoneCode, 3);
  setfield(kDate, dateformat(lineValues.lineDate, 3), 8);

  const SunEvents& events = sunEvents;
  int32_t rise = events[kSunrise];
  int32_t set = events[kSunset];
  int32_t dawn = events[chartSettings.twilightBegin];
  int32_t dusk = events[chartSettings.twilightEnd];
  settime(kRise, rise);
  settime(kDawn, dawn);
  settime(kSet, set);
  settime(kDusk, dusk);

  int32_t day = 0;
  int32_t night = 0;
  setfield(kDay, "     ", 5);
  setfield(kNight, "     ", 5);
  if (rise >= 0 && set >= 0) {
    if (rise > set) set += 86400;
    day = set - rise;
    setduration(kDay, day);
  }
  if (dawn >= 0 && dusk >= 0) {
    night = dawn - dusk + (dusk > dawn ? 86400 : 0);
    setduration(kNight, night);
  }
  int32_t twilight = 86400 - day - night;
  setduration(kTwilight, twilight);
  setduration(kLight, day + twilight);
}

}  // namespace

TimeText timetext(int32_t seconds, bool duration) {
  TimeText result;
  std::memset(result.text, ' ', sizeof result.text);
  if (seconds < 0) return result;
  // What sectohms and timeformat (layout 2, hh:mm:ss, or 4, hh:mm AM) give,
  // written directly: this runs four times for every chart line.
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

std::string_view chartline(const DriverRecord& record) {
  lineevents(record);
  fillfields(record);
  if (!chartLineState.formatRead) readformat();
  if (chartLineState.usesDetails) filldetailfields(chartSettings.method, chartLineState.fields + kEventFieldCount);
  std::string& line = chartLineState.line;
  line.resize(chartLineState.lineLength);
  char* at = line.data();
  for (const FormatStep& step : chartLineState.steps) {
    if (step.field < 0)
      *at++ = ' ';
    else
      at = std::copy_n(chartLineState.fields[step.field], step.length, at);
  }
  return line;
}

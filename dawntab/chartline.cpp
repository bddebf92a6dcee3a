#include "dawntab/chartline.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "dawntab/failure.h"
#include "dawntab/settings.h"
#include "solar/calendar.h"
#include "solar/sunevents.h"

namespace {

// The format characters: the blank and the eleven field letters.
constexpr char kFormatCharacters[] = " CZDRSWKLTBN";
constexpr int kFieldCount = 11;
constexpr int kLengthMax = 24;  // the widest field, and the longest length asked

enum Field { kCity, kZone, kDate, kRise, kDawn, kSet, kDusk, kDay, kTwilight, kLight, kNight };
constexpr char kFieldLetters[kFieldCount + 1] = "CZDRWSKLTBN";

// One step of the format: `length` characters of a field, or one blank.
struct FormatStep {
  int field;  // -1 for a blank
  int length;
};

// Everything the chart lines share: the format read once, the fields of the
// line being built, and the line.
struct ChartLineState {
  bool formatRead = false;
  std::vector<FormatStep> steps;
  // Each field is blank-padded to the longest length, so that a length
  // beyond the field's width prints blanks.
  char fields[kFieldCount][kLengthMax];
  std::string line;
};
ChartLineState chartLineState;

[[noreturn]] void formaterror(const char* what, std::string_view rest) {
  endrun(std::string("\r\n") + what + std::string(rest) + "\r\n");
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
    // Only the digits right after the letter belong to it.
    ++at;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9') ++at;
  }
  chartLineState.formatRead = true;
}

void setfield(Field field, const char* text, int width) {
  char* slot = chartLineState.fields[field];
  std::memcpy(slot, text, static_cast<size_t>(width));
  std::memset(slot + width, ' ', static_cast<size_t>(kLengthMax - width));
}

void settime(Field field, int32_t seconds) { setfield(field, timetext(seconds, false).text, 8); }
void setduration(Field field, int32_t seconds) { setfield(field, timetext(seconds, true).text, 5); }

void fillfields(const DriverRecord& record) {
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
  TimeParts parts = sectohms(seconds + 30);
  bool twelveHour = !duration && chartSettings.timeMode == '2';
  // The last 30 s before midnight round to midnight, 12:00 AM, not noon.
  if (twelveHour && parts.hours >= 24) parts.hours = static_cast<int8_t>(parts.hours - 24);
  const char* text = timeformat(parts, twelveHour ? 4 : 2);
  std::memcpy(result.text, text, sizeof result.text);
  if (result.text[0] == '0') result.text[0] = ' ';
  result.text[2] = chartSettings.timeSeparator;
  return result;
}

std::string_view chartline(const DriverRecord& record) {
  lineevents(record);
  fillfields(record);
  if (!chartLineState.formatRead) readformat();
  std::string& line = chartLineState.line;
  line.clear();
  for (const FormatStep& step : chartLineState.steps) {
    if (step.field < 0)
      line.push_back(' ');
    else
      line.append(chartLineState.fields[step.field], static_cast<size_t>(step.length));
  }
  return line;
}

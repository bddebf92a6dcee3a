#include "dawntab/chart/chartline.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dawntab/chart/detailfields.h"
#include "dawntab/chart/moonfields.h"
#include "dawntab/chart/timetext.h"
#include "dawntab/failure.h"
#include "dawntab/setup/settings.h"
#include "dawntab/showntext.h"
#include "solar/calendar.h"
#include "solar/daylengths.h"
#include "solar/sunevents.h"

namespace {

// The format characters: the blank and the eleven field letters, then the
// letters of the sun's details (detailfields.h) and of the moon (moonfields.h).
constexpr char kFormatCharacters[] =
    " CZDRSWKLTBN"
    "MHGEUVAPI"
    "OQF";
constexpr int kEventFieldCount = 11;
constexpr int kFieldCount = kChartFieldCount;
static_assert(kFieldCount == kEventFieldCount + kDetailFieldCount + kMoonFieldCount);
constexpr int kLengthMax = 24;  // the widest field, and the longest length asked
static_assert(kLengthMax == kDetailFieldMax);

enum Field { kCity, kZone, kDate, kRise, kDawn, kSet, kDusk, kDay, kTwilight, kLight, kNight };
constexpr char kFieldLetters[kFieldCount + 1] =
    "CZDRWSKLTBN"
    "MHGEUVAPI"
    "OQF";
constexpr int kMoonFieldFirst = kEventFieldCount + kDetailFieldCount;
constexpr unsigned kDetailFields = ((1u << kMoonFieldFirst) - 1) & ~((1u << kEventFieldCount) - 1);
constexpr unsigned kMoonFields = ((1u << kFieldCount) - 1) & ~((1u << kMoonFieldFirst) - 1);

// One step of the format: `length` characters of a field, or one blank.
struct FormatStep {
  int field;  // -1 for a blank
  int length;
};

constexpr int kMinutesOfTexts = 24 * 60 + 1;  // up to the midnight that 30 s of rounding reach
// Making the texts of every minute costs about as much as writing the times
// of a few hundred lines digit by digit: a shorter chart does without them.
constexpr size_t kLinesForTexts = 1000;

// Everything the chart lines share, read-only once made: the format read
// once, the fields and events it needs, and the texts of every minute of a
// day in the configured forms.
struct ChartLineState {
  bool formatRead = false;
  std::string error;  // the message of a format error; empty when good
  std::vector<FormatStep> steps;
  size_t lineLength = 0;    // the sum of the steps' lengths
  unsigned usedFields = 0;  // bit per Field
  SunEventMask wanted = 0;
  // timetext of each whole minute, for the settings they were made with
  // ('\0': none made, timetext writes each time).
  char textsMode = '\0';
  char textsSeparator = '\0';
  char clock12[kMinutesOfTexts][8];  // hh:mm AM
  char clock24[kMinutesOfTexts][5];  // hh:mm, also the durations' form
  std::string line;                  // the line chartline returns
};
ChartLineState chartLineState;

std::string formaterror(const char* what, std::string_view rest) {
  return std::string("\r\n") + what + messagetext(rest) + "\r\n";
}

bool uses(unsigned fields, Field f) { return (fields >> f) & 1u; }

// The events a set of fields needs; durations need both events of a pair,
// the twilight and the light both pairs.
SunEventMask wantedevents(unsigned fields) {
  SunEventMask daylight = suneventbit(kSunrise) | suneventbit(kSunset);
  SunEventMask twilight =
      suneventbit(chartSettings.twilightBegin) | suneventbit(chartSettings.twilightEnd);
  SunEventMask wanted = 0;
  if (uses(fields, kRise)) wanted |= suneventbit(kSunrise);
  if (uses(fields, kSet)) wanted |= suneventbit(kSunset);
  if (uses(fields, kDawn)) wanted |= suneventbit(chartSettings.twilightBegin);
  if (uses(fields, kDusk)) wanted |= suneventbit(chartSettings.twilightEnd);
  if (uses(fields, kDay)) wanted |= daylight;
  if (uses(fields, kNight)) wanted |= twilight;
  if (uses(fields, kTwilight) || uses(fields, kLight)) wanted |= daylight | twilight;
  return wanted;
}

// Walks the format line once; the steps are the same for every chart line.
void readformat() {
  ChartLineState& state = chartLineState;
  const std::string& format = chartSettings.formatLine;
  state.formatRead = true;
  size_t at = 0;
  while (at < format.size()) {
    char c = format[at];
    const char* letter = c != '\0' ? std::strchr(kFormatCharacters, c) : nullptr;
    if (letter == nullptr) {
      state.error = formaterror("Invalid Format Character: ", std::string_view(format).substr(at));
      return;
    }
    if (c == ' ') {
      state.steps.push_back({-1, 1});
      state.lineLength += 1;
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
    if (length < 1 || length > kLengthMax) {
      state.error = formaterror("Invalid Length in Format: ", std::string_view(format).substr(at));
      return;
    }
    int field = static_cast<int>(std::strchr(kFieldLetters, c) - kFieldLetters);
    state.steps.push_back({field, static_cast<int>(length)});
    state.lineLength += static_cast<size_t>(length);
    state.usedFields |= 1u << field;
    // Only the digits right after the letter belong to it.
    ++at;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9') ++at;
  }
  state.wanted = wantedevents(state.usedFields);
}

// The minute texts for the settings in force.
void maketexts() {
  ChartLineState& state = chartLineState;
  if (state.textsMode == chartSettings.timeMode &&
      state.textsSeparator == chartSettings.timeSeparator)
    return;
  for (int minute = 0; minute < kMinutesOfTexts; ++minute) {
    std::memcpy(state.clock12[minute], timetext(minute * 60, false).text, 8);
    std::memcpy(state.clock24[minute], timetext(minute * 60, true).text, 5);
  }
  // The 12-hour texts only where they are the clock's form.
  state.textsMode = chartSettings.timeMode;
  state.textsSeparator = chartSettings.timeSeparator;
}

void prepare(size_t lines) {
  if (!chartLineState.formatRead) readformat();
  if (lines >= kLinesForTexts)
    maketexts();
  else
    chartLineState.textsMode = '\0';
}

void setfield(char* field, const char* text, int width) {
  std::memcpy(field, text, static_cast<size_t>(width));
}

// timetext from the minute texts: the same characters (checked against it
// for every second of the day by the tests), without working out the digits.
void settime(char* field, int32_t seconds) {
  const ChartLineState& state = chartLineState;
  int32_t total = seconds + 30;
  if (state.textsMode == '\0' || seconds < 0 || total / 60 >= kMinutesOfTexts) {
    setfield(field, timetext(seconds, false).text, 8);
    return;
  }
  int32_t minute = total / 60;
  if (state.textsMode == '2') {
    std::memcpy(field, state.clock12[minute], 8);
  } else {
    std::memcpy(field, state.clock24[minute], 5);
    int32_t secs = total % 60;
    field[5] = ':';
    field[6] = static_cast<char>('0' + secs / 10);
    field[7] = static_cast<char>('0' + secs % 10);
  }
}

void setduration(char* field, int32_t seconds) {
  int32_t total = seconds + 30;
  if (chartLineState.textsMode == '\0' || seconds < 0 || total / 60 >= kMinutesOfTexts) {
    setfield(field, timetext(seconds, true).text, 5);
    return;
  }
  std::memcpy(field, chartLineState.clock24[total / 60], 5);
}

}  // namespace

const std::string& chartformaterror(size_t lines) {
  prepare(lines);
  return chartLineState.error;
}

size_t chartlinelength() { return chartLineState.lineLength; }

ChartLineMaker::ChartLineMaker() {
  // Each field is blank-padded to the longest length, so that a length
  // beyond the field's width prints blanks; only the width is rewritten.
  std::memset(fields_, ' ', sizeof fields_);
}

bool ChartLineMaker::fillname(const char* name) {
  const unsigned used = chartLineState.usedFields;
  if (uses(used, kCity)) setfield(fields_[kCity], name, 24);
  computation_.wanted = chartLineState.wanted;
  return (used & ~(1u << kCity)) != 0;  // names alone need no computation
}

void ChartLineMaker::fillfields() {
  const unsigned used = chartLineState.usedFields;
  auto want = [used](Field f) { return uses(used, f); };
  const LineValues& values = computation_.values;
  if (want(kZone)) setfield(fields_[kZone], values.lineZoneCode, 3);
  if (want(kDate)) {
    char date[16];
    setfield(fields_[kDate], dateformatinto(date, values.lineDate, 3), 8);
  }

  const SunEvents& events = computation_.events();
  int32_t rise = events[kSunrise];
  int32_t set = events[kSunset];
  int32_t dawn = events[chartSettings.twilightBegin];
  int32_t dusk = events[chartSettings.twilightEnd];
  if (want(kRise)) settime(fields_[kRise], rise);
  if (want(kDawn)) settime(fields_[kDawn], dawn);
  if (want(kSet)) settime(fields_[kSet], set);
  if (want(kDusk)) settime(fields_[kDusk], dusk);

  setfield(fields_[kDay], "     ", 5);
  setfield(fields_[kNight], "     ", 5);
  DayLengths lengths = daylengths(rise, set, dawn, dusk);
  if (lengths.hasLight && want(kDay)) setduration(fields_[kDay], lengths.light);
  if (lengths.hasDark && want(kNight)) setduration(fields_[kNight], lengths.dark);
  const int32_t twilight = lengths.twilight();
  if (want(kTwilight)) setduration(fields_[kTwilight], twilight);
  if (want(kLight)) setduration(fields_[kLight], lengths.light + twilight);
  if (used & kDetailFields)
    filldetailfields(chartSettings.method, values, fields_ + kEventFieldCount);
  if (used & kMoonFields)
    fillmoonfields(linemoon(moonSky_, values.lineDate, values.lineLatitude, values.lineLongitude,
                            values.lineZoneMinutes, chartSettings.horizonDip),
                   fields_ + kMoonFieldFirst);
}

void ChartLineMaker::make(const DriverRecord& record, char* out) {
  if (fillname(record.text)) {
    lineevents(record, computation_);
    fillfields();
  }
  layout(out);
}

void ChartLineMaker::make(const GivenLine& line, char* out) {
  if (fillname(givenlinename(line))) {
    lineevents(line, computation_);
    fillfields();
  }
  layout(out);
}

void ChartLineMaker::layout(char* out) const {
  for (const FormatStep& step : chartLineState.steps) {
    if (step.field < 0)
      *out++ = ' ';
    else
      out = std::copy_n(fields_[step.field], step.length, out);
  }
}

std::string_view chartline(const DriverRecord& record) {
  static ChartLineMaker maker;
  lineevents(record);  // the interface's own lineValues and sunEvents
  prepare(1);
  if (!chartLineState.error.empty()) endrun(chartLineState.error);
  std::string& line = chartLineState.line;
  line.resize(chartLineState.lineLength);
  maker.make(record, line.data());
  return line;
}

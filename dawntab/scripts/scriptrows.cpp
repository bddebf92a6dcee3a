/*
 * Turns computed chart lines into rows, and rows into the named texts that the CSV and JSON
 * writers print. writescript makes a writer, runs each given line or driver record through
 * lineevents, gathers the result in a ScriptRow and passes it on between the writer's begin() and
 * end(). ScriptValues::fill has a ValueBuilder append the values to one buffer, and sets the views
 * into it last. scriptAngles and scriptColumns are shared by all rows and decide which columns
 * exist, so both must be set before begin(), where the CSV header is written from an empty row.
 */
#include "dawntab/scripts/scriptrows.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dawntab/chart/chartout.h"
#include "dawntab/input/driver.h"
#include "dawntab/input/givenline.h"
#include "dawntab/scripts/fixeddecimals.h"
#include "dawntab/scripts/scripttext.h"
#include "dawntab/setup/databases.h"
#include "dawntab/setup/settings.h"
#include "solar/citydb.h"
#include "solar/yearpicture.h"

namespace {

// The zone of a row for the outputs: the tz database's abbreviation of the
// place rules its clock came from ("CEST", or "+03" where the database has
// no letters), else the chart's code.
std::string zonetext(const LineValues& values) {
  if (values.linePlaceRules >= 0) {
    std::string abbreviation = chartPlaceZones.abbreviation(values.linePlaceRules, values.lineDate);
    // Rows after rows have the same letters: their text once.
    thread_local std::string lastAbbreviation, lastText;
    if (abbreviation != lastAbbreviation) {
      lastText = scripttext(abbreviation);
      lastAbbreviation = abbreviation;
    }
    // Place rules without an abbreviation for the date fall back to the numeric offset, not to the
    // chart's code.
    if (!abbreviation.empty()) return lastText;
    return numericzone(values.lineZoneMinutes);
  }
  // The code is taken as three characters by count, so it needs no terminator; padding blanks then
  // go, "ET " becoming "ET".
  std::string code(values.lineZoneCode, 3);
  while (!code.empty() && code.back() == ' ') code.pop_back();
  return scripttext(code);
}

// --angle's altitudes, with the names of their two values.
struct ScriptAngles {
  std::vector<AngleRequest> angles;
  std::vector<std::string> names;  // morning and evening of each, in order
};
// The values' `name` pointers point into these strings, so a change of the angles ends the use of
// values filled earlier.
ScriptAngles scriptAngles;

}  // namespace

// dayclock first places the time around the transit, as seconds from the row's local midnight; the
// offset is then taken off to reach UT. With the date 1970-01-02, a clock of 21600 and a zone of
// +60 minutes: 86400 + 21600 - 3600 = 104400, which is 05:00 UT that day.
std::optional<int64_t> rowinstant(const ScriptRow& row, int32_t seconds) {
  std::optional<int64_t> clock = dayclock(seconds, row.transit);
  if (!clock) return std::nullopt;
  return daysfromcivil(row.date) * 86400 + *clock - int64_t{row.zoneMinutes} * 60;
}

std::string isolocaltime(const ScriptRow& row, int32_t seconds) {
  std::optional<int64_t> instant = rowinstant(row, seconds);
  if (!instant) return "";
  return isolocalinstant(*instant, row.zoneMinutes).value_or("");
}

double latitudedegrees(const ScriptRow& row) { return row.latitude / 60.0; }
// The sign turns here because the row counts west as positive: -510 minutes give 8.5. The negation
// is done on an integer, so longitude 0 gives 0.0 and not -0.0.
double longitudedegrees(const ScriptRow& row) { return -row.longitude / 60.0; }

ScriptColumns scriptColumns;

namespace {

// Builds the values of one row into ScriptValues' buffer.
class ValueBuilder {
 public:
  // Keeps references only, so a builder must not outlive the fill that made it. rowMidnight_ is
  // the UT instant of the row's local midnight, worked out once for all the times of the row.
  ValueBuilder(const ScriptRow& row, std::string& text, std::vector<size_t>& starts,
               std::vector<ScriptValue>& values, char separator)
      : row_(row),
        text_(text),
        starts_(starts),
        values_(values),
        separator_(separator),
        rowMidnight_(daysfromcivil(row.date) * 86400 - int64_t{row.zoneMinutes} * 60) {}

  size_t written() const { return count_; }
  // A name from the files or the command line.
  void name(const char* name, std::string_view value) {
    begin(name, false);
    // begin() marks each value plain; a name may hold commas, quotes or backslashes, so the
    // writers must look at it.
    values_[count_ - 1].plain = false;
    text_ += value;
  }
  // The value stays marked plain, and the writers then neither quote nor escape it: pass only
  // fixed words of the program.
  void key(const char* name, std::string_view value) {
    begin(name, false);
    text_ += value;
  }
  void date(const char* name) {
    begin(name, false);
    char digits[] = "0000-00-00";
    const CivilDate& d = row_.date;
    // put() has four places for the year and handles no sign, so other years take the general way.
    if (d.year < 0 || d.year > 9999) {
      text_ += isodate(d);
      return;
    }
    put(digits, 0, d.year, 4);
    put(digits, 5, d.month, 2);
    put(digits, 8, d.day, 2);
    text_.append(digits, sizeof digits - 1);
  }
  void offset(const char* name) {
    begin(name, false);
    const int minutes = row_.zoneMinutes;
    const int magnitude = std::abs(minutes);
    // Two digits hold at most 99 hours. Below that the magnitude is split without its sign: -210
    // gives 210 / 60 = 3 and 210 % 60 = 30, so "-03:30".
    if (magnitude >= 100 * 60) {
      text_ += isooffset(minutes);
      return;
    }
    char digits[] = "+00:00";
    digits[0] = minutes < 0 ? '-' : '+';
    put(digits, 1, magnitude / 60, 2);
    put(digits, 4, magnitude % 60, 2);
    text_.append(digits, sizeof digits - 1);
  }
  void number(const char* name, double value, int decimals) {
    begin(name, true);
    appendfixed(text_, value, decimals);
  }
  // One decimal, empty where there is no value.
  void tenths(const char* name, const std::optional<double>& value) {
    begin(name, true);
    if (value) appendfixed(text_, *value, 1);
  }
  void whole(const char* name, std::optional<int64_t> value) {
    begin(name, true);
    if (!value) return;
    // Room enough for the longest value, 19 digits and a sign.
    char digits[24];
    char* end = digits + sizeof digits;
    char* at = end;
    const bool negative = *value < 0;
    // Negated as unsigned, since the lowest int64_t has no positive counterpart.
    auto magnitude = negative ? 0 - static_cast<uint64_t>(*value) : static_cast<uint64_t>(*value);
    do {
      *--at = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (negative) *--at = '-';
    text_.append(at, static_cast<size_t>(end - at));
  }
  // A time of the row's day as the sun's computation writes it (rowinstant).
  void suntime(const char* name, int32_t seconds) {
    // The value is begun even when the event does not occur: its text stays empty, but the column
    // keeps its place.
    begin(name, false);
    std::optional<int64_t> clock = dayclock(seconds, row_.transit);
    if (clock) appendisolocalinstant(text_, rowMidnight_ + *clock, row_.zoneMinutes);
  }
  // A time of the moon's day: 00:00 to 24:00 of the row's clock.
  void moontime(const char* name, const std::optional<int32_t>& seconds) {
    // Unlike a sun time, this one counts straight from the row's midnight without dayclock, so
    // 86400 is midnight of the next date.
    begin(name, false);
    if (row_.moon && seconds)
      appendisolocalinstant(text_, rowMidnight_ + *seconds, row_.zoneMinutes);
  }

 private:
  void begin(const char* name, bool number) {
    // The separator goes in before the start is noted, so it belongs to no value's text.
    if (separator_ != 0 && count_ != 0) text_ += separator_;
    // The views come when all is written: the buffer may move till then.
    // Every row has the same values in the same order: the ones of the row
    // before are overwritten in place.
    if (count_ < values_.size()) {
      // Every field is set anew, `plain` too, which name() may have cleared in the row before.
      values_[count_] = {name, std::string_view(), number, true};
      starts_[count_] = text_.size();
    } else {
      values_.push_back({name, std::string_view(), number, true});
      starts_.push_back(text_.size());
    }
    ++count_;
  }
  // Fills `count` places from the right with leading zeros: 7 in two places gives "07". The value
  // must not be negative, and digits beyond `count` are lost.
  static void put(char* digits, size_t at, int value, int count) {
    for (int i = count - 1; i >= 0; --i, value /= 10)
      digits[at + static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
  }
  const ScriptRow& row_;
  std::string& text_;
  std::vector<size_t>& starts_;
  std::vector<ScriptValue>& values_;
  const char separator_;
  const int64_t rowMidnight_;
  size_t count_ = 0;  // the values written so far
};

}  // namespace

// The views returned hold until the next fill or any change to text(): appending to the buffer may
// move it.
const std::vector<ScriptValue>& ScriptValues::fill(const ScriptRow& row, char separator) {
  text_.clear();
  ValueBuilder v(row, text_, starts_, values_, separator);
  const SunEvents& e = row.events;
  const SunDetails& d = row.details;
  // The order of these calls is the order of the CSV columns and JSON keys. The JSON writer knows
  // "city" and "zone" by name, to write them as empty strings where other empty values become
  // null.
  v.name("city", row.city);
  v.date("date");
  v.number("latitude", latitudedegrees(row), 4);
  v.number("longitude", longitudedegrees(row), 4);
  v.offset("utc_offset");
  v.name("zone", row.zone);
  v.suntime("astronomical_dawn", e[kAstronomicalDawn]);
  v.suntime("nautical_dawn", e[kNauticalDawn]);
  v.suntime("civil_dawn", e[kCivilDawn]);
  v.suntime("sunrise", e[kSunrise]);
  v.suntime("solar_noon", d.noon);
  v.suntime("sunset", e[kSunset]);
  v.suntime("civil_dusk", e[kCivilDusk]);
  v.suntime("nautical_dusk", e[kNauticalDusk]);
  v.suntime("astronomical_dusk", e[kAstronomicalDusk]);
  v.number("noon_altitude", d.noonAltitude, 1);
  v.suntime("blue_morning_start", d.blueMorning.start);
  v.suntime("blue_morning_end", d.blueMorning.end);
  v.suntime("golden_morning_start", d.goldenMorning.start);
  v.suntime("golden_morning_end", d.goldenMorning.end);
  v.suntime("golden_evening_start", d.goldenEvening.start);
  v.suntime("golden_evening_end", d.goldenEvening.end);
  v.suntime("blue_evening_start", d.blueEvening.start);
  v.suntime("blue_evening_end", d.blueEvening.end);
  v.tenths("sunrise_azimuth", d.sunriseAzimuth);
  v.tenths("sunset_azimuth", d.sunsetAzimuth);
  // A negative day length stands for no value and leaves the cell empty.
  v.whole("day_length", d.dayLength >= 0 ? std::optional<int64_t>(d.dayLength) : std::nullopt);
  v.whole("day_length_change",
          d.dayLengthChange ? std::optional<int64_t>(*d.dayLengthChange) : std::nullopt);
  for (size_t i = 0; i < scriptAngles.angles.size(); ++i) {
    // The empty row of the CSV header has no angles; default ones keep the column names coming.
    const AngleEvents a = i < row.angles.size() ? row.angles[i] : AngleEvents{};
    v.suntime(scriptAngles.names[2 * i].c_str(), a.morning);
    v.suntime(scriptAngles.names[2 * i + 1].c_str(), a.evening);
  }
  if (scriptColumns.moon) {
    const LineMoon moon = row.moon.value_or(LineMoon{});
    v.moontime("moonrise", moon.rise);
    v.moontime("moonset", moon.set);
    v.moontime("moon_transit", moon.transit);
    // Tested on row.moon, since the default LineMoon's percentage and phase would otherwise be
    // printed as real ones.
    v.tenths("moon_illumination", row.moon ? std::optional<double>(moon.litPercent) : std::nullopt);
    v.key("moon_phase", row.moon ? moonphasekey(moon.phase) : "");
  }
  // Drops what an earlier fill with more columns left behind.
  values_.resize(v.written());
  starts_.resize(v.written());
  // The texts' views, now that the buffer holds them all.
  const size_t gap = separator != 0 ? 1 : 0;
  for (size_t i = 0; i < values_.size(); ++i) {
    // A text ends where the next begins, less the separator. For "Oslo,2024-06-21" the starts are
    // 0 and 5, so the city ends at 5 - 1 = 4; the last value ends with the buffer.
    const size_t end = i + 1 < starts_.size() ? starts_[i + 1] - gap : text_.size();
    values_[i].text = std::string_view(text_.data() + starts_[i], end - starts_[i]);
  }
  return values_;
}

// Replaces the earlier angles. Angle i owns names 2i and 2i + 1, the pairing fill relies on; a
// text of "6" gives angle_6_morning and angle_6_evening.
void setscriptangles(const std::vector<AngleRequest>& angles) {
  scriptAngles.angles = angles;
  scriptAngles.names.clear();
  for (const AngleRequest& a : angles) {
    scriptAngles.names.push_back("angle_" + a.text + "_morning");
    scriptAngles.names.push_back("angle_" + a.text + "_evening");
  }
}

const std::vector<AngleRequest>& scriptangles() { return scriptAngles.angles; }

void writescript(OutputForm form, SunMethod method, bool moon) {
  // Set before begin(), whose CSV header already needs to know whether the moon's columns exist.
  scriptColumns.moon = moon;
  MoonSky moonSky;
  std::unique_ptr<RowWriter> writer = form == OutputForm::kCsv    ? makecsvwriter()
                                      : form == OutputForm::kJson ? makejsonwriter()
                                                                  : makeicswriter();
  writer->begin();
  LineComputation computation;
  std::string cityName;
  // One row from the line's computation, named `cityName`.
  auto writerow = [&] {
    // Reads `computation` and `cityName` by reference, so both loops must bring the two up to date
    // before each call.
    const LineValues& values = computation.values;
    ScriptRow row;
    row.city = cityName;
    row.date = civilof(values.lineDate);
    row.latitude = values.lineLatitude;
    row.longitude = values.lineLongitude;
    row.zoneMinutes = values.lineZoneMinutes;
    row.zone = zonetext(values);
    row.events = computation.events();
    // The line's own classic computation is the details' start when it is
    // of every event by the same method.
    const bool lineIsToday = method == SunMethod::kClassic && method == chartSettings.method &&
                             computation.wanted == kAllSunEvents;
    row.details = sundetails(method, values.lineDate, row.latitude, row.longitude, row.zoneMinutes,
                             chartSettings.horizonDip, lineIsToday ? &computation.sun : nullptr);
    if (!scriptAngles.angles.empty()) {
      std::vector<double> degrees;
      // Kept in the order of the requests, as fill and the calendar writer match row.angles[i] to
      // request i.
      for (const AngleRequest& a : scriptAngles.angles) degrees.push_back(a.degrees);
      row.angles = sunangleevents(method, values.lineDate, row.latitude, row.longitude,
                                  row.zoneMinutes, degrees);
    }
    DaySky sky;
    sky.zoneMinutes = row.zoneMinutes;
    sky.noon = row.details.noon;
    // Needs the noon from the details, and must be set before the row is written: each sun time is
    // placed on its date by it.
    row.transit = transitclock(sky, row.longitude);
    if (moon)
      row.moon = linemoon(moonSky, values.lineDate, row.latitude, row.longitude, row.zoneMinutes,
                          chartSettings.horizonDip);
    writer->row(row);
  };
  if (givenlinesused()) {
    GivenLine line;
    int64_t lastPlace = -1;
    while (nextgivenlines(&line, 1) == 1) {
      lineevents(line, computation);
      // The name is made again only when the place changes; the -1 at the start makes the first
      // line read its own.
      if (int64_t{line.place} != lastPlace)
        cityName = scriptfield(givenlinename(line), kCityNameWidth);
      lastPlace = line.place;
      writerow();
    }
  } else {
    DriverRecord record;
    int lastCity = -1;
    while (nextrecords(&record, 1) == 1) {
      lineevents(record, computation);
      // A name of five blanks continues the city before, as in the chart:
      // the record's city is that city already. A city's rows mostly come
      // one after the other.
      if (int{record.cityIndex} != lastCity)
        cityName = scriptfield(chartCities.readname(record.cityIndex), kCityNameWidth);
      lastCity = record.cityIndex;
      writerow();
    }
  }
  // end() may still write, as the calendar's closing line does, so it comes before chartfinish.
  writer->end();
  chartfinish();
}

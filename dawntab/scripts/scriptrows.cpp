#include "dawntab/scripts/scriptrows.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "dawntab/chart/chartout.h"
#include "dawntab/input/driver.h"
#include "dawntab/input/givenplaces.h"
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
    if (!abbreviation.empty()) return scripttext(abbreviation);
    return numericzone(values.lineZoneMinutes);
  }
  std::string code(values.lineZoneCode, 3);
  while (!code.empty() && code.back() == ' ') code.pop_back();
  return scripttext(code);
}

// At most `decimals` decimals, trailing zeros dropped but one kept: 39.7333,
// 18.95, 60.0 (the shortest form a JSON reader writes back).
std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string s = text;
  if (s.rfind("-0.", 0) == 0 && s.find_first_not_of("-0.") == std::string::npos)
    s.erase(0, 1);  // no "-0.0"
  while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  return s;
}

std::string angle(const std::optional<double>& degrees) {
  return degrees ? fixed(*degrees, 1) : "";
}

// --angle's altitudes, with the names of their two values.
struct ScriptAngles {
  std::vector<AngleRequest> angles;
  std::vector<std::string> names;  // morning and evening of each, in order
};
ScriptAngles scriptAngles;

}  // namespace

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
double longitudedegrees(const ScriptRow& row) { return -row.longitude / 60.0; }

std::vector<ScriptValue> scriptvalues(const ScriptRow& row) {
  const SunEvents& e = row.events;
  const SunDetails& d = row.details;
  auto time = [&](int32_t seconds) { return isolocaltime(row, seconds); };
  std::vector<ScriptValue> values = {
      {"city", row.city, false},
      {"date", isodate(row.date), false},
      {"latitude", fixed(latitudedegrees(row), 4), true},
      {"longitude", fixed(longitudedegrees(row), 4), true},
      {"utc_offset", isooffset(row.zoneMinutes), false},
      {"zone", row.zone, false},
      {"astronomical_dawn", time(e[kAstronomicalDawn]), false},
      {"nautical_dawn", time(e[kNauticalDawn]), false},
      {"civil_dawn", time(e[kCivilDawn]), false},
      {"sunrise", time(e[kSunrise]), false},
      {"solar_noon", time(d.noon), false},
      {"sunset", time(e[kSunset]), false},
      {"civil_dusk", time(e[kCivilDusk]), false},
      {"nautical_dusk", time(e[kNauticalDusk]), false},
      {"astronomical_dusk", time(e[kAstronomicalDusk]), false},
      {"noon_altitude", fixed(d.noonAltitude, 1), true},
      {"blue_morning_start", time(d.blueMorning.start), false},
      {"blue_morning_end", time(d.blueMorning.end), false},
      {"golden_morning_start", time(d.goldenMorning.start), false},
      {"golden_morning_end", time(d.goldenMorning.end), false},
      {"golden_evening_start", time(d.goldenEvening.start), false},
      {"golden_evening_end", time(d.goldenEvening.end), false},
      {"blue_evening_start", time(d.blueEvening.start), false},
      {"blue_evening_end", time(d.blueEvening.end), false},
      {"sunrise_azimuth", angle(d.sunriseAzimuth), true},
      {"sunset_azimuth", angle(d.sunsetAzimuth), true},
      {"day_length", d.dayLength >= 0 ? std::to_string(d.dayLength) : "", true},
      {"day_length_change", d.dayLengthChange ? std::to_string(*d.dayLengthChange) : "", true},
  };
  for (size_t i = 0; i < scriptAngles.angles.size(); ++i) {
    const AngleEvents a = i < row.angles.size() ? row.angles[i] : AngleEvents{};
    values.push_back({scriptAngles.names[2 * i].c_str(), time(a.morning), false});
    values.push_back({scriptAngles.names[2 * i + 1].c_str(), time(a.evening), false});
  }
  return values;
}

void setscriptangles(const std::vector<AngleRequest>& angles) {
  scriptAngles.angles = angles;
  scriptAngles.names.clear();
  for (const AngleRequest& a : angles) {
    scriptAngles.names.push_back("angle_" + a.text + "_morning");
    scriptAngles.names.push_back("angle_" + a.text + "_evening");
  }
}

const std::vector<AngleRequest>& scriptangles() { return scriptAngles.angles; }

void writescript(OutputForm form, SunMethod method) {
  std::unique_ptr<RowWriter> writer = form == OutputForm::kCsv    ? makecsvwriter()
                                      : form == OutputForm::kJson ? makejsonwriter()
                                                                  : makeicswriter();
  writer->begin();
  LineComputation computation;
  DriverRecord record;
  while (nextrecords(&record, 1) == 1) {
    lineevents(record, computation);
    const LineValues& values = computation.values;
    ScriptRow row;
    // A name of five blanks continues the city before, as in the chart: the
    // record's city is that city already.
    row.city = isgivenplace(record.cityIndex)
                   ? scriptfield(record.text, kCityNameWidth)
                   : scriptfield(chartCities.readname(record.cityIndex), kCityNameWidth);
    row.date = civilof(values.lineDate);
    row.latitude = values.lineLatitude;
    row.longitude = values.lineLongitude;
    row.zoneMinutes = values.lineZoneMinutes;
    row.zone = zonetext(values);
    row.events = computation.events();
    row.details = sundetails(method, values.lineDate, row.latitude, row.longitude, row.zoneMinutes,
                             chartSettings.horizonDip);
    if (!scriptAngles.angles.empty()) {
      std::vector<double> degrees;
      for (const AngleRequest& a : scriptAngles.angles) degrees.push_back(a.degrees);
      row.angles = sunangleevents(method, values.lineDate, row.latitude, row.longitude,
                                  row.zoneMinutes, degrees);
    }
    DaySky sky;
    sky.zoneMinutes = row.zoneMinutes;
    sky.noon = row.details.noon;
    row.transit = transitclock(sky, row.longitude);
    writer->row(row);
  }
  writer->end();
  chartfinish();
}

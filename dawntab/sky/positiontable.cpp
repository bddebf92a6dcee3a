#include "dawntab/sky/positiontable.h"

#include <climits>
#include <cmath>
#include <string>

#include "dawntab/chart/chartout.h"
#include "dawntab/cli/argumenterror.h"
#include "dawntab/input/givenplaces.h"
#include "dawntab/isodate.h"
#include "dawntab/scripts/scriptrows.h"
#include "solar/calendar.h"
#include "solar/nextevent.h"
#include "solar/position.h"

namespace {

// The local clock of the instants as they come: the offset of the local
// date (in force at its noon, as in every output), found again only when an
// instant leaves that date, and the texts of the date and the offset. Around
// a change of the clock an instant may lie past the end of the date whose
// offset it takes: it is then written as the next day by that offset, which
// names the same instant.
class LocalDay {
 public:
  explicit LocalDay(PlaceDays& days) : days_(days) {}
  // Seconds into the local day of `instant`; datetext and offsettext are then its.
  int32_t at(int64_t instant) {
    if (instant < start_ || instant >= end_) {
      DateParts date = localdateof(days_.source(), instant);
      zone_ = days_.day(date).zoneMinutes;
      start_ = unixmidnight(date) - zone_ * 60;
      end_ = start_ + 86400;
      offsetText_ = isooffset(zone_);
    }
    const int64_t local = instant + zone_ * 60;
    const int64_t day = floordays(local);
    if (day != textDay_) {
      textDay_ = day;
      dateText_ = isodate(civilfromdays(day)) + "T";
    }
    return secondsintoday(local);
  }
  const std::string& datetext() const { return dateText_; }
  const std::string& offsettext() const { return offsetText_; }

 private:
  PlaceDays& days_;
  int64_t start_ = 1, end_ = 0;
  int zone_ = 0;
  int64_t textDay_ = INT64_MIN;
  std::string dateText_, offsetText_;
};

// `value` with `decimals` decimals (rounded half away from zero), no "-0".
void appendfixed(std::string& out, double value, int decimals) {
  static const double kScale[] = {1, 10, 100, 1000};
  const double scaled = std::round(std::fabs(value) * kScale[decimals]);
  auto whole = static_cast<int64_t>(scaled);
  if (value < 0 && whole != 0) out += '-';
  char digits[24];
  int n = 0;
  for (int i = 0; i < decimals; ++i) {
    digits[n++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  }
  if (decimals > 0) digits[n++] = '.';
  do {
    digits[n++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole > 0);
  while (n > 0) out += digits[--n];
}

void appendpadded(std::string& out, double value, int decimals, size_t width) {
  std::string number;
  appendfixed(number, value, decimals);
  if (number.size() < width) out.append(width - number.size(), ' ');
  out += number;
}

void appendclock(std::string& out, int32_t seconds) {
  const int parts[3] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
  for (int i = 0; i < 3; ++i) {
    if (i) out += ':';
    out += static_cast<char>('0' + parts[i] / 10);
    out += static_cast<char>('0' + parts[i] % 10);
  }
}

}  // namespace

int writepositions(const CommandLine& line, PlaceDays& days, int64_t now) {
  const SunRequest& sun = line.sun;
  const GivenPlace& place = line.places.front();
  const double latitude = place.fromDatabase ? days.latitude() / 60.0 : place.latitudeDegrees;
  const double longitude = place.fromDatabase ? -days.longitude() / 60.0 : place.longitudeDegrees;
  const int64_t step = sun.stepSeconds.value_or(kDefaultPositionStep);
  const int64_t from =
      sun.fromGiven ? days.instantof(LocalClock{line.from, sun.fromSeconds.value_or(0)}) : now;
  const int64_t to =
      sun.toGiven ? days.instantof(LocalClock{line.to, sun.toSeconds.value_or(0)}) : from;
  if (to < from) argumenterror("--to: the last instant is before the first (--from)");
  if ((to - from) / step + 1 > kPositionRowLimit)
    argumenterror("--step: more than " + std::to_string(kPositionRowLimit) +
                  " rows from --from to --to");

  const bool csv = line.form == OutputForm::kCsv, json = line.form == OutputForm::kJson;
  std::string out;
  if (csv) out = "city,time,altitude,azimuth,direction,shadow\r\n";
  if (!csv && !json) out = "Local time                 Altitude  Azimuth  Point    Shadow\n";
  const std::string name = givenplacename(place);
  const std::string cityCsv = csvfield(name) + ",";
  const std::string cityJson = "{\"city\":" + jsonfield(name) + ",\"time\":\"";
  LocalDay clock(days);
  for (int64_t t = from; t <= to; t += step) {
    const int32_t seconds = clock.at(t);
    const SunInSky at = suninsky(latitude, longitude, static_cast<double>(t));
    const double shadow = shadowlength(at.altitude);
    if (csv) {
      out += cityCsv;
    } else if (json) {
      out += cityJson;
    }
    out += clock.datetext();
    appendclock(out, seconds);
    out += clock.offsettext();
    if (csv || json) {
      out += json ? "\",\"altitude\":" : ",";
      appendfixed(out, at.altitude, 3);
      out += json ? ",\"azimuth\":" : ",";
      appendfixed(out, at.azimuth, 3);
      out += json ? ",\"direction\":\"" : ",";
      out += compasspoint(at.azimuth);
      out += json ? "\",\"shadow\":" : ",";
      if (shadow >= 0)
        appendfixed(out, shadow, 2);
      else if (json)
        out += "null";
      out += json ? "}\n" : "\r\n";
    } else {
      appendpadded(out, at.altitude, 2, 11);
      appendpadded(out, at.azimuth, 2, 9);
      out += "  ";
      const std::string point = compasspoint(at.azimuth);
      out += point;
      if (shadow >= 0) {
        out.append(3 - point.size(), ' ');
        appendpadded(out, shadow, 2, 12);
      }
      out += '\n';
    }
    if (out.size() > 60000) {
      chartwritescript(out);
      out.clear();
    }
    if (to - t < step) break;  // no step past the end (and no overflow)
  }
  chartwritescript(out);
  chartfinish();
  return 0;
}

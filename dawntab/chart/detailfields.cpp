/*
 * Turns the sun's details for one chart line into nine fixed-width text fields. filldetailfields
 * blanks them, has sundetails compute from the line's date, place and zone, then lets the small
 * writers copy each text in without a terminating NUL. ChartLineMaker lays the line out from these
 * rows afterwards.
 */
#include "dawntab/chart/detailfields.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dawntab/chart/timetext.h"
#include "dawntab/input/driver.h"
#include "dawntab/setup/settings.h"
#include "solar/sundetails.h"

namespace {

// The order must match kDetailLetters and the same letters in chartline.cpp, since a format step's
// field number picks the row.
enum DetailField {
  kNoon,
  kNoonAltitude,
  kGoldenMorning,
  kGoldenEvening,
  kBlueMorning,
  kBlueEvening,
  kRiseAzimuth,
  kSetAzimuth,
  kLengthChange
};

void put(char* field, const char* text, int width) {
  std::memcpy(field, text, static_cast<size_t>(width));
}

// "hh:mm AM-hh:mm PM" in the chart's clock form; the hyphen only between times.
void putperiod(char* field, const SunPeriod& period) {
  put(field, timetext(period.start, false).text, 8);
  // One nonnegative end is enough for the hyphen; only two negative ones leave a blank.
  field[8] = period.start >= 0 || period.end >= 0 ? '-' : ' ';
  put(field + 9, timetext(period.end, false).text, 8);
}

// Degrees with one decimal, right-aligned in five.
void putangle(char* field, double degrees) {
  char text[32];
  std::snprintf(text, sizeof text, "%5.1f", degrees);
  put(field, text, 5);
}

// A signed change of minutes and seconds, right-aligned in seven: "  +2:03".
void putchange(char* field, int32_t seconds) {
  char text[32];
  int32_t magnitude = std::abs(seconds);
  std::snprintf(text, sizeof text, "%c%d%c%02d", seconds < 0 ? '-' : '+', magnitude / 60,
                chartSettings.timeSeparator, magnitude % 60);
  // The buffer's second half takes the padded copy; the first text needs at most 12 characters, so
  // it never reaches there. 123 seconds give +2:03, then two blanks in front.
  std::snprintf(text + 16, 16, "%7.7s", text);
  put(field, text + 16, 7);
}

}  // namespace

void filldetailfields(SunMethod method, const LineValues& values, char (*fields)[kDetailFieldMax]) {
  // An absent azimuth or change is skipped below; without this the previous line's would remain.
  for (int i = 0; i < kDetailFieldCount; ++i) std::memset(fields[i], ' ', kDetailFieldMax);
  SunDetails d = sundetails(method, values.lineDate, values.lineLatitude, values.lineLongitude,
                            values.lineZoneMinutes, chartSettings.horizonDip);
  put(fields[kNoon], timetext(d.noon, false).text, 8);
  putangle(fields[kNoonAltitude], d.noonAltitude);
  putperiod(fields[kGoldenMorning], d.goldenMorning);
  putperiod(fields[kGoldenEvening], d.goldenEvening);
  putperiod(fields[kBlueMorning], d.blueMorning);
  putperiod(fields[kBlueEvening], d.blueEvening);
  if (d.sunriseAzimuth) putangle(fields[kRiseAzimuth], *d.sunriseAzimuth);
  if (d.sunsetAzimuth) putangle(fields[kSetAzimuth], *d.sunsetAzimuth);
  if (d.dayLengthChange) putchange(fields[kLengthChange], *d.dayLengthChange);
}

/*
 * Turns the main screen's text fields into numbers, has the sun events computed from them and
 * writes the times back as text. fieldplace reads location into a date and signed minutes;
 * computeresults hands these to suneventsby and sends each time through showtime into results. The
 * fields are globals without terminators, so they are copied by fixed width, and showtime's single
 * buffer must be copied out before its next call.
 */
#include "dawnix/suntimes.h"

#include <cstring>

#include "dawnix/config.h"
#include "dawnix/placerules.h"
#include "solar/calendar.h"
#include "solar/convert.h"
#include "solar/daylengths.h"
#include "solar/method.h"

LocationFields location;
ResultFields results;

namespace {
char showtimeBuffer[8];
}

void resetlocation(char timeSeparator) {
  std::memset(location.date, ' ', sizeof location.date);
  std::memcpy(location.latDegrees, "35", 2);
  std::memcpy(location.latMinutes, "28", 2);
  location.latHemisphere[0] = 'N';
  std::memcpy(location.lonDegrees, " 97", 3);
  std::memcpy(location.lonMinutes, "31", 2);
  location.lonHemisphere[0] = 'W';
  std::memcpy(location.zoneOffset, " -6:00", 6);
  // Index 3 lies between the hours " -6" and the minutes "00".
  location.zoneOffset[3] = timeSeparator;
  location.dstFlag[0] = 'Y';
  std::memset(&results, ' ', sizeof results);
}

const char* showtime(std::int32_t seconds, bool isEvent) {
  std::memset(showtimeBuffer, ' ', sizeof showtimeBuffer);
  if (seconds < 0) return showtimeBuffer;  // the event does not occur
  TimeParts t = sectohms(seconds + 30);    // to the nearest minute
  const char* text;
  if (isEvent && config.timeMode == '2') {
    // An event in the day's last 30 seconds rounds to hour 24: in the
    // 12-hour clock that is midnight, 12:00 AM.
    if (t.hours >= 24) t.hours = static_cast<std::int8_t>(t.hours - 24);
    text = timeformat(t, 4);
  } else {
    // Lengths of time keep this layout even with the 12-hour clock, so a full 24 hours is not
    // folded to 0.
    text = timeformat(t, 2);
  }
  std::memcpy(showtimeBuffer, text, 8);
  if (showtimeBuffer[0] == '0') showtimeBuffer[0] = ' ';
  for (char& c : showtimeBuffer)
    if (c == ':') c = config.timeSeparator;
  return showtimeBuffer;
}

std::int16_t fieldminutes(const char* units, int unitsWidth, const char* minutes) {
  auto u = static_cast<std::int16_t>(strtonum(units, unitsWidth, 0));
  auto m = static_cast<std::int16_t>(strtonum(minutes, 2, 0));
  // Degrees 35 and minutes 28 give 2128.
  return static_cast<std::int16_t>(dmstosec(u, m, 0) / 60);
}

FieldPlace fieldplace() {
  FieldPlace p;
  p.latitude = fieldminutes(location.latDegrees, 2, location.latMinutes);
  if (location.latHemisphere[0] == 'S') p.latitude = static_cast<std::int16_t>(-p.latitude);
  p.longitude = fieldminutes(location.lonDegrees, 3, location.lonMinutes);
  if (location.lonHemisphere[0] == 'E') p.longitude = static_cast<std::int16_t>(-p.longitude);
  p.zone = fieldminutes(location.zoneOffset, 3, location.zoneOffset + 4);
  p.date = dateparse(location.date, 2);
  // The date is parsed first because the rules are looked up by it. Their offset is taken as it
  // stands, while the typed zone gets the daylight hour added here: -360 becomes -300.
  if (placerulesinuse()) {
    // The city's own clock on that date; the place fields show it too.
    PlaceTime clock = placetimeon(p.date);
    p.zone = clock.offsetMinutes;
    p.daylight = clock.daylight;
  } else {
    p.daylight = location.dstFlag[0] == 'Y' && isdst(p.date) == 1;
    if (p.daylight) p.zone = static_cast<std::int16_t>(p.zone + 60);
  }
  return p;
}

std::int16_t computeresults() {
  FieldPlace place = fieldplace();
  std::memcpy(results.timeMode, place.daylight ? "DAYLIGHT" : "STANDARD", 8);
  const SunEvents& ev =
      suneventsby(configmethod(config), place.date, place.latitude, place.longitude, place.zone);
  for (int i = 0; i < kSunEventCount; ++i) std::memcpy(results.event[i], showtime(ev[i], true), 8);

  // These blanks remain where daylengths finds no light or no dark. Copying five characters below
  // drops the seconds.
  std::memset(results.sun, ' ', 5);
  std::memset(results.twilight, ' ', 5);
  std::memset(results.dark, ' ', 5);
  DayLengths lengths =
      daylengths(ev[kSunrise], ev[kSunset], ev[kAstronomicalDawn], ev[kAstronomicalDusk]);
  if (lengths.hasLight) std::memcpy(results.sun, showtime(lengths.light, false), 5);
  if (lengths.hasDark) std::memcpy(results.dark, showtime(lengths.dark, false), 5);
  std::memcpy(results.twilight, showtime(lengths.twilight(), false), 5);
  return place.zone;
}

/*
 * Turns the main screen's fixed-width text fields into numbers, computes the day's sun events from
 * them and writes the answers back as text. computeresults drives the work: it gets date, place
 * and zone through fieldplace, then formats the events and lengths with showtime. The fields are
 * shared globals without terminators, so copies go by exact width. With the city's zone rules in
 * use, fieldplace also writes the zone fields back, while fieldsplace only reads.
 */
#include "dawnix/suntimes.h"

#include <cstdlib>
#include <cstring>

#include "dawnix/config.h"
#include "dawnix/placerules.h"
#include "solar/calendar.h"
#include "solar/convert.h"
#include "solar/daylengths.h"
#include "solar/method.h"
#include "solar/place.h"

LocationFields location;
ResultFields results;

namespace {
char showtimeBuffer[8];

// The offset as the zone offset field holds it: hours in 3 characters with
// the sign on them, the separator, 2 digits of minutes (" -5:00", "  5:30",
// " -0:45").
void showoffset(int minutes) {
  // The sign is kept apart from the digits, because -45 minutes has the hour 0, which could not
  // carry it.
  int whole = std::abs(minutes);
  char* field = location.zoneOffset;
  int hours = whole / 60;
  field[0] = ' ';
  field[1] = minutes < 0 ? '-' : ' ';
  // Two-digit hours push the sign one column to the left: -600 gives "-10:00".
  if (hours >= 10) {
    field[0] = minutes < 0 ? '-' : ' ';
    field[1] = static_cast<char>('0' + hours / 10);
  }
  field[2] = static_cast<char>('0' + hours % 10);
  field[3] = config.timeSeparator;
  field[4] = static_cast<char>('0' + whole % 60 / 10);
  field[5] = static_cast<char>('0' + whole % 10);
}

// The zone code, offset and daylight-saving fields set to a clock.
void showclock(const PlaceClock& clock) {
  std::memcpy(config.zoneCode, clock.zoneCode, 3);
  showoffset(clock.offsetMinutes);
  location.dstFlag[0] = clock.daylight ? 'Y' : 'N';
}

}  // namespace

void resetlocation(char timeSeparator) {
  std::memset(location.date, ' ', sizeof location.date);
  std::memcpy(location.latDegrees, "35", 2);
  std::memcpy(location.latMinutes, "28", 2);
  location.latHemisphere[0] = 'N';
  std::memcpy(location.lonDegrees, " 97", 3);
  std::memcpy(location.lonMinutes, "31", 2);
  location.lonHemisphere[0] = 'W';
  std::memcpy(location.zoneOffset, " -6:00", 6);
  // The copied text has a colon at index 3, which gives way to the caller's separator.
  location.zoneOffset[3] = timeSeparator;
  location.dstFlag[0] = 'Y';
  std::memset(&results, ' ', sizeof results);
}

const char* showtime(std::int32_t seconds, bool isEvent) {
  std::memset(showtimeBuffer, ' ', sizeof showtimeBuffer);
  if (seconds < 0) return showtimeBuffer;  // the event does not occur
  // For example 45270 seconds, 12:34:30, become 45300 and so 12:35.
  TimeParts t = sectohms(seconds + 30);    // to the nearest minute
  const char* text;
  if (isEvent && config.timeMode == '2') {
    // An event in the day's last 30 seconds rounds to hour 24: in the
    // 12-hour clock that is midnight, 12:00 AM.
    if (t.hours >= 24) t.hours = static_cast<std::int8_t>(t.hours - 24);
    text = timeformat(t, 4);
  } else {
    // Lengths come here in either clock mode, so a full 86400 seconds keeps its 24 hours instead
    // of wrapping to 0.
    text = timeformat(t, 2);
  }
  std::memcpy(showtimeBuffer, text, 8);
  if (showtimeBuffer[0] == '0') showtimeBuffer[0] = ' ';
  for (char& c : showtimeBuffer)
    if (c == ':') c = config.timeSeparator;
  return showtimeBuffer;
}

// With "97" and "31" the sum is 351060 seconds, which gives 5851 minutes.
std::int16_t fieldminutes(const char* units, int unitsWidth, const char* minutes) {
  auto u = static_cast<std::int16_t>(strtonum(units, unitsWidth, 0));
  auto m = static_cast<std::int16_t>(strtonum(minutes, 2, 0));
  return static_cast<std::int16_t>(dmstosec(u, m, 0) / 60);
}

Place fieldsplace() {
  std::int16_t latitude = fieldminutes(location.latDegrees, 2, location.latMinutes);
  if (location.latHemisphere[0] == 'S') latitude = static_cast<std::int16_t>(-latitude);
  std::int16_t longitude = fieldminutes(location.lonDegrees, 3, location.lonMinutes);
  if (location.lonHemisphere[0] == 'E') longitude = static_cast<std::int16_t>(-longitude);
  // The city's rules settle the zone by themselves, so the zone offset and daylight-saving fields
  // are not read on this path.
  if (placerulesinuse()) return placerulesplace(latitude, longitude);
  std::int16_t zone = fieldminutes(location.zoneOffset, 3, location.zoneOffset + 4);
  return fixedplace(latitude, longitude, zone, config.zoneCode, location.dstFlag[0] == 'Y');
}

FieldPlace fieldplace() {
  Place place = fieldsplace();
  FieldPlace p;
  p.latitude = place.latitudeMinutes;
  p.longitude = place.longitudeMinutes;
  p.date = dateparse(location.date, 2);
  PlaceClock clock = clockon(place, p.date);
  p.zone = clock.offsetMinutes;
  p.daylight = clock.daylight;
  if (placerulesinuse()) showclock(clock);  // the city's own clock on that date
  return p;
}

std::int16_t computeresults() {
  FieldPlace place = fieldplace();
  std::memcpy(results.timeMode, place.daylight ? "DAYLIGHT" : "STANDARD", 8);
  const SunEvents& ev =
      suneventsby(configmethod(config), place.date, place.latitude, place.longitude, place.zone);
  // Each text is copied out at once, because the next showtime call reuses the buffer.
  for (int i = 0; i < kSunEventCount; ++i) std::memcpy(results.event[i], showtime(ev[i], true), 8);

  // Blanks go in first because light and dark are written only when their flags are set; otherwise
  // the previous result would stay.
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

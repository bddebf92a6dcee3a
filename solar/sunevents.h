#pragma once
// The times of sunrise, sunset and the three twilights for one date and place.
//
// A fixed, non-iterative almanac method in radians: the sun's position is
// found once for the rising side (about 06:00 local mean time) and once for
// the setting side (about 18:00); each event is then found from its hour
// angle at one zenith distance. Values are rounded to single precision at
// fixed points (kept in floats); the arithmetic between them runs in double
// (which gives the same seconds as 80-bit long double, see sunevents.cpp),
// and the math functions are called with doubles. Those roundings
// decide the last second of a result, so this code is built with
// -ffp-contract=off and never with -ffast-math.
//
// Conventions: latitude north positive, longitude WEST positive, zone east of
// Greenwich positive (daylight-saving hour already added by the caller); all
// in minutes. Sunrise and sunset are for the upper limb with refraction
// (zenith 90 deg 50'). An event the sun does not reach on that side of the day
// is -1, a normal result.

#include <cstdint>

#include "solar/calendar.h"

enum SunEventIndex {
  kSunrise = 0,
  kCivilDawn = 1,
  kNauticalDawn = 2,
  kAstronomicalDawn = 3,
  kSunset = 4,
  kCivilDusk = 5,
  kNauticalDusk = 6,
  kAstronomicalDusk = 7,
};
constexpr int kSunEventCount = 8;
constexpr int32_t kNoEvent = -1;

// Eight times in seconds after local midnight (0..86399), or -1.
struct SunEvents {
  int32_t time[kSunEventCount] = {};
  int32_t& operator[](int i) { return time[i]; }
  int32_t operator[](int i) const { return time[i]; }
};

// The library's one result record, overwritten by every sunevents call.
extern SunEvents sunEvents;

// Cosines of the zenith distance: sunrise/sunset (90 deg 50'), civil (96),
// nautical (102), astronomical (108) twilight.
extern const float kSunEventTable[4];

// What the position step leaves for the event step; overwritten every call.
struct SolarState {
  int16_t dayOfYear = 0;     // N, 1..366
  float zone = 0;            // zone offset, radians of hour angle, east positive
  float declination = 0;     // radians
  float rightAscension = 0;  // radians, 0..2pi
  float approxTime = 0;      // t, days since the start of the year
  float longitude = 0;       // radians, west positive
  float latitude = 0;        // radians, north positive
  float trueLongitude = 0;   // L of the last position step, radians (for checking)
};
extern SolarState solarState;

enum SunSide { kRising = 0, kSetting = 1 };

// Fills sunEvents for `date` (a real calendar date) and returns it.
const SunEvents& sunevents(const DateParts& date, int16_t latitudeMinutes, int16_t longitudeMinutes,
                           int16_t zoneMinutes);

// The place in radians, with the sine and cosine of its latitude. A chart of
// one city over many dates, or a screen recomputed for the same city, asks
// for the same place again and again: the last one is kept.
struct SunPlaceTerms {
  int16_t latitudeMinutes = 0;
  int16_t longitudeMinutes = 0;
  int16_t zoneMinutes = 0;
  bool known = false;
  float latitude = 0;
  float longitude = 0;
  float zone = 0;
  double sinLatitude = 0;
  double cosLatitude = 0;
};

// Everything one computation writes: its result record, the state the
// position step leaves and the last place's terms. sunevents above works in
// the library's own (sunEvents, solarState); a program that computes on
// several threads gives each thread one of these.
struct SunComputation {
  SunEvents events;
  SolarState state;
  SunPlaceTerms place;
};

// Bit i asks for SunEvents entry i.
using SunEventMask = uint8_t;
constexpr SunEventMask kAllSunEvents = 0xFF;
constexpr SunEventMask suneventbit(int index) { return static_cast<SunEventMask>(1u << index); }

// sunevents in `c`: the entries of `wanted` get exactly the values sunevents
// gives them; the others are -1 (a side none of whose events is wanted is not
// computed at all). With every event wanted, c.state is left as sunevents
// leaves solarState. `dipDegrees` lowers the horizon of sunrise and sunset
// (an observer above the land around, see horizondip); the twilights keep
// theirs. At 0 the values are those of sunevents.
const SunEvents& sunevents(SunComputation& c, const DateParts& date, int16_t latitudeMinutes,
                           int16_t longitudeMinutes, int16_t zoneMinutes,
                           SunEventMask wanted = kAllSunEvents, double dipDegrees = 0);

// The time on `side` at which the sun's centre stands at the zenith distance
// whose cosine is `cosZenith`, by the same steps as a twilight: seconds
// after local midnight, or -1. Works in c.state and c.place only.
int32_t suneventat(SunComputation& c, const DateParts& date, int16_t latitudeMinutes,
                   int16_t longitudeMinutes, int16_t zoneMinutes, int side, float cosZenith);

// The dip of the horizon for an eye `metres` above the land or sea around,
// in degrees: 1.76' x sqrt(metres), the navigators' rule, which takes in the
// refraction along the ground.
double horizondip(double metres);

// Position step for one side: reads dayOfYear and longitude, writes
// approxTime, trueLongitude, rightAscension and declination.
void sunposition(int side);

// Event step: the time of the event with zenith cosine `cosZenith` (one entry
// of kSunEventTable) on `side`, in seconds after local midnight, or -1.
int32_t suneventtime(int side, float cosZenith);
// The event step for `count` zenith cosines on one side, the side's terms
// formed once: times[i] is suneventtime(side, cosZenith[i]).
void suneventtimes(int side, const float* cosZenith, int count, int32_t* times);

// `x` brought into 0 <= x < 2pi (by whole turns, rounding to float each step).
float normangle(float x);

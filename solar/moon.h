#pragma once
// The moon: its place in the sky, its rising, setting and transit over one
// local day, the lit part of its disc, and the instants of its four
// principal phases.
//
// The moon's geocentric place comes from J. Meeus, Astronomical Algorithms
// (2nd ed., 1998), ch. 47 (the main periodic terms of ELP-2000/82, about 10"
// in longitude and 4" in latitude), made apparent with the nutation of
// ch. 22. The series run in Terrestrial Time, with TT - UT from deltat (the
// precise method's); instants are Universal Time, counted in seconds since
// 1970-01-01 00:00 UT (Unix time).
//
// Conventions: latitude north positive, longitude WEST positive (as the rest
// of the library), both in degrees; the observer on the reference ellipsoid
// at sea level, the moon seen topocentrically (its parallax, up to a degree,
// taken into account). Moonrise and moonset: the moon's upper limb on the
// horizon, with the standard refraction of 34' and the dip of an observer's
// height when one is given. The transit: the moon's centre on the upper
// meridian (hour angle 0), whatever its altitude then.
//
// A day is the caller's window [start, end) of Unix seconds, normally
// 00:00 to 24:00 of the place's local clock: an event belongs to the window
// that holds it. A day with no moonrise or no moonset (about one a month) is
// a normal result, as is a moon that stays up or down all day near the poles.
// The phases are Meeus ch. 49 (its accuracy a few seconds): the instants at
// which the moon's apparent geocentric ecliptic longitude exceeds the sun's
// by 0, 90, 180 and 270 degrees.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "solar/calendar.h"
#include "solar/place.h"

// Where the moon is looked at from.
struct MoonObserver {
  double latitude = 0;       // degrees, north positive
  double longitudeWest = 0;  // degrees, west positive
  double dipArcminutes = 0;  // the horizon's dip below the true horizontal (observer's height)
};

// The phase of a day: a principal phase on the day that holds its instant,
// otherwise the stretch between two of them.
enum class MoonPhase : uint8_t {
  kNewMoon,
  kWaxingCrescent,
  kFirstQuarter,
  kWaxingGibbous,
  kFullMoon,
  kWaningGibbous,
  kLastQuarter,
  kWaningCrescent,
};

// "New Moon", "Waxing Crescent", ... as the programs show them.
const char* moonphasename(MoonPhase phase);
// "new_moon", "waxing_crescent", ... as the script outputs write them.
const char* moonphasekey(MoonPhase phase);

struct MoonDay {
  // Unix seconds inside the day's window; empty where the day has none (the
  // first, should a day hold two).
  std::optional<double> rise, set, transit;
  bool upAtStart = false;   // the upper limb above the horizon at the window's start
  double illumination = 0;  // the lit fraction of the disc at `noon`, 0..1
  double phaseAngle = 0;    // sun - moon - earth, degrees, at `noon`
  double elongation = 0;    // moon's ecliptic longitude less the sun's, 0..360, at `noon`
  MoonPhase phase = MoonPhase::kNewMoon;
  std::optional<double> principalAt;  // the instant of the principal phase the day holds
};

// The moon's apparent geocentric place at an instant: right ascension and
// declination (radians, true equator and equinox of date), distance (km),
// and apparent ecliptic longitude and latitude (radians).
struct MoonPlace {
  double rightAscension, declination, distanceKm;
  double longitude, latitude;
};
MoonPlace moonplace(double unixSeconds);

// The four principal phases: 0 new moon, 1 first quarter, 2 full moon, 3 last
// quarter. `lunation` counts new moons from the one of 2000-01-06 (0).
enum class PrincipalPhase : uint8_t { kNewMoon, kFirstQuarter, kFullMoon, kLastQuarter };
double principalphaseinstant(int64_t lunation, PrincipalPhase phase);

struct PhaseInstant {
  PrincipalPhase phase;
  double instant;  // Unix seconds
};
// The first principal phase of kind `phase` whose instant lies after `after`.
PhaseInstant nextprincipalphase(double after, PrincipalPhase phase);
// The first principal phase of any kind after `after`.
PhaseInstant nextprincipalphase(double after);

class MoonSky;

// The moon of a place's date: its day 00:00 to 24:00 of the place's clock on
// that date (clockon, the offset in force at 12:00), the lit fraction at its
// 12:00; `dipArcminutes` as MoonObserver's.
MoonDay moonon(MoonSky& sky, const Place& place, const DateParts& date, double dipArcminutes = 0);
// The window of that day, Unix seconds [start, start + 86400).
int64_t moondaystart(const Place& place, const DateParts& date);
// The observer at a place (its minutes as degrees).
MoonObserver moonobserver(const Place& place, double dipArcminutes = 0);
// The place's local date of an instant, by its clock on that date.
DateParts localdateon(const Place& place, int64_t instant);

// One thread's moon computation: it keeps the moon's places of the last days
// it used, so that the days of a chart, one after the other, cost little.
class MoonSky {
 public:
  MoonSky();
  // The day [start, end) for `observer`; the lit fraction, the phase angle
  // and the elongation at `noon` (normally 12:00 local clock time), the
  // phase name by the principal phases inside the window.
  MoonDay day(const MoonObserver& observer, int64_t start, int64_t end, int64_t noon);
  // The topocentric altitude of the moon's upper limb, degrees, without
  // refraction (for tests and checks).
  double upperlimbaltitude(const MoonObserver& observer, double unixSeconds);

  struct Node {
    int64_t day;     // days since 2000-01-01 12:00 UT
    double x, y, z;  // geocentric, equator of date, earth radii
  };
  // The geocentric vector over a few days: the polynomial through seven
  // daily nodes, in Newton's form (differences over factorials).
  struct Track {
    double origin;   // the first node's day
    double d[7][4];  // by order, then x, y, z (and a fourth, 0, for pairs of lanes)
  };

 private:
  const Node& node(int64_t day);
  Node keptnode(int64_t day);
  // The track whose middle node is the day nearest `ut` (days since J2000.0).
  Track trackaround(double ut);
  // The nodes of the last days, and behind them every node computed (by day,
  // up to a few centuries of them, growing as they come): the places of a
  // chart over the same dates, one after the other, compute each day once.
  std::array<Node, 16> nodes_;
  std::vector<Node> kept_;
  size_t computed_ = 0;
  // The instant of a principal phase (quarter 0..3 of a lunation), kept.
  double principalphase(int64_t lunation, int quarter);
  // The principal phases looked up, by their count of quarters: the 9,900
  // of two centuries each in a slot of their own.
  struct Phase {
    int64_t count;
    double instant;
  };
  std::vector<Phase> phases_;
};

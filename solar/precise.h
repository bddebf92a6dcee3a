#pragma once
// The precise method: the same eight events as sunevents, found by iteration
// on the sun's altitude at the instant of each event.
//
// The sun's apparent place comes from J. Meeus, Astronomical Algorithms
// (2nd ed., 1998), ch. 25 (low-accuracy solar coordinates) with the planetary
// and lunar terms of J. Meeus, Astronomical Formulae for Calculators (4th ed.,
// 1988), ch. 18; sidereal time from ch. 12, nutation and obliquity from ch. 22
// of Astronomical Algorithms; the time of an event by the method of its ch. 15
// (corrections to the time from the altitude error), kept inside a bracket.
// The sun's position is computed in Terrestrial Time, with TT - UT from the
// polynomials of F. Espenak and J. Meeus (NASA, Five Millennium Canon of
// Solar Eclipses, 2006).
//
// Conventions, as sunevents: latitude north positive, longitude WEST positive,
// zone east positive with any daylight-saving hour added; all in minutes.
// Sunrise and sunset: the sun's upper limb on a sea-level horizon with the
// standard refraction of 34' (the sun's centre at -34' minus its apparent
// semidiameter, about -0.833 deg); twilights: the centre at -6, -12 and -18
// deg, geometric. Altitudes are topocentric (the sun's parallax is taken off).
//
// The day: as in the classic method, the rising events of a date are those
// between the lower culmination and the transit nearest that date's local
// mean noon, the setting events those between that transit and the next
// lower culmination. Each time is given in seconds after local midnight of
// the date, brought into 0..86399 by whole days, so an evening event after
// midnight shows as an early hour, as the classic method shows it. An event
// the sun does not reach in its half of that day is -1, a normal result.

#include <cstdint>
#include <memory>
#include <optional>

#include "solar/calendar.h"
#include "solar/sunevents.h"

// Fills the library's sunEvents record (the one sunevents fills) for `date`,
// a real calendar date with its full year, and returns it.
const SunEvents& sunprecise(const DateParts& date, int16_t latitudeMinutes,
                            int16_t longitudeMinutes, int16_t zoneMinutes);

// The same in `c.events` (nothing else of c is used): the entries of
// `wanted` get the values above, the others -1. It keeps no state, so each
// thread may compute in a SunComputation of its own.
// `dipDegrees` lowers the horizon of sunrise and sunset only (horizondip).
const SunEvents& sunprecise(SunComputation& c, const DateParts& date, int16_t latitudeMinutes,
                            int16_t longitudeMinutes, int16_t zoneMinutes,
                            SunEventMask wanted = kAllSunEvents, double dipDegrees = 0);

// More of the precise method for one date and place, the day counted as
// above: the sun's transit, its altitude then, the instants it crosses any
// altitude, its azimuth at sunrise and sunset. Altitudes here are of the
// sun's centre, geometric (no refraction) and topocentric, in degrees; times
// seconds after local midnight (0..86399), kNoEvent where there is none.
struct PreciseFrame;
class PreciseDay {
 public:
  // `dipDegrees` lowers the horizon of eventazimuth's sunrise and sunset.
  PreciseDay(const DateParts& date, int16_t latitudeMinutes, int16_t longitudeMinutes,
             int16_t zoneMinutes, double dipDegrees = 0);
  ~PreciseDay();
  PreciseDay(const PreciseDay&) = delete;
  PreciseDay& operator=(const PreciseDay&) = delete;

  // The transit nearest the date's local mean noon (hour angle 0).
  int32_t transit() const;
  // The sun's altitude at that transit; negative in polar night.
  double transitaltitude() const;
  // When the sun's centre passes `degrees` on `side` (kRising: between the
  // lower culmination and the transit; kSetting: after the transit).
  int32_t crossing(int side, double degrees) const;
  // The azimuth, degrees clockwise from north (0..360), at the instant of
  // sunrise (kRising) or sunset (kSetting) as sunprecise finds it; empty
  // where that event does not occur.
  std::optional<double> eventazimuth(int side) const;

 private:
  std::unique_ptr<PreciseFrame> frame_;
  double transit_;  // days from the frame's reference instant
};

// The sun's centre at one instant, for an observer at sea level: its
// topocentric geometric altitude (no refraction) in degrees and its azimuth
// in degrees clockwise from north (0..360), by the same solar theory as the
// events above. The instant is seconds since 1970-01-01 00:00 UT (a
// fraction allowed); latitude degrees north positive, longitude degrees
// EAST positive.
struct PreciseSunPlace {
  double altitude;
  double azimuth;
};
PreciseSunPlace precisesunat(double unixSeconds, double latitudeDegrees,
                             double longitudeEastDegrees);

// TT - UT in seconds for a year with its fraction (2000.5 = mid-2000), by the
// Espenak-Meeus polynomials.
double deltat(double year);

#pragma once
// More of the sun for one date and place, beside the eight events of
// sunevents: solar noon and the sun's altitude then, the golden hour (the
// sun's centre between +6 and -4 degrees) and the blue hour (-4 to -8
// degrees) morning and evening, the sun's azimuth at sunrise and at sunset,
// and the day length with its change from the day before.
//
// Conventions, as sunevents: latitude north positive, longitude WEST
// positive, zone east positive with any daylight-saving hour added; all in
// minutes. Times are seconds after local midnight (0..86399), -1 where the
// sun does not reach that altitude on that side of the day. Altitudes are
// geometric (no refraction) and of the sun's centre; azimuths are degrees
// clockwise from north (0..360), at the moment of sunrise and sunset as the
// method finds them. An angle or change that does not exist is empty.
//
// The classic method works from the classic model itself: the same position
// step for the rising and the setting side, the same event step at the
// golden- and blue-hour altitudes, and its formulas at local mean noon for
// the transit. The precise method uses its own searches (PreciseDay): the
// transit by the hour angle, the crossings of the altitudes on its sides of
// the day, the azimuth at the instants of its sunrise and sunset.
//
// sundetails leaves the library's sunEvents and solarState as they were, and
// may be called from several threads (the classic method one at a time).

#include <cstdint>
#include <optional>

#include "solar/calendar.h"
#include "solar/method.h"

// Altitudes of the sun's centre that bound the golden and the blue hour.
constexpr double kGoldenHourHigh = 6.0;
constexpr double kGoldenHourLow = -4.0;  // also the upper bound of the blue hour
constexpr double kBlueHourLow = -8.0;

// One period of the day: from `start` to `end`, each -1 where it does not occur.
struct SunPeriod {
  int32_t start = -1;
  int32_t end = -1;
};

struct SunDetails {
  int32_t noon = -1;        // the sun's transit (solar noon)
  double noonAltitude = 0;  // degrees, geometric; negative in polar night
  SunPeriod goldenMorning;  // -4 deg rising to +6 deg rising
  SunPeriod goldenEvening;  // +6 deg setting to -4 deg setting
  SunPeriod blueMorning;    // -8 deg rising to -4 deg rising
  SunPeriod blueEvening;    // -4 deg setting to -8 deg setting
  std::optional<double> sunriseAzimuth;
  std::optional<double> sunsetAzimuth;
  int32_t dayLength = -1;                  // seconds from sunrise to sunset, -1 without both
  std::optional<int32_t> dayLengthChange;  // seconds against the day before
};

// The details for `date` (a real calendar date) by `method`. `dipDegrees`
// lowers the horizon of sunrise and sunset (horizondip), and so moves the
// day length and the azimuths at those moments; the rest keeps its altitudes.
// `today`, when the caller has it, is its own classic computation of the
// same date and place (sunevents with every event, over the same dip): the
// classic details start from it instead of computing it again.
SunDetails sundetails(SunMethod method, const DateParts& date, int16_t latitudeMinutes,
                      int16_t longitudeMinutes, int16_t zoneMinutes, double dipDegrees = 0,
                      const SunComputation* today = nullptr);

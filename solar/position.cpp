/*
 * Adds refraction to the geometric altitude that precisesunat gives and passes its azimuth through
 * unchanged. The Place overload only converts units and sign before calling the other one.
 * compasspoint and shadowlength work on plain numbers from the caller, and nothing is kept between
 * calls.
 */
#include "solar/position.h"

#include <cmath>

#include "solar/precise.h"

namespace {
constexpr double kRad = 3.14159265358979323846 / 180.0;
}  // namespace

double standardrefraction(double geometricAltitude) {
  if (geometricAltitude < -90.0 || geometricAltitude > 90.0) return 0.0;
  const double h = geometricAltitude < -1.0 ? -1.0 : geometricAltitude;
  double minutes = 1.02 / std::tan((h + 10.3 / (h + 5.11)) * kRad);
  // Below -1 deg the formula has no meaning; the value there fades to 0 at
  // the nadir, so that the altitude stays continuous and within range.
  if (geometricAltitude < -1.0) minutes *= (geometricAltitude + 90.0) / 89.0;
  return minutes / 60.0;
}

SunInSky suninsky(double latitudeDegrees, double longitudeEastDegrees, double unixSeconds) {
  const PreciseSunPlace place = precisesunat(unixSeconds, latitudeDegrees, longitudeEastDegrees);
  double altitude = place.altitude + standardrefraction(place.altitude);
  if (altitude > 90.0) altitude = 90.0;
  return SunInSky{altitude, place.azimuth};
}

SunInSky suninsky(const Place& place, double unixSeconds) {
  // Place counts longitude west positive, hence the minus: 300 minutes become -5 degrees east.
  return suninsky(place.latitudeMinutes / 60.0, -place.longitudeMinutes / 60.0, unixSeconds);
}

const char* compasspoint(double azimuth) {
  static const char* const kPoints[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                          "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
  // Adding 0.5 centres each point on its direction: 350 gives 16.06, which wraps to 0.06, so N.
  double turns = std::fmod(azimuth / 22.5 + 0.5, 16.0);
  if (turns < 0) turns += 16.0;
  return kPoints[static_cast<int>(turns) % 16];
}

double shadowlength(double altitude) {
  // Written as a negation so that NaN also gives -1.
  if (!(altitude > 0.0)) return -1.0;
  return 1.0 / std::tan(altitude * kRad);
}

/*
 * Finds the instants of equinoxes and solstices and the sun's declination at an instant, all from
 * short series in Julian centuries since 2000. A season starts as a mean instant from a polynomial
 * in the year, gains a periodic correction in days, and is then shifted from Terrestrial to
 * Universal Time and to Unix seconds. The declination is computed apart from this and shares just
 * the constants. Nothing is kept between calls.
 */
#include "solar/seasons.h"

#include <cmath>

#include "solar/precise.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr double kUnixEpochJd = 2440587.5;  // 1970-01-01 00:00 UT

// Table 27.B: mean instants, polynomials in Y = (year - 2000) / 1000.
constexpr double kMeanInstant[kSeasonCount][5] = {
    {2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057},
    {2451716.56767, 365241.62603, 0.00325, 0.00888, -0.00030},
    {2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078},
    {2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032},
};

// Table 27.C: A, B (degrees), C (degrees per Julian century).
struct PeriodicTerm {
  double a, b, c;
};
constexpr PeriodicTerm kPeriodic[24] = {
    {485, 324.96, 1934.136},  {203, 337.23, 32964.467}, {199, 342.08, 20.186},
    {182, 27.85, 445267.112}, {156, 73.14, 45036.886},  {136, 171.52, 22518.443},
    {77, 222.54, 65928.934},  {74, 296.72, 3034.906},   {70, 243.58, 9037.513},
    {58, 119.81, 33718.147},  {52, 297.17, 150.678},    {50, 21.02, 2281.226},
    {45, 247.54, 29929.562},  {44, 325.15, 31555.956},  {29, 60.93, 4443.417},
    {18, 155.12, 67555.328},  {17, 288.79, 4562.452},   {16, 198.04, 62894.029},
    {14, 199.76, 31436.921},  {12, 95.39, 14577.848},   {12, 287.11, 31931.756},
    {12, 320.81, 34777.259},  {9, 227.73, 1222.114},    {8, 15.45, 16859.074},
};

}  // namespace

double seasonjde(int year, Season season) {
  // The season's enum value picks the row, so the rows must stay in the order of Season.
  const double* k = kMeanInstant[static_cast<int>(season)];
  double y = (year - 2000) / 1000.0;
  double jde0 = k[0] + y * (k[1] + y * (k[2] + y * (k[3] + y * k[4])));
  double t = (jde0 - 2451545.0) / 36525.0;
  double w = (35999.373 * t - 2.47) * kDegree;
  double dlambda = 1 + 0.0334 * std::cos(w) + 0.0007 * std::cos(2 * w);
  double s = 0;
  for (const PeriodicTerm& term : kPeriodic)
    s += term.a * std::cos((term.b + term.c * t) * kDegree);
  // The 24 amplitudes sum to 1978, so this correction stays under 0.021 day, about half an hour
  // either way.
  return jde0 + 0.00001 * s / dlambda;
}

double seasoninstant(int year, Season season) {
  // TT runs ahead of UT by deltat, hence the subtraction. The fraction places the season within
  // its year: March gives 2.7 / 12 = 0.225, December 11.7 / 12 = 0.975.
  return (seasonjde(year, season) - kUnixEpochJd) * 86400.0 -
         deltat(year + (static_cast<int>(season) * 3 + 2.7) / 12.0);
}

double sundeclination(double unixSeconds) {
  double t = (unixSeconds / 86400.0 + kUnixEpochJd - 2451545.0) / 36525.0;
  double l0 = 280.46646 + t * (36000.76983 + t * 0.0003032);
  double m = (357.52911 + t * (35999.05029 - 0.0001537 * t)) * kDegree;
  double c = (1.914602 - t * (0.004817 + 0.000014 * t)) * std::sin(m) +
             (0.019993 - 0.000101 * t) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
  double omega = (125.04 - 1934.136 * t) * kDegree;
  // l0 and c are in degrees, while m and omega are already radians. l0 grows by some 36000 degrees
  // a century and is left unreduced, since only the sine of lambda is used.
  double lambda = (l0 + c - 0.00569 - 0.00478 * std::sin(omega)) * kDegree;
  double epsilon = (23.439291 - 0.0130042 * t + 0.00256 * std::cos(omega)) * kDegree;
  return std::asin(std::sin(epsilon) * std::sin(lambda)) / kDegree;
}

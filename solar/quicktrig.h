#pragma once
// Sine and cosine for the hot loops of the moon's computation, within two
// ulps of the C library's for arguments up to a million radians.
//
// The C library's sin, cos and sincos save, set and restore the SSE rounding
// mode on every call, which is a third of their time; the moon calls them
// some twenty times for each day. These take the same argument reduction
// (Cody and Waite, pi/2 in three parts) and Taylor series that are exact to
// the last bit on [-pi/4, pi/4], all inline, with no mode to keep.
//
// Never for the classic sun, whose times are defined by the C library's own
// rounding.

#include <cmath>
#include <cstdint>

namespace quicktrig {

// pi/2 as three parts: the first two of 33 bits, so that their products with
// a quadrant count below 2^20 are exact.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kLargest = 1.0e6;  // beyond, the C library's own reduction

// sin and cos of r, |r| <= pi/4: the series up to r^15 and r^16, whose
// next terms are below half an ulp.
inline double sinkernel(double r) {
  const double z = r * r;
  const double p =
      -1.0 / 6 +
      z * (1.0 / 120 +
           z * (-1.0 / 5040 + z * (1.0 / 362880 + z * (-1.0 / 39916800 +
                                                       z * (1.0 / 6227020800 +
                                                            z * (-1.0 / 1307674368000 +
                                                                 z * (1.0 / 355687428096000)))))));
  return r + r * z * p;
}
inline double coskernel(double r) {
  const double z = r * r;
  const double p =
      1.0 / 24 +
      z * (-1.0 / 720 +
           z * (1.0 / 40320 +
                z * (-1.0 / 3628800 +
                     z * (1.0 / 479001600 +
                          z * (-1.0 / 87178291200 +
                               z * (1.0 / 20922789888000 + z * (-1.0 / 6402373705728000)))))));
  return 1.0 - 0.5 * z + z * z * p;
}

}  // namespace quicktrig

// sin(x) and cos(x) at once.
inline void quicksincos(double x, double& sine, double& cosine) {
  using namespace quicktrig;
  if (!(std::fabs(x) <= kLargest)) {  // also NaN
    sine = std::sin(x);
    cosine = std::cos(x);
    return;
  }
  const double v = x * kTwoOverPi;
  const auto n = static_cast<int64_t>(v < 0 ? v - 0.5 : v + 0.5);
  const auto k = static_cast<double>(n);
  const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  const double s = sinkernel(r), c = coskernel(r);
  switch (n & 3) {
    case 0:
      sine = s;
      cosine = c;
      break;
    case 1:
      sine = c;
      cosine = -s;
      break;
    case 2:
      sine = -s;
      cosine = -c;
      break;
    default:
      sine = -c;
      cosine = s;
      break;
  }
}

inline double quicksin(double x) {
  double s, c;
  quicksincos(x, s, c);
  return s;
}

inline double quickcos(double x) {
  double s, c;
  quicksincos(x, s, c);
  return c;
}

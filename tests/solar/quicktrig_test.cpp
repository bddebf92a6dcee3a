#include "solar/quicktrig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// The distance of `got` from `want` in units of `want`'s last place.
double ulps(double got, double want) {
  const double unit =
      std::nextafter(std::fabs(want), std::numeric_limits<double>::infinity()) - std::fabs(want);
  return std::fabs(got - want) / unit;
}

TEST(QuickTrig, WithinTwoUlpsOfTheLibraryOverEachRange) {
  struct Range {
    double largest;
    double worstAllowed;
  };
  // Small arguments, the moon's angles in radians, sidereal angles of whole
  // centuries, and the largest reduced here.
  const Range ranges[] = {{0.8, 2}, {7, 2}, {700, 2}, {1.0e6, 2}};
  std::mt19937_64 random(7);
  for (const Range& r : ranges) {
    std::uniform_real_distribution<double> pick(-r.largest, r.largest);
    double worst = 0;
    for (int i = 0; i < 200000; ++i) {
      const double x = pick(random);
      double s, c;
      quicksincos(x, s, c);
      worst = std::max({worst, ulps(s, std::sin(x)), ulps(c, std::cos(x))});
    }
    EXPECT_LE(worst, r.worstAllowed) << "arguments up to " << r.largest;
  }
}

TEST(QuickTrig, QuadrantsSignsAndWhatGoesToTheLibrary) {
  const double pi = 3.14159265358979323846;
  // Each side of every quadrant's edge, where the reduction changes its count.
  for (int k = -8; k <= 8; ++k)
    for (double off : {-1e-9, 0.0, 1e-9}) {
      const double x = k * pi / 4 + off;
      EXPECT_NEAR(quicksin(x), std::sin(x), 4e-16) << x;
      EXPECT_NEAR(quickcos(x), std::cos(x), 4e-16) << x;
    }
  // Beyond the reduced range, infinities and NaN: the library's own answers.
  for (double x : {3.0e6, -1.0e9, 1.0e300}) {
    EXPECT_EQ(quicksin(x), std::sin(x)) << x;
    EXPECT_EQ(quickcos(x), std::cos(x)) << x;
  }
  EXPECT_TRUE(std::isnan(quicksin(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(quickcos(std::numeric_limits<double>::infinity())));
}

}  // namespace

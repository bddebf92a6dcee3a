// The sun's position against the astronomy-engine ephemeris (a fixture of
// its values, see tests/data/sunsky/README.md), and the readings made of it.
#include "solar/position.h"

#include <gtest/gtest.h>

#include "programrun.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Reference {
  double unix, latitude, longitude, altitude, azimuth;
};

std::vector<Reference> loadreference() {
  std::vector<Reference> table;
  for (const std::string& line : programrun::fixturelines("sunsky/position.tsv")) {
    std::istringstream fields(line);
    Reference r;
    fields >> r.unix >> r.latitude >> r.longitude >> r.altitude >> r.azimuth;
    if (fields) table.push_back(r);
  }
  return table;
}

double azimuthdifference(double a, double b) { return std::remainder(a - b, 360.0); }

TEST(SunPosition, AgreesWithTheEphemeris) {
  std::vector<Reference> table = loadreference();
  ASSERT_EQ(table.size(), 400u);
  for (const Reference& r : table) {
    SunInSky sun = suninsky(r.latitude, r.longitude, r.unix);
    std::string at = std::to_string(r.unix) + " at " + std::to_string(r.latitude) + "," +
                     std::to_string(r.longitude);
    EXPECT_NEAR(sun.altitude, r.altitude, 0.02) << at;
    EXPECT_GE(sun.azimuth, 0.0);
    EXPECT_LT(sun.azimuth, 360.0);
    // On the sky: the azimuth's difference shrinks with the altitude's cosine.
    EXPECT_NEAR(azimuthdifference(sun.azimuth, r.azimuth) * std::cos(r.altitude * M_PI / 180), 0.0,
                0.02)
        << at;
  }
}

TEST(SunPosition, NoonAtGreenwichOnTheEquinoxStandsDueSouthOfLondon) {
  // 2026-03-20 12:07 UT, near the transit at Greenwich: the sun in the south
  // at 90 - 51.48 deg plus its declination (about 0) plus the refraction.
  SunInSky sun = suninsky(51.4769, 0.0, 1774008420.0);
  EXPECT_NEAR(sun.azimuth, 180.0, 0.3);
  EXPECT_NEAR(sun.altitude, 38.52, 0.1);
}

TEST(SunPosition, StandardRefraction) {
  struct Case {
    double geometric, refraction;
  };
  // Saemundsson's formula: 29.0' at the horizon, 5.4' at 10 deg, about 0 at
  // the zenith; held at the -1 deg value below, fading to 0 at the nadir.
  for (const Case& c : std::vector<Case>{
           {0, 28.98 / 60}, {10, 5.41 / 60}, {45, 1.0 / 60}, {90, 0.0}, {-90, 0.0}, {91, 0.0}}) {
    EXPECT_NEAR(standardrefraction(c.geometric), c.refraction, 0.003) << c.geometric;
  }
  EXPECT_NEAR(standardrefraction(-45.5), standardrefraction(-1.0) * 0.5, 1e-9);
}

TEST(SunPosition, CompassPoints) {
  struct Case {
    double azimuth;
    const char* point;
  };
  for (const Case& c : std::vector<Case>{{0, "N"},
                                         {11.24, "N"},
                                         {11.26, "NNE"},
                                         {45, "NE"},
                                         {90, "E"},
                                         {135, "SE"},
                                         {180, "S"},
                                         {202.5, "SSW"},
                                         {270, "W"},
                                         {337.5, "NNW"},
                                         {348.76, "N"},
                                         {359.99, "N"},
                                         {360, "N"}}) {
    EXPECT_STREQ(compasspoint(c.azimuth), c.point) << c.azimuth;
  }
}

TEST(SunPosition, ShadowOfAMetreStick) {
  EXPECT_NEAR(shadowlength(45), 1.0, 1e-12);
  EXPECT_NEAR(shadowlength(30), std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(shadowlength(90), 0.0, 1e-12);
  EXPECT_LT(shadowlength(0), 0);
  EXPECT_LT(shadowlength(-5), 0);
}

}  // namespace

// Crossings of altitudes of one's own against the astronomy-engine
// ephemeris (a fixture of its times, see tests/data/sunsky/README.md), and
// their agreement with each method's twilights.
#include "solar/sunangles.h"

#include <gtest/gtest.h>

#include "programrun.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solar/method.h"

namespace {

struct Reference {
  int year, month, day, latitude, longitude, zone;
  double degrees;
  int32_t morning, evening;
  double culmination[3];  // the sun's altitude at the transit and the lower culminations
};

std::vector<Reference> loadreference() {
  std::vector<Reference> table;
  for (const std::string& line : programrun::fixturelines("sunsky/angles.tsv")) {
    std::istringstream fields(line);
    Reference r;
    fields >> r.year >> r.month >> r.day >> r.latitude >> r.longitude >> r.zone >> r.degrees >>
        r.morning >> r.evening >> r.culmination[0] >> r.culmination[1] >> r.culmination[2];
    if (fields) table.push_back(r);
  }
  return table;
}

int32_t aroundclock(int32_t a, int32_t b) {
  int32_t d = std::abs(a - b) % 86400;
  return d > 43200 ? 86400 - d : d;
}

// How near the altitude lies to where the sun turns: there a crossing is
// decided by hundredths of a degree.
double grazing(const Reference& r) {
  double nearest = 90;
  for (double c : r.culmination) nearest = std::min(nearest, std::fabs(c - r.degrees));
  return nearest;
}

// Each method against the ephemeris: an event on the same days, and within
// `seconds` of its time, once the altitude lies `margin` degrees from a
// culmination.
void expectephemeris(SunMethod method, int32_t seconds, double margin) {
  std::vector<Reference> table = loadreference();
  ASSERT_EQ(table.size(), 300u);
  int compared = 0;
  for (const Reference& r : table) {
    if (grazing(r) < margin) continue;
    AngleEvents e =
        sunangleevents(method, gregoriandate(r.year, r.month, r.day),
                       static_cast<int16_t>(r.latitude), static_cast<int16_t>(r.longitude),
                       static_cast<int16_t>(r.zone), {r.degrees})
            .front();
    std::string at = std::to_string(r.year) + "-" + std::to_string(r.month) + "-" +
                     std::to_string(r.day) + " " + std::to_string(r.latitude) + "," +
                     std::to_string(r.longitude) + " at " + std::to_string(r.degrees);
    for (auto [ours, reference] : {std::pair{e.morning, r.morning}, {e.evening, r.evening}}) {
      ASSERT_EQ(ours < 0, reference < 0) << at;
      if (reference >= 0) {
        EXPECT_LE(aroundclock(ours, reference), seconds) << at;
      }
      ++compared;
    }
  }
  EXPECT_GT(compared, 500);
}

TEST(SunAngles, PreciseAgreesWithTheEphemerisWithinSeconds) {
  expectephemeris(SunMethod::kPrecise, 5, 0.05);
}

TEST(SunAngles, ClassicAgreesWithTheEphemerisWithinItsTwilightAccuracy) {
  // The classic model takes the sun's place at 6 and 18 h: crossings far from
  // those hours, and slow ones, move by minutes.
  expectephemeris(SunMethod::kClassic, 11 * 60, 1.0);
}

TEST(SunAngles, TheTwilightAltitudesGiveTheTwilights) {
  const struct {
    double degrees;
    int morning, evening;
  } twilights[] = {{-6, kCivilDawn, kCivilDusk},
                   {-12, kNauticalDawn, kNauticalDusk},
                   {-18, kAstronomicalDawn, kAstronomicalDusk}};
  for (SunMethod method : {SunMethod::kClassic, SunMethod::kPrecise}) {
    for (int latitude : {-50 * 60, 0, 39 * 60 + 44, 59 * 60}) {
      for (int month = 1; month <= 12; month += 1) {
        DateParts date = gregoriandate(2026, month, 21);
        SunComputation c;
        SunEvents events = suneventsby(method, c, date, static_cast<int16_t>(latitude), 6300, -420);
        std::vector<AngleEvents> angles = sunangleevents(
            method, date, static_cast<int16_t>(latitude), 6300, -420, {-6, -12, -18});
        for (size_t i = 0; i < 3; ++i) {
          const int32_t ours[2] = {angles[i].morning, angles[i].evening};
          const int32_t theirs[2] = {events[twilights[i].morning], events[twilights[i].evening]};
          for (int side = 0; side < 2; ++side) {
            ASSERT_EQ(ours[side] < 0, theirs[side] < 0) << latitude << " " << month;
            // The twilights' table rounds the cosines as written; the sine
            // of the altitude rounds a little differently.
            if (theirs[side] >= 0) {
              EXPECT_LE(aroundclock(ours[side], theirs[side]), 1);
            }
          }
        }
      }
    }
  }
}

TEST(SunAngles, NoEventWhereTheSunDoesNotReachTheAltitude) {
  // Tromso at midwinter: the sun stays below -1.5 deg; at midsummer it never
  // sinks below 0; Quito at the equinox never passes 89.9 deg.
  for (SunMethod method : {SunMethod::kClassic, SunMethod::kPrecise}) {
    AngleEvents winter =
        sunangleevents(method, gregoriandate(2026, 12, 21), 69 * 60 + 39, -(18 * 60 + 57), 60, {0})
            .front();
    EXPECT_EQ(winter.morning, kNoEvent);
    EXPECT_EQ(winter.evening, kNoEvent);
    AngleEvents summer =
        sunangleevents(method, gregoriandate(2026, 6, 21), 69 * 60 + 39, -(18 * 60 + 57), 120, {0})
            .front();
    EXPECT_EQ(summer.morning, kNoEvent);
    EXPECT_EQ(summer.evening, kNoEvent);
    std::vector<AngleEvents> quito =
        sunangleevents(method, gregoriandate(2026, 6, 21), -13, 4711, -300, {89.9, 45});
    EXPECT_EQ(quito[0].morning, kNoEvent);
    EXPECT_NE(quito[1].morning, kNoEvent);
    EXPECT_LT(quito[1].morning, quito[1].evening);
  }
  EXPECT_TRUE(sunangleevents(SunMethod::kClassic, gregoriandate(2026, 1, 1), 0, 0, 0, {}).empty());
}

}  // namespace

// The sun's details by each method against the astronomy-engine ephemeris
// (tests/data/sundetails, with its provenance), within the method's accuracy:
// the classic sunrise and sunset are within 2 minutes below 60 degrees of
// latitude and drift further beyond, the precise ones within seconds
// (docs/accuracy.md).

#include "solar/sundetails.h"

#include <gtest/gtest.h>

#include "programrun.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solar/precise.h"
#include "solar/sunevents.h"

namespace {

struct Case {
  int year, month, day, latitude, longitude, zone;
  std::string place;
  int32_t noon;
  double noonAltitude;
  int32_t riseLow, riseHigh, setHigh, setLow, riseLowest, setLowest;
  std::string riseAzimuth, setAzimuth;
  int32_t dayLength;
  std::string change;
};

std::vector<Case> readcases() {
  std::vector<Case> cases;
  for (const std::string& line : programrun::fixturelines("sundetails/reference.tsv")) {
    // Empty angles and changes stand between two blanks; keep them as cells.
    std::vector<std::string> cells;
    std::string cell;
    for (char c : line) {
      if (c == ' ') {
        cells.push_back(cell);
        cell.clear();
      } else {
        cell += c;
      }
    }
    cells.push_back(cell);
    if (cells.size() != 19) ADD_FAILURE() << "bad reference line: " << line;
    if (cells.size() != 19) continue;
    auto n = [&](int i) { return std::atoi(cells[i].c_str()); };
    cases.push_back({n(0), n(1), n(2), n(3), n(4), n(5), cells[6], n(7),
                     std::atof(cells[8].c_str()), n(9), n(10), n(11), n(12), n(13), n(14),
                     cells[15], cells[16], n(17), cells[18]});
  }
  return cases;
}

// A time within `tolerance` seconds of the reference, or both without event.
void expecttime(int32_t ours, int32_t reference, int tolerance, const std::string& what) {
  if (reference < 0 || ours < 0) {
    EXPECT_EQ(ours < 0, reference < 0) << what << ": ours " << ours << ", reference " << reference;
    return;
  }
  EXPECT_LE(std::abs(ours - reference), tolerance)
      << what << ": ours " << ours << ", reference " << reference;
}

void expectangle(const std::optional<double>& ours, const std::string& reference, double tolerance,
                 const std::string& what) {
  ASSERT_EQ(ours.has_value(), !reference.empty()) << what;
  if (ours) {
    EXPECT_NEAR(*ours, std::atof(reference.c_str()), tolerance) << what;
  }
}

// How far a method may be from the ephemeris: seconds, and degrees.
struct Tolerance {
  int noon;
  double noonAltitude;
  int crossing;  // the golden and blue hours' ends
  double azimuth;
  int dayLength;
  double change;
};

// Every figure of the method's details for each case against the ephemeris.
void expectephemeris(SunMethod method, Tolerance (*tolerance)(bool polar)) {
  std::vector<Case> cases = readcases();
  ASSERT_FALSE(cases.empty());
  for (const Case& c : cases) {
    const Tolerance t = tolerance(std::abs(c.latitude) >= 60 * 60);
    std::string at = c.place + " " + std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                     std::to_string(c.day);
    SunDetails d =
        sundetails(method, gregoriandate(c.year, c.month, c.day), static_cast<int16_t>(c.latitude),
                   static_cast<int16_t>(c.longitude), static_cast<int16_t>(c.zone));
    expecttime(d.noon, c.noon, t.noon, at + " noon");
    EXPECT_NEAR(d.noonAltitude, c.noonAltitude, t.noonAltitude) << at << " noon altitude";
    expecttime(d.goldenMorning.start, c.riseLow, t.crossing, at + " golden morning start");
    expecttime(d.goldenMorning.end, c.riseHigh, t.crossing, at + " golden morning end");
    expecttime(d.goldenEvening.start, c.setHigh, t.crossing, at + " golden evening start");
    expecttime(d.goldenEvening.end, c.setLow, t.crossing, at + " golden evening end");
    expecttime(d.blueMorning.start, c.riseLowest, t.crossing, at + " blue morning start");
    expecttime(d.blueMorning.end, c.riseLow, t.crossing, at + " blue morning end");
    expecttime(d.blueEvening.start, c.setLow, t.crossing, at + " blue evening start");
    expecttime(d.blueEvening.end, c.setLowest, t.crossing, at + " blue evening end");
    expectangle(d.sunriseAzimuth, c.riseAzimuth, t.azimuth, at + " sunrise azimuth");
    expectangle(d.sunsetAzimuth, c.setAzimuth, t.azimuth, at + " sunset azimuth");
    expecttime(d.dayLength, c.dayLength, t.dayLength, at + " day length");
    std::optional<double> change;
    if (d.dayLengthChange) change = *d.dayLengthChange;
    expectangle(change, c.change, t.change, at + " day length change");
  }
}

TEST(SunDetails, AgreesWithTheEphemerisWithinTheClassicAccuracy) {
  // Crossings of low altitudes at a shallow angle move most with the model's errors.
  expectephemeris(SunMethod::kClassic, [](bool polar) {
    return polar ? Tolerance{30, 0.2, 20 * 60, 2.0, 10 * 60, 60}
                 : Tolerance{30, 0.2, 150, 0.5, 150, 10};
  });
}

TEST(SunDetails, AgreesWithTheEphemerisWithinThePreciseAccuracy) {
  // Seconds and hundredths of a degree; crossings at a shallow angle (the
  // golden hour in the polar summer) move furthest with the sun's place.
  expectephemeris(SunMethod::kPrecise, [](bool polar) {
    int crossing = polar ? 10 : 3;
    return Tolerance{2, 0.01, crossing, 0.01, crossing, 3};
  });
}

TEST(SunDetails, PreciseDayLengthIsThePreciseSunriseToSunset) {
  // The method's own events, not the classic ones, and the library's record
  // untouched by it.
  const SunEvents& classic = sunevents(gregoriandate(2026, 6, 21), 3806, -624, 120);
  SunEvents kept = classic;
  SunComputation today, before;
  sunprecise(today, gregoriandate(2026, 6, 21), 3806, -624, 120);
  sunprecise(before, gregoriandate(2026, 6, 20), 3806, -624, 120);
  SunDetails d = sundetails(SunMethod::kPrecise, gregoriandate(2026, 6, 21), 3806, -624, 120);
  EXPECT_EQ(d.dayLength, today.events[kSunset] - today.events[kSunrise]);
  ASSERT_TRUE(d.dayLengthChange.has_value());
  EXPECT_EQ(*d.dayLengthChange, d.dayLength - (before.events[kSunset] - before.events[kSunrise]));
  for (int i = 0; i < kSunEventCount; ++i) EXPECT_EQ(sunEvents[i], kept[i]) << i;
}

TEST(SunDetails, LeavesTheLibraryRecordsAsTheyWere) {
  DateParts date = gregoriandate(1993, 12, 21);
  SunEvents expected = sunevents(date, 2128, 5851, -360);
  SolarState state = solarState;
  sundetails(SunMethod::kClassic, gregoriandate(2026, 6, 21), 4179, -1137, 120);
  for (int i = 0; i < kSunEventCount; ++i) EXPECT_EQ(sunEvents[i], expected[i]) << i;
  EXPECT_EQ(solarState.declination, state.declination);
  EXPECT_EQ(solarState.latitude, state.latitude);
}

TEST(SunDetails, DayLengthChangeIsTheDifferenceOfTheClassicDayLengths) {
  // The worked day of the classic method: 35140 s; the day before by the same method.
  DateParts date = gregoriandate(1993, 12, 21);
  const SunEvents& before = sunevents(gregoriandate(1993, 12, 20), 2128, 5851, -360);
  int32_t lengthBefore = before[kSunset] - before[kSunrise];
  SunDetails d = sundetails(SunMethod::kClassic, date, 2128, 5851, -360);
  EXPECT_EQ(d.dayLength, 35140);
  ASSERT_TRUE(d.dayLengthChange.has_value());
  EXPECT_EQ(*d.dayLengthChange, 35140 - lengthBefore);
}

TEST(SunDetails, DayBeforeCountsAsTheComputationDoes) {
  struct {
    int y, m, d, py, pm, pd;
  } cases[] = {
      {2026, 3, 15, 2026, 3, 14}, {2026, 1, 1, 2025, 12, 31}, {2024, 3, 1, 2024, 2, 29},
      {2026, 3, 1, 2026, 2, 28},  {2000, 3, 1, 2000, 2, 29},  {1900, 3, 1, 1900, 2, 28},
      {2026, 2, 30, 2026, 2, 29}, {2026, 5, 1, 2026, 4, 30},
  };
  for (const auto& c : cases) {
    DateParts p = daybefore(gregoriandate(c.y, c.m, c.d));
    EXPECT_EQ(p.century * 100 + p.yearOfCentury, c.py) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(p.month, c.pm) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(p.day, c.pd) << c.y << "-" << c.m << "-" << c.d;
  }
}

}  // namespace

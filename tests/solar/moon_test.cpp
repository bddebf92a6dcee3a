// The moon: its place against the worked examples of Meeus's Astronomical
// Algorithms, its days and phases against the astronomy-engine ephemeris (a
// fixture, see tests/data/moon/README.md), and its conventions.
#include "solar/moon.h"

#include <gtest/gtest.h>

#include "programrun.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solar/precise.h"

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// Unix seconds of a TT instant given as a Julian ephemeris day.
double unixoftt(double jde) {
  const double tt = (jde - 2440587.5) * 86400.0;
  return tt - deltat(2000.0 + (jde - 2451545.0) / 365.25);
}

// An instant of the fixture: "none" is no event.
std::optional<double> instantof(const std::string& field) {
  if (field == "none") return std::nullopt;
  return std::stod(field);
}

std::vector<std::vector<std::string>> fixture(const char* name) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : programrun::fixturelines(std::string("moon/") + name)) {
    std::istringstream fields(line);
    std::vector<std::string> row;
    for (std::string f; fields >> f;) row.push_back(f);
    rows.push_back(row);
  }
  return rows;
}

TEST(MoonPlace, MeeusExample47a) {
  // 1992 April 12, 0h TD: apparent longitude 133.167265, latitude -3.229126,
  // distance 368409.7 km, right ascension 134.688470, declination 13.768368.
  const MoonPlace p = moonplace(unixoftt(2448724.5));
  EXPECT_NEAR(p.longitude / kRad, 133.167265, 0.5 / 3600);
  EXPECT_NEAR(p.latitude / kRad, -3.229126, 0.5 / 3600);
  EXPECT_NEAR(p.distanceKm, 368409.7, 0.5);
  EXPECT_NEAR(p.rightAscension / kRad, 134.688470, 0.5 / 3600);
  EXPECT_NEAR(p.declination / kRad, 13.768368, 0.5 / 3600);
}

TEST(MoonPhases, MeeusExamples49) {
  // 49.a: new moon 1977 February 18, JDE 2443192.65118; 49.b: last quarter
  // 2044 January 21, JDE 2467636.49186 (lunations -283 and 544).
  EXPECT_NEAR(principalphaseinstant(-283, PrincipalPhase::kNewMoon), unixoftt(2443192.65118), 1);
  EXPECT_NEAR(principalphaseinstant(544, PrincipalPhase::kLastQuarter), unixoftt(2467636.49186), 1);
}

TEST(MoonPhases, AgainstTheEphemerisInOrder) {
  const auto rows = fixture("phases.tsv");
  ASSERT_EQ(rows.size(), 99u);  // 2025 and 2026
  double after = std::stod(rows[0][1]) - 86400 * 3;
  for (const auto& row : rows) {
    const PhaseInstant p = nextprincipalphase(after);
    EXPECT_EQ(static_cast<int>(p.phase), std::stoi(row[0]));
    EXPECT_NEAR(p.instant, std::stod(row[1]), 30) << row[1];
    after = p.instant;
  }
}

TEST(MoonDays, AgainstTheEphemeris) {
  const auto rows = fixture("days.tsv");
  ASSERT_EQ(rows.size(), 120u);
  MoonSky sky;
  for (const auto& r : rows) {
    const MoonObserver at{std::stod(r[3]), std::stod(r[4]), 0};
    const int64_t start = std::stoll(r[6]);
    const MoonDay d = sky.day(at, start, start + 86400, start + 43200);
    const std::optional<double> ours[3] = {d.rise, d.set, d.transit};
    for (int i = 0; i < 3; ++i) {
      const std::optional<double> ref = instantof(r[7 + i]);
      ASSERT_EQ(ours[i].has_value(), ref.has_value())
          << r[0] << "-" << r[1] << "-" << r[2] << " " << i;
      if (ref) {
        EXPECT_NEAR(*ours[i], *ref, 5) << r[0] << "-" << r[1] << "-" << r[2] << " " << i;
      }
    }
    EXPECT_NEAR(d.illumination, std::stod(r[10]), 0.001);
  }
}

TEST(MoonDays, ConventionsOfTheEvents) {
  MoonSky sky;
  // 2025-01-01, Greenwich day, London: the rise is where the upper limb
  // stands at -34', the transit where it culminates.
  const MoonObserver london{51.5, 0.12, 0};
  const int64_t start = 1735689600;
  const MoonDay d = sky.day(london, start, start + 86400, start + 43200);
  ASSERT_TRUE(d.rise && d.set && d.transit);
  EXPECT_NEAR(sky.upperlimbaltitude(london, *d.rise), -34.0 / 60, 1e-4);
  EXPECT_NEAR(sky.upperlimbaltitude(london, *d.set), -34.0 / 60, 1e-4);
  const double high = sky.upperlimbaltitude(london, *d.transit);
  EXPECT_LT(sky.upperlimbaltitude(london, *d.transit - 600), high);
  EXPECT_LT(sky.upperlimbaltitude(london, *d.transit + 600), high);
  // A dip of the horizon brings the rise earlier and the set later.
  const MoonDay high10 = sky.day(MoonObserver{51.5, 0.12, 10}, start, start + 86400, start + 43200);
  EXPECT_LT(*high10.rise, *d.rise - 30);
  EXPECT_GT(*high10.set, *d.set + 30);
  EXPECT_NEAR(sky.upperlimbaltitude(london, *high10.rise), -44.0 / 60, 1e-4);
}

TEST(MoonDays, ThePolesAndTheWindow) {
  MoonSky sky;
  // At 80 N the moon near its northern standstill stays up for days, and
  // some days later stays down: no events, a normal result.
  const MoonObserver north{80, 0, 0};
  int upAllDay = 0, downAllDay = 0;
  for (int64_t day = 0; day < 30; ++day) {
    const int64_t start = 1735689600 + day * 86400;
    const MoonDay d = sky.day(north, start, start + 86400, start + 43200);
    if (!d.rise && !d.set) (d.upAtStart ? upAllDay : downAllDay) += 1;
  }
  EXPECT_GT(upAllDay, 3);
  EXPECT_GT(downAllDay, 3);
  // An event belongs to the window that holds it: the halves of a day find
  // the whole day's events between them.
  const MoonObserver london{51.5, 0.12, 0};
  const int64_t start = 1735689600;
  const MoonDay whole = sky.day(london, start, start + 86400, start + 43200);
  const MoonDay first = sky.day(london, start, start + 43200, start + 43200);
  const MoonDay second = sky.day(london, start + 43200, start + 86400, start + 43200);
  for (auto member : {&MoonDay::rise, &MoonDay::set, &MoonDay::transit}) {
    const auto& w = whole.*member;
    const auto& f = first.*member;
    const auto& s = second.*member;
    ASSERT_TRUE(w);
    EXPECT_NE(f.has_value(), s.has_value());
    EXPECT_NEAR(f ? *f : *s, *w, 0.1);
  }
}

TEST(MoonDays, APlacesDayIsTheDateOnItsClock) {
  // Oklahoma City by the classic rule: on 21 June 2026 the daylight hour is
  // added, so the day runs from 00:00 CDT (05:00 UT); on 21 December from
  // 00:00 CST (06:00 UT).
  const Place okc = fixedplace(35 * 60 + 28, 97 * 60 + 31, -360, "CST", true);
  const DateParts june = gregoriandate(2026, 6, 21), december = gregoriandate(2026, 12, 21);
  EXPECT_EQ(moondaystart(okc, june), unixmidnight(june) + 5 * 3600);
  EXPECT_EQ(moondaystart(okc, december), unixmidnight(december) + 6 * 3600);
  MoonSky sky;
  const MoonDay day = moonon(sky, okc, june);
  const int64_t start = moondaystart(okc, june);
  const MoonDay same = sky.day(moonobserver(okc), start, start + 86400, start + 43200);
  ASSERT_TRUE(day.rise && same.rise);
  EXPECT_EQ(*day.rise, *same.rise);
  EXPECT_EQ(day.illumination, same.illumination);
  // The local date of an instant: 04:59 UT on 21 June is still 20 June there.
  const int64_t justBefore = unixmidnight(june) + 5 * 3600 - 60;
  EXPECT_EQ(daynumber(localdateon(okc, justBefore)), daynumber(june) - 1);
  EXPECT_EQ(daynumber(localdateon(okc, justBefore + 120)), daynumber(june));
}

TEST(MoonDays, PhaseNames) {
  MoonSky sky;
  const MoonObserver greenwich{51.48, 0, 0};
  // 2025: new moon 29 January 12:36 UT, first quarter 5 February 08:02,
  // full moon 12 February 13:53, last quarter 20 February 17:33.
  struct Case {
    int64_t dayStart;
    MoonPhase phase;
  };
  const int64_t jan29 = 1738108800;
  const Case cases[] = {
      {jan29 - 86400, MoonPhase::kWaningCrescent},
      {jan29, MoonPhase::kNewMoon},
      {jan29 + 86400, MoonPhase::kWaxingCrescent},
      {jan29 + 7 * 86400, MoonPhase::kFirstQuarter},
      {jan29 + 8 * 86400, MoonPhase::kWaxingGibbous},
      {jan29 + 14 * 86400, MoonPhase::kFullMoon},
      {jan29 + 15 * 86400, MoonPhase::kWaningGibbous},
      {jan29 + 22 * 86400, MoonPhase::kLastQuarter},
  };
  for (const Case& c : cases) {
    const MoonDay d = sky.day(greenwich, c.dayStart, c.dayStart + 86400, c.dayStart + 43200);
    EXPECT_EQ(d.phase, c.phase) << c.dayStart;
  }
  EXPECT_STREQ(moonphasename(MoonPhase::kWaxingGibbous), "Waxing Gibbous");
  EXPECT_STREQ(moonphasekey(MoonPhase::kLastQuarter), "last_quarter");
  // Full moon: nearly all lit, the phase angle small.
  const MoonDay full =
      sky.day(greenwich, jan29 + 14 * 86400, jan29 + 15 * 86400, jan29 + 14 * 86400 + 43200);
  EXPECT_GT(full.illumination, 0.99);
  EXPECT_LT(full.phaseAngle, 12);
}

}  // namespace

#include "solar/precise.h"

#include <cmath>

// Angles in degrees where the literature gives them so, radians in the
// trigonometry; time in days since J2000.0 (2000-01-01 12:00) of UT, with
// TT = UT + deltat for the sun's position.

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kDaysPerCentury = 36525.0;
// Sidereal degrees per day of UT (Meeus 12.4).
constexpr double kSiderealRate = 360.98564736629;

double rad(double degrees) { return degrees * kRad; }

// Days from 2000-01-01 to year-month-day (a day past the end of its month
// counts on into the next, as the classic method's day of the year does).
constexpr int64_t kDays1970To2000 = 10957;
int64_t daysfrom2000(int year, int month, int day) {
  return daysfromcivil(year, month, day) - kDays1970To2000;
}

// What the position step leaves for the event step: the sun's apparent
// longitude around one instant, as a value with its first and second rates,
// and what stays fixed over the day.
struct SunDay {
  double reference;     // the instant, days since J2000.0 UT
  double longitude;     // apparent ecliptic longitude there, radians
  double rate;          // radians a day
  double acceleration;  // radians a day a day
  double sinLongitude, cosLongitude;
  double sinObliquity, cosObliquity;
  double sidereal;  // apparent sidereal time at Greenwich there, radians
  double distance;  // AU
};

// Meeus (1988) ch. 18: the largest perturbations of the longitude by Venus,
// Jupiter and the Moon, and a long-period term, in degrees; its T counts from
// 1900 January 0.5, one Julian century before J2000.0 (t: centuries of TT).
double perturbations(double t) {
  const double t1 = t + 1.0;
  const double a = rad(153.23 + 22518.7541 * t1);
  const double b = rad(216.57 + 45037.5082 * t1);
  const double c = rad(312.69 + 32964.3577 * t1);
  const double d = rad(350.74 + 445267.1142 * t1 - 0.00144 * t1 * t1);
  const double ee = rad(231.19 + 20.20 * t1);
  return 0.00134 * std::cos(a) + 0.00154 * std::cos(b) + 0.00200 * std::cos(c) +
         0.00179 * std::sin(d) + 0.00178 * std::sin(ee);
}

// Meeus (1998) ch. 22: nutation in longitude to 0.5" and the obliquity
// (22.2, with the nutation in obliquity's main term), both in degrees.
struct Nutation {
  double longitude, obliquity;
};
Nutation nutationat(double t, double meanLongitude) {
  const double t2 = t * t;
  const double omega = rad(125.04452 - 1934.136261 * t);
  const double moonLongitude = rad(218.3165 + 481267.8813 * t);
  const double sinOmega = std::sin(omega), cosOmega = std::cos(omega);
  const double twoL = rad(2 * meanLongitude);
  const double nutation = (-17.20 * sinOmega - 1.32 * std::sin(twoL) -
                           0.23 * std::sin(2 * moonLongitude) + 0.21 * 2 * sinOmega * cosOmega) /
                          3600.0;
  const double obliquity =
      23.4392911 - 0.0130041667 * t - 1.6389e-7 * t2 + 5.0361e-7 * t2 * t + 0.00256 * cosOmega;
  return Nutation{nutation, obliquity};
}

// The sun at `ut` (days since J2000.0), `tt` the same instant in TT.
SunDay sunday(double ut, double tt) {
  const double t = tt / kDaysPerCentury;  // Julian centuries of TT
  const double t2 = t * t;
  // Meeus (1998) 25.2-25.4: geometric mean longitude, mean anomaly,
  // eccentricity, equation of the centre.
  const double meanLongitude = 280.46646 + 36000.76983 * t + 0.0003032 * t2;
  const double anomalyDeg = 357.52911 + 35999.05029 * t - 0.0001537 * t2;
  const double e = 0.016708634 - 0.000042037 * t - 0.0000001267 * t2;
  const double m = rad(anomalyDeg);
  const double sinM = std::sin(m), cosM = std::cos(m);
  const double sin2M = 2 * sinM * cosM, cos2M = cosM * cosM - sinM * sinM;
  const double sin3M = sin2M * cosM + cos2M * sinM, cos3M = cos2M * cosM - sin2M * sinM;
  const double c1 = 1.914602 - 0.004817 * t - 0.000014 * t2;
  const double c2 = 0.019993 - 0.000101 * t;
  const double c3 = 0.000289;
  const double centre = c1 * sinM + c2 * sin2M + c3 * sin3M;

  const double perturbation = perturbations(t);

  // The distance (25.5) serves only the aberration, the semidiameter and the
  // parallax, where its perturbations (under 3e-5 AU) change nothing.
  // cos(M + C) from cos M and sin M, C being small (below 0.034 rad).
  const double cr = rad(centre), cr2 = cr * cr;
  const double cosTrueAnomaly = cosM * (1 - cr2 / 2 * (1 - cr2 / 12)) - sinM * cr * (1 - cr2 / 6);
  const double distance = 1.000001018 * (1 - e * e) / (1 + e * cosTrueAnomaly);

  const Nutation n = nutationat(t, meanLongitude);
  const double nutation = n.longitude, obliquity = n.obliquity;

  // Meeus (1998) 25.10: apparent longitude, aberration 20.4898"/R.
  const double longitudeDeg =
      meanLongitude + centre + perturbation + nutation - 20.4898 / 3600.0 / distance;

  // Rates of the longitude over the day, from the derivative of the
  // equation of the centre.
  const double meanMotion = rad(35999.05029 / kDaysPerCentury);  // radians a day
  const double rate = rad(36000.76983 / kDaysPerCentury) +
                      rad(c1 * cosM + 2 * c2 * cos2M + 3 * c3 * cos3M) * meanMotion;
  const double acceleration =
      -rad(c1 * sinM + 4 * c2 * sin2M + 9 * c3 * sin3M) * meanMotion * meanMotion;

  // Meeus (1998) 12.4: mean sidereal time at Greenwich (UT), made apparent
  // by the equation of the equinoxes.
  const double tu = ut / kDaysPerCentury;
  const double sinObliquity = std::sin(rad(obliquity)), cosObliquity = std::cos(rad(obliquity));
  const double sidereal = 280.46061837 + kSiderealRate * ut + 0.000387933 * tu * tu -
                          tu * tu * tu / 38710000.0 + nutation * cosObliquity;

  SunDay s;
  s.reference = ut;
  s.longitude = rad(longitudeDeg);
  s.rate = rate;
  s.acceleration = acceleration;
  s.sinLongitude = std::sin(s.longitude);
  s.cosLongitude = std::cos(s.longitude);
  s.sinObliquity = sinObliquity;
  s.cosObliquity = cosObliquity;
  s.sidereal = rad(sidereal);
  s.distance = distance;
  return s;
}

// The sine and cosine of the longitude `dt` days from the reference: a change
// of at most about 0.01 rad over the day, so the sums of the small angle
// replace a call (the terms left out are below 1e-12).
void longitudeat(const SunDay& s, double dt, double& sinL, double& cosL) {
  const double x = (s.rate + 0.5 * s.acceleration * dt) * dt;
  const double x2 = x * x;
  const double sinX = x * (1 - x2 / 6 * (1 - x2 / 20));
  const double cosX = 1 - x2 / 2 * (1 - x2 / 12);
  sinL = s.sinLongitude * cosX + s.cosLongitude * sinX;
  cosL = s.cosLongitude * cosX - s.sinLongitude * sinX;
}

double sinDeclinationat(const SunDay& s, double dt) {
  double sinL, cosL;
  longitudeat(s, dt, sinL, cosL);
  return s.sinObliquity * sinL;
}

// The place: sine and cosine of the latitude, the longitude in radians
// (west positive).
struct Observer {
  double sinLatitude, cosLatitude;
  double longitudeWest;
};

// The local sidereal time near one instant: its sine and cosine there, so
// that an instant close by needs no call (the sums of the small angle, up
// to 0.7 rad, leave out terms below 1e-10). The events of one side of the
// day mostly lie that near one another.
struct SiderealNear {
  double at = 0, sinT = 0, cosT = 1;
  bool known = false;
};

void siderealat(const SunDay& s, const Observer& o, double dt, SiderealNear& near, double& sinT,
                double& cosT) {
  const double x = rad(kSiderealRate) * (dt - near.at);
  if (!near.known || std::fabs(x) > 0.7) {
    const double theta = s.sidereal + rad(kSiderealRate) * dt - o.longitudeWest;
    near.at = dt;
    near.sinT = std::sin(theta);
    near.cosT = std::cos(theta);
    near.known = true;
    sinT = near.sinT;
    cosT = near.cosT;
    return;
  }
  const double x2 = x * x;
  const double sinX =
      x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110)))));
  const double cosX = 1 - x2 / 2 * (1 - x2 / 12 * (1 - x2 / 30 * (1 - x2 / 56 * (1 - x2 / 90))));
  sinT = near.sinT * cosX + near.cosT * sinX;
  cosT = near.cosT * cosX - near.sinT * sinX;
}

// The sine of the sun's altitude `dt` days from the reference, and its rate
// in a day (the sun's own motion, a thousandth of the earth's turn, left out
// of the rate: it only slows the convergence a little).
double sinaltitude(const SunDay& s, const Observer& o, double dt, SiderealNear& near,
                   double& ratePerDay) {
  double sinL, cosL, sinT, cosT;
  longitudeat(s, dt, sinL, cosL);
  siderealat(s, o, dt, near, sinT, cosT);
  // With the hour angle H = theta - right ascension:
  // cos(decl) cos H and cos(decl) sin H, from the longitude directly.
  const double cosDecCosH = cosT * cosL + sinT * s.cosObliquity * sinL;
  const double cosDecSinH = sinT * cosL - cosT * s.cosObliquity * sinL;
  const double sinDecl = s.sinObliquity * sinL;
  ratePerDay = -o.cosLatitude * cosDecSinH * rad(kSiderealRate);
  return o.sinLatitude * sinDecl + o.cosLatitude * cosDecCosH;
}

// The instant, as dt from the reference, between `low` and `high` (where the
// altitude lies below and above the target) at which the sine of the
// altitude equals `target`: Meeus's ch. 15 corrections (a Newton step on the
// altitude), falling back to halving the bracket where a step leaves it.
double solve(const SunDay& s, const Observer& o, double target, double low, double high,
             double guess, SiderealNear& near) {
  // low may lie after high (setting side).
  double t = guess;
  for (int i = 0; i < 40; ++i) {
    double rate;
    const double f = sinaltitude(s, o, t, near, rate) - target;
    if (f < 0)
      low = t;
    else
      high = t;
    double next = (rate != 0) ? t - f / rate : 0.5 * (low + high);
    const bool inside = (next - low) * (next - high) <= 0;
    if (!inside) next = 0.5 * (low + high);
    const double step = next - t;
    t = next;
    // A Newton step of under 9 s leaves an error of its square's order (and
    // of the rate's 0.3 % left out), well under 0.1 s: no further look.
    if (inside && std::fabs(step) < 1e-4) break;
    if (std::fabs(step) < 2e-7) break;  // 0.02 s, for the halving steps
  }
  return t;
}

// The sines of the twilights' geometric altitudes -6, -12 and -18 deg, each
// raised by the mean parallax 8.794" cos h.
const double kSinCivil = std::sin(rad(-6.0 + 8.794 / 3600.0 * std::cos(rad(6.0))));
const double kSinNautical = std::sin(rad(-12.0 + 8.794 / 3600.0 * std::cos(rad(12.0))));
const double kSinAstronomical = std::sin(rad(-18.0 + 8.794 / 3600.0 * std::cos(rad(18.0))));

// Cosines of the hour angle are clamped where rounding takes them past 1.
double clampedacos(double x) { return std::acos(x > 1 ? 1 : (x < -1 ? -1 : x)); }

int32_t clockseconds(double instant, double localMidnight) {
  if (!std::isfinite(instant)) return kNoEvent;  // no place or date gives one; kept off the cast
  double seconds = std::floor((instant - localMidnight) * 86400.0);
  seconds = std::fmod(seconds, 86400.0);
  if (seconds < 0) seconds += 86400.0;
  return static_cast<int32_t>(seconds);
}

void eventsinto(SunEvents& out, const DateParts& date, int16_t latitudeMinutes,
                int16_t longitudeMinutes, int16_t zoneMinutes, SunEventMask wanted,
                double dipDegrees);

}  // namespace

// A table of polynomials, one a line.
// clang-format off
double deltat(double y) {
  // F. Espenak and J. Meeus, "Polynomial expressions for Delta T", NASA
  // Five Millennium Canon of Solar Eclipses (2006), seconds.
  if (y < -500 || y >= 2150) {
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u;
  }
  if (y < 500) {
    const double u = y / 100;
    return 10583.6 + u * (-1014.41 + u * (33.78311 + u * (-5.952053 + u * (-0.1798452 + u * (0.022174192 + u * 0.0090316521)))));
  }
  if (y < 1600) {
    const double u = (y - 1000) / 100;
    return 1574.2 + u * (-556.01 + u * (71.23472 + u * (0.319781 + u * (-0.8503463 + u * (-0.005050998 + u * 0.0083572073)))));
  }
  if (y < 1700) {
    const double u = y - 1600;
    return 120 + u * (-0.9808 + u * (-0.01532 + u / 7129.0));
  }
  if (y < 1800) {
    const double u = y - 1700;
    return 8.83 + u * (0.1603 + u * (-0.0059285 + u * (0.00013336 - u / 1174000.0)));
  }
  if (y < 1860) {
    const double u = y - 1800;
    return 13.72 + u * (-0.332447 + u * (0.0068612 + u * (0.0041116 + u * (-0.00037436 + u * (0.0000121272 + u * (-0.0000001699 + u * 0.000000000875))))));
  }
  if (y < 1900) {
    const double u = y - 1860;
    return 7.62 + u * (0.5737 + u * (-0.251754 + u * (0.01680668 + u * (-0.0004473624 + u / 233174.0))));
  }
  if (y < 1920) {
    const double u = y - 1900;
    return -2.79 + u * (1.494119 + u * (-0.0598939 + u * (0.0061966 - u * 0.000197)));
  }
  if (y < 1941) {
    const double u = y - 1920;
    return 21.20 + u * (0.84493 + u * (-0.076100 + u * 0.0020936));
  }
  if (y < 1961) {
    const double u = y - 1950;
    return 29.07 + u * (0.407 + u * (-1 / 233.0 + u / 2547.0));
  }
  if (y < 1986) {
    const double u = y - 1975;
    return 45.45 + u * (1.067 + u * (-1 / 260.0 - u / 718.0));
  }
  if (y < 2005) {
    const double u = y - 2000;
    return 63.86 + u * (0.3345 + u * (-0.060374 + u * (0.0017275 + u * (0.000651814 + u * 0.00002373599))));
  }
  if (y < 2050) {
    const double u = y - 2000;
    return 62.92 + u * (0.32217 + u * 0.005589);
  }
  const double u = (y - 1820) / 100;
  return -20 + 32 * u * u - 0.5628 * (2150 - y);
}
// clang-format on

const SunEvents& sunprecise(const DateParts& date, int16_t latitudeMinutes,
                            int16_t longitudeMinutes, int16_t zoneMinutes) {
  eventsinto(sunEvents, date, latitudeMinutes, longitudeMinutes, zoneMinutes, kAllSunEvents, 0);
  return sunEvents;
}

const SunEvents& sunprecise(SunComputation& c, const DateParts& date, int16_t latitudeMinutes,
                            int16_t longitudeMinutes, int16_t zoneMinutes, SunEventMask wanted,
                            double dipDegrees) {
  eventsinto(c.events, date, latitudeMinutes, longitudeMinutes, zoneMinutes, wanted, dipDegrees);
  return c.events;
}

namespace {

// The day's culminations for an observer: the transit nearest the reference
// noon and the lower culminations on either side, with the sun's altitude
// at each (as sines).
struct DayShape {
  double hourRate;  // radians a day
  double transit;   // days from the reference
  double culmination[2];
  double sinDecTransit, cosDecTransit;
  double sinHigh;
  double sinLow[2];
};

DayShape dayshape(const SunDay& s, const Observer& o) {
  DayShape d;
  // The hour angle advances at the sidereal rate less the sun's own motion
  // in right ascension.
  const double sinDecNoon = s.sinObliquity * s.sinLongitude;
  const double cosDec2Noon = 1 - sinDecNoon * sinDecNoon;
  const double raRate = s.rate * s.cosObliquity / cosDec2Noon;
  d.hourRate = rad(kSiderealRate) - raRate;
  const double ra = std::atan2(s.cosObliquity * s.sinLongitude, s.cosLongitude);
  const double hourAngle = std::remainder(s.sidereal - o.longitudeWest - ra, 2 * kPi);
  d.transit = -hourAngle / d.hourRate;
  const double halfDay = kPi / d.hourRate;
  d.culmination[0] = d.transit - halfDay;
  d.culmination[1] = d.transit + halfDay;

  // Altitude at the culminations: cos(lat - decl) above, -cos(lat + decl)
  // below, each with the declination of its own instant.
  d.sinDecTransit = sinDeclinationat(s, d.transit);
  d.cosDecTransit = std::sqrt(1 - d.sinDecTransit * d.sinDecTransit);
  d.sinHigh = o.cosLatitude * d.cosDecTransit + o.sinLatitude * d.sinDecTransit;
  for (int side = 0; side < 2; ++side) {
    const double sd = sinDeclinationat(s, d.culmination[side]);
    d.sinLow[side] = o.sinLatitude * sd - o.cosLatitude * std::sqrt(1 - sd * sd);
  }
  return d;
}

// Days from J2000.0 to 0h UT of a date.
double midnightutof(const DateParts& date) {
  const int year = yearof(date);
  return static_cast<double>(daysfrom2000(year, date.month, date.day)) - 0.5;
}

}  // namespace

// What the searches of one date and place share: the sun around the date's
// local mean noon, the place, and the day's culminations (DayShape: the
// transit, days from s.reference, nearest that noon and the lower
// culminations on either side, with the altitude at each).
struct PreciseFrame : DayShape {
  SunDay s;
  Observer o;
  double localMidnight;  // days since J2000.0 UT, where the clock times count from
  double sinHorizon;     // sunrise and sunset: the target of the sun's centre
};

namespace {

void frameinto(PreciseFrame& f, const DateParts& date, int16_t latitudeMinutes,
               int16_t longitudeMinutes, int16_t zoneMinutes) {
  const int year = yearof(date);
  // 0h UT of the date, and the local midnight the times count from.
  const double midnightUT = midnightutof(date);
  f.localMidnight = midnightUT - zoneMinutes / 1440.0;

  Observer& o = f.o;
  const double latitude = rad(latitudeMinutes / 60.0);
  o.sinLatitude = std::sin(latitude);
  o.cosLatitude = std::cos(latitude);
  o.longitudeWest = rad(longitudeMinutes / 60.0);

  // The sun around the date's local mean noon.
  const double noon = midnightUT + 0.5 + longitudeMinutes / 60.0 / 360.0;
  const double tt = noon + deltat(year + (date.month - 0.5) / 12.0) / 86400.0;
  f.s = sunday(noon, tt);
  const SunDay& s = f.s;

  static_cast<DayShape&>(f) = dayshape(s, o);

  // Rise and set: the sun's centre, topocentric, at -34' less the
  // semidiameter (959.63"/R, Meeus 1998, ch. 55); the geocentric altitude is
  // higher by the parallax, 8.794"/R cos h (ch. 40). The sine of that small
  // angle as its sum (terms below 1e-11 left out).
  const double horizon =
      rad(-34.0 / 60.0 - 959.63 / 3600.0 / s.distance + 8.794 / 3600.0 / s.distance);
  f.sinHorizon = horizon * (1 - horizon * horizon / 6);
}

// The first guess of a search for the sine `target`: the hour angle of that
// altitude for the transit's declination, in days.
double hourguess(const PreciseFrame& f, double target) {
  return clampedacos((target - f.o.sinLatitude * f.sinDecTransit) /
                     (f.o.cosLatitude * f.cosDecTransit)) /
         f.hourRate;
}

// Between culmination and transit the altitude only rises (or only falls):
// the sine `target` is reached on that side when it lies between the two.
bool reaches(const PreciseFrame& f, int side, double target) {
  return target > f.sinLow[side] && target <= f.sinHigh;
}

// The instant, days from f.s.reference, at which the sine of the geocentric
// altitude reaches `target` on `side`; `reaches` must hold.
double crossingat(const PreciseFrame& f, int side, double target, double hour, SiderealNear& near) {
  const double guess = side == 0 ? f.transit - hour : f.transit + hour;
  return solve(f.s, f.o, target, f.culmination[side], f.transit, guess, near);
}

void eventsinto(SunEvents& out, const DateParts& date, int16_t latitudeMinutes,
                int16_t longitudeMinutes, int16_t zoneMinutes, SunEventMask wanted,
                double dipDegrees) {
  if (wanted == 0) {
    for (int i = 0; i < kSunEventCount; ++i) out[i] = kNoEvent;
    return;
  }
  PreciseFrame f;
  frameinto(f, date, latitudeMinutes, longitudeMinutes, zoneMinutes);
  if (dipDegrees != 0) f.sinHorizon = std::sin(std::asin(f.sinHorizon) - rad(dipDegrees));

  // The targets: the horizon, then the twilights -6, -12, -18 (constants:
  // the parallax's change with the distance, 0.15", is left out there).
  const double targets[4] = {f.sinHorizon, kSinCivil, kSinNautical, kSinAstronomical};

  SiderealNear near[2];
  for (int event = 0; event < 4; ++event) {
    const double target = targets[event];
    if (!(wanted & (suneventbit(event) | suneventbit(event + 4)))) {
      out[event] = out[event + 4] = kNoEvent;
      continue;
    }
    const double hour = hourguess(f, target);
    for (int side = 0; side < 2; ++side) {
      int32_t& slot = out[side * 4 + event];
      if (!(wanted & suneventbit(side * 4 + event)) || !reaches(f, side, target)) {
        slot = kNoEvent;
        continue;
      }
      const double instant = f.s.reference + crossingat(f, side, target, hour, near[side]);
      slot = clockseconds(instant, f.localMidnight);
    }
  }
}

// The sine of the geocentric altitude at which the topocentric altitude of
// the sun's centre is `degrees`: higher by the parallax 8.794"/R cos h.
double geocentricsine(const PreciseFrame& f, double degrees) {
  return std::sin(rad(degrees + 8.794 / 3600.0 / f.s.distance * std::cos(rad(degrees))));
}

// The hour angle's sine and cosine (times cos decl) and the declination's
// sine `dt` days from the reference, without the sidereal shortcut.
void placeat(const PreciseFrame& f, double dt, double& cosDecCosH, double& cosDecSinH,
             double& sinDecl) {
  double sinL, cosL;
  longitudeat(f.s, dt, sinL, cosL);
  const double theta = f.s.sidereal + rad(kSiderealRate) * dt - f.o.longitudeWest;
  const double sinT = std::sin(theta), cosT = std::cos(theta);
  cosDecCosH = cosT * cosL + sinT * f.s.cosObliquity * sinL;
  cosDecSinH = sinT * cosL - cosT * f.s.cosObliquity * sinL;
  sinDecl = f.s.sinObliquity * sinL;
}

}  // namespace

PreciseDay::PreciseDay(const DateParts& date, int16_t latitudeMinutes, int16_t longitudeMinutes,
                       int16_t zoneMinutes, double dipDegrees)
    : frame_(std::make_unique<PreciseFrame>()) {
  frameinto(*frame_, date, latitudeMinutes, longitudeMinutes, zoneMinutes);
  if (dipDegrees != 0)
    frame_->sinHorizon = std::sin(std::asin(frame_->sinHorizon) - rad(dipDegrees));
  // The transit estimated from the hour angle at noon, corrected by the hour
  // angle found there (the rate's change over half a day is left out of the
  // estimate; one step takes the error well below a second).
  double transit = frame_->transit;
  for (int i = 0; i < 2; ++i) {
    double cosDecCosH, cosDecSinH, sinDecl;
    placeat(*frame_, transit, cosDecCosH, cosDecSinH, sinDecl);
    transit -= std::atan2(cosDecSinH, cosDecCosH) / frame_->hourRate;
  }
  transit_ = transit;
}

PreciseDay::~PreciseDay() = default;

PreciseSunPlace precisesunat(double unixSeconds, double latitudeDegrees,
                             double longitudeEastDegrees) {
  // J2000.0 is 2000-01-01 12:00 UT, 946728000 s after 1970.
  const double ut = (unixSeconds - 946728000.0) / 86400.0;
  const double tt = ut + deltat(2000.0 + ut / 365.25) / 86400.0;
  const SunDay s = sunday(ut, tt);
  const double latitude = rad(latitudeDegrees);
  const double sinLatitude = std::sin(latitude), cosLatitude = std::cos(latitude);
  const double theta = s.sidereal + rad(longitudeEastDegrees);
  const double sinT = std::sin(theta), cosT = std::cos(theta);
  // As in sinaltitude: the hour angle's terms straight from the longitude.
  const double cosDecCosH = cosT * s.cosLongitude + sinT * s.cosObliquity * s.sinLongitude;
  const double cosDecSinH = sinT * s.cosLongitude - cosT * s.cosObliquity * s.sinLongitude;
  const double sinDecl = s.sinObliquity * s.sinLongitude;
  const double sinAltitude = sinLatitude * sinDecl + cosLatitude * cosDecCosH;
  const double geocentric =
      std::asin(sinAltitude > 1 ? 1 : (sinAltitude < -1 ? -1 : sinAltitude)) / kRad;
  // Meeus (1998) 13.5 for the azimuth, from north through east; ch. 40 for
  // the parallax in altitude (the shift in azimuth is below 0.0001 deg).
  const double east = -cosDecSinH;
  const double north = sinDecl * cosLatitude - cosDecCosH * sinLatitude;
  double azimuth = std::atan2(east, north) / kRad;
  if (azimuth < 0) azimuth += 360.0;
  const double altitude = geocentric - 8.794 / 3600.0 / s.distance * std::cos(rad(geocentric));
  return PreciseSunPlace{altitude, azimuth};
}

int32_t PreciseDay::transit() const {
  return clockseconds(frame_->s.reference + transit_, frame_->localMidnight);
}

double PreciseDay::transitaltitude() const {
  double cosDecCosH, cosDecSinH, sinDecl;
  placeat(*frame_, transit_, cosDecCosH, cosDecSinH, sinDecl);
  const PreciseFrame& f = *frame_;
  const double sinAltitude = f.o.sinLatitude * sinDecl + f.o.cosLatitude * cosDecCosH;
  const double geocentric =
      std::asin(sinAltitude > 1 ? 1 : (sinAltitude < -1 ? -1 : sinAltitude)) / kRad;
  return geocentric - 8.794 / 3600.0 / f.s.distance * std::cos(rad(geocentric));
}

int32_t PreciseDay::crossing(int side, double degrees) const {
  const double target = geocentricsine(*frame_, degrees);
  if (!reaches(*frame_, side, target)) return kNoEvent;
  SiderealNear near;
  const double at = crossingat(*frame_, side, target, hourguess(*frame_, target), near);
  return clockseconds(frame_->s.reference + at, frame_->localMidnight);
}

std::optional<double> PreciseDay::eventazimuth(int side) const {
  const PreciseFrame& f = *frame_;
  if (!reaches(f, side, f.sinHorizon)) return std::nullopt;
  SiderealNear near;
  const double at = crossingat(f, side, f.sinHorizon, hourguess(f, f.sinHorizon), near);
  double cosDecCosH, cosDecSinH, sinDecl;
  placeat(f, at, cosDecCosH, cosDecSinH, sinDecl);
  // Meeus (1998) 13.5, the azimuth counted from north through east.
  const double east = -cosDecSinH;
  const double north = sinDecl * f.o.cosLatitude - cosDecCosH * f.o.sinLatitude;
  double degrees = std::atan2(east, north) / kRad;
  if (degrees < 0) degrees += 360.0;
  return degrees;
}

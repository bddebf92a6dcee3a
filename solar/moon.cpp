#include "solar/moon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "solar/precise.h"
#include "solar/quicktrig.h"

// Angles in degrees where the literature gives them so, radians in the
// trigonometry; time in days since J2000.0 (2000-01-01 12:00) of UT, or
// Julian centuries of TT in the series.

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kDaysPerCentury = 36525.0;
constexpr double kUnixJ2000 = 946728000.0;  // 2000-01-01 12:00 UT in Unix seconds
constexpr double kEarthRadiusKm = 6378.14;
constexpr double kMoonRadiusKm = 1738.1;
constexpr double kSiderealRate = 2 * kPi * 1.00273790935;  // radians a day of UT
constexpr double kLunarRate = 2 * kPi * 0.966;  // the moon's hour angle, radians a day, mean
constexpr double kPolarRatio = 0.99664719;      // b/a of the reference ellipsoid (Meeus ch. 11)

double rad(double degrees) { return degrees * kRad; }
double daysof(double unixSeconds) { return (unixSeconds - kUnixJ2000) / 86400.0; }
double unixof(double days) { return days * 86400.0 + kUnixJ2000; }
// Meeus ch. 49's mean new moon of lunation 0 (JDE 2451550.09766), days
// after J2000.0, and the mean synodic month.
constexpr double kFirstNewMoon = 5.09766;
constexpr double synodic = 29.530588861;

double ttof(double ut) { return ut + deltat(2000.0 + ut / 365.25) / 86400.0; }

// cos and sin of an angle, multiplied as complex numbers to reach the
// arguments of the series from a few calls.
struct Turn {
  double c = 1, s = 0;
};
Turn operator*(Turn a, Turn b) { return {a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s}; }
Turn turn(double radians) {
  Turn t;
  quicksincos(radians, t.s, t.c);
  return t;
}

// The multiples -4..4 of an angle.
struct Multiples {
  std::array<Turn, 9> m;
  explicit Multiples(double radians) {
    m[4] = Turn{};
    m[5] = turn(radians);
    for (int k = 2; k <= 4; ++k) m[4 + k] = m[4 + k - 1] * m[5];
    for (int k = 1; k <= 4; ++k) m[4 - k] = Turn{m[4 + k].c, -m[4 + k].s};
  }
  Turn operator[](int k) const { return m[4 + k]; }
};

// Meeus (1998) tables 47.A and 47.B: multiples of D, M, M', F and the
// coefficients (1e-6 degree for the longitude and latitude, 1e-3 km for the
// distance).
struct LongitudeTerm {
  int8_t d, m, mp, f;
  int32_t longitude, distance;
};
struct LatitudeTerm {
  int8_t d, m, mp, f;
  int32_t latitude;
};

// clang-format off
constexpr LongitudeTerm kLongitudeTerms[] = {
  {0, 0, 1, 0, 6288774, -20905355}, {2, 0, -1, 0, 1274027, -3699111},
  {2, 0, 0, 0, 658314, -2955968},   {0, 0, 2, 0, 213618, -569925},
  {0, 1, 0, 0, -185116, 48888},     {0, 0, 0, 2, -114332, -3149},
  {2, 0, -2, 0, 58793, 246158},     {2, -1, -1, 0, 57066, -152138},
  {2, 0, 1, 0, 53322, -170733},     {2, -1, 0, 0, 45758, -204586},
  {0, 1, -1, 0, -40923, -129620},   {1, 0, 0, 0, -34720, 108743},
  {0, 1, 1, 0, -30383, 104755},     {2, 0, 0, -2, 15327, 10321},
  {0, 0, 1, 2, -12528, 0},          {0, 0, 1, -2, 10980, 79661},
  {4, 0, -1, 0, 10675, -34782},     {0, 0, 3, 0, 10034, -23210},
  {4, 0, -2, 0, 8548, -21636},      {2, 1, -1, 0, -7888, 24208},
  {2, 1, 0, 0, -6766, 30824},       {1, 0, -1, 0, -5163, -8379},
  {1, 1, 0, 0, 4987, -16675},       {2, -1, 1, 0, 4036, -12831},
  {2, 0, 2, 0, 3994, -10445},       {4, 0, 0, 0, 3861, -11650},
  {2, 0, -3, 0, 3665, 14403},       {0, 1, -2, 0, -2689, -7003},
  {2, 0, -1, 2, -2602, 0},          {2, -1, -2, 0, 2390, 10056},
  {1, 0, 1, 0, -2348, 6322},        {2, -2, 0, 0, 2236, -9884},
  {0, 1, 2, 0, -2120, 5751},        {0, 2, 0, 0, -2069, 0},
  {2, -2, -1, 0, 2048, -4950},      {2, 0, 1, -2, -1773, 4130},
  {2, 0, 0, 2, -1595, 0},           {4, -1, -1, 0, 1215, -3958},
  {0, 0, 2, 2, -1110, 0},           {3, 0, -1, 0, -892, 3258},
  {2, 1, 1, 0, -810, 2616},         {4, -1, -2, 0, 759, -1897},
  {0, 2, -1, 0, -713, -2117},       {2, 2, -1, 0, -700, 2354},
  {2, 1, -2, 0, 691, 0},            {2, -1, 0, -2, 596, 0},
  {4, 0, 1, 0, 549, -1423},         {0, 0, 4, 0, 537, -1117},
  {4, -1, 0, 0, 520, -1571},        {1, 0, -2, 0, -487, -1739},
  {2, 1, 0, -2, -399, 0},           {0, 0, 2, -2, -381, -4421},
  {1, 1, 1, 0, 351, 0},             {3, 0, -2, 0, -340, 0},
  {4, 0, -3, 0, 330, 0},            {2, -1, 2, 0, 327, 0},
  {0, 2, 1, 0, -323, 1165},         {1, 1, -1, 0, 299, 0},
  {2, 0, 3, 0, 294, 0},             {2, 0, -1, -2, 0, 8752},
};
constexpr LatitudeTerm kLatitudeTerms[] = {
  {0, 0, 0, 1, 5128122}, {0, 0, 1, 1, 280602}, {0, 0, 1, -1, 277693}, {2, 0, 0, -1, 173237},
  {2, 0, -1, 1, 55413},  {2, 0, -1, -1, 46271}, {2, 0, 0, 1, 32573},  {0, 0, 2, 1, 17198},
  {2, 0, 1, -1, 9266},   {0, 0, 2, -1, 8822},  {2, -1, 0, -1, 8216},  {2, 0, -2, -1, 4324},
  {2, 0, 1, 1, 4200},    {2, 1, 0, -1, -3359}, {2, -1, -1, 1, 2463},  {2, -1, 0, 1, 2211},
  {2, -1, -1, -1, 2065}, {0, 1, -1, -1, -1870}, {4, 0, -1, -1, 1828}, {0, 1, 0, 1, -1794},
  {0, 0, 0, 3, -1749},   {0, 1, -1, 1, -1565}, {1, 0, 0, 1, -1491},   {0, 1, 1, 1, -1475},
  {0, 1, 1, -1, -1410},  {0, 1, 0, -1, -1344}, {1, 0, 0, -1, -1335},  {0, 0, 3, 1, 1107},
  {4, 0, 0, -1, 1021},   {4, 0, -1, 1, 833},   {0, 0, 1, -3, 777},    {4, 0, -2, 1, 671},
  {2, 0, 0, -3, 607},    {2, 0, 2, -1, 596},   {2, -1, 1, -1, 491},   {2, 0, -2, 1, -451},
  {0, 0, 3, -1, 439},    {2, 0, 2, 1, 422},    {2, 0, -3, -1, 421},   {2, 1, -1, 1, -366},
  {2, 1, 0, 1, -351},    {4, 0, 0, 1, 331},    {2, -1, 1, 1, 315},    {2, -2, 0, -1, 302},
  {0, 0, 1, 3, -283},    {2, 1, 1, -1, -229},  {1, 1, 0, -1, 223},    {1, 1, 0, 1, 223},
  {0, 1, -2, -1, -220},  {2, 1, -1, -1, -220}, {1, 0, 1, 1, -185},    {2, -1, -2, -1, 181},
  {0, 1, 2, 1, -177},    {4, 0, -2, -1, 176},  {4, -1, -1, -1, 166},  {1, 0, 1, -1, -164},
  {4, 0, 1, -1, 132},    {1, 0, -1, -1, -119}, {4, -1, 0, -1, 115},   {2, -2, 0, 1, 107},
};
// clang-format on

// Degrees brought into 0..360 before the trigonometry, so that large
// arguments lose no digits.
double reduced(double degrees) {
  // Whole turns off by a product, not by fmod's exact but slow division;
  // fmod only for arguments no date of the years 1-9999 gives.
  const double r =
      std::fabs(degrees) < 1e12
          ? degrees - 360.0 * static_cast<double>(static_cast<int64_t>(degrees / 360.0))
          : std::fmod(degrees, 360.0);
  return r < 0 ? r + 360.0 : r;
}

struct Ecliptic {
  double longitude, latitude;  // apparent, radians
  double distanceKm;
  double obliquity;  // true obliquity, radians
  double equinoxes;  // equation of the equinoxes, radians
};

// Meeus (1998) ch. 47 at `t` Julian centuries of TT, with the nutation of
// ch. 22 (its terms down to 0.1").
Ecliptic moonecliptic(double t) {
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  const double lp =
      reduced(218.3164477 + 481267.88123421 * t - 0.0015786 * t2 + t3 / 538841.0 - t4 / 65194000.0);
  const double d =
      reduced(297.8501921 + 445267.1114034 * t - 0.0018819 * t2 + t3 / 545868.0 - t4 / 113065000.0);
  const double m = reduced(357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000.0);
  const double mp =
      reduced(134.9633964 + 477198.8675055 * t + 0.0087414 * t2 + t3 / 69699.0 - t4 / 14712000.0);
  const double f =
      reduced(93.2720950 + 483202.0175233 * t - 0.0036539 * t2 - t3 / 3526000.0 + t4 / 863310000.0);
  const double a1 = reduced(119.75 + 131.849 * t);
  const double a2 = reduced(53.09 + 479264.290 * t);
  const double a3 = reduced(313.45 + 481266.484 * t);
  const double e = 1 - 0.002516 * t - 0.0000074 * t2;
  const double eFactor[3] = {1, e, e * e};

  const Multiples dm(rad(d)), mm(rad(m)), mpm(rad(mp)), fm(rad(f));
  // The products of D and M' multiples, which most terms share.
  Turn dmp[5][9];
  for (int i = 0; i <= 4; ++i)
    for (int j = -4; j <= 4; ++j) dmp[i][j + 4] = dm[i] * mpm[j];
  auto argument = [&](int kd, int km, int kmp, int kf) {
    Turn a = dmp[kd][kmp + 4];
    if (km != 0) a = a * mm[km];
    if (kf != 0) a = a * fm[kf];
    return a;
  };
  double sumL = 0, sumR = 0, sumB = 0;
  for (const LongitudeTerm& k : kLongitudeTerms) {
    const Turn a = argument(k.d, k.m, k.mp, k.f);
    const double scale = eFactor[k.m < 0 ? -k.m : k.m];
    sumL += scale * k.longitude * a.s;
    sumR += scale * k.distance * a.c;
  }
  for (const LatitudeTerm& k : kLatitudeTerms) {
    const Turn a = argument(k.d, k.m, k.mp, k.f);
    sumB += eFactor[k.m < 0 ? -k.m : k.m] * k.latitude * a.s;
  }
  // The additive terms (A1 Venus, A2 Jupiter, A3 the flattening of the earth).
  const Turn lpt = turn(rad(lp)), a1t = turn(rad(a1)), a2t = turn(rad(a2)), a3t = turn(rad(a3));
  const Turn ft = fm[1], mpt = mpm[1];
  sumL += 3958 * a1t.s + 1962 * (lpt * fm[-1]).s + 318 * a2t.s;
  sumB += -2235 * lpt.s + 382 * a3t.s + 175 * (a1t * fm[-1]).s + 175 * (a1t * ft).s +
          127 * (lpt * mpm[-1]).s - 115 * (lpt * mpt).s;

  // Nutation and obliquity (Meeus 1998, ch. 22).
  const Turn omega = turn(rad(reduced(125.04452 - 1934.136261 * t)));
  const Turn sunL = turn(rad(reduced(280.4665 + 36000.7698 * t)));
  const Turn moonL = turn(rad(reduced(218.3165 + 481267.8813 * t)));
  const Turn omega2 = omega * omega, sunL2 = sunL * sunL, moonL2 = moonL * moonL;
  const double nutLongitude =
      (-17.20 * omega.s - 1.32 * sunL2.s - 0.23 * moonL2.s + 0.21 * omega2.s) / 3600.0;
  const double nutObliquity =
      (9.20 * omega.c + 0.57 * sunL2.c + 0.10 * moonL2.c - 0.09 * omega2.c) / 3600.0;
  const double meanObliquity =
      23.4392911111 - (46.8150 * t + 0.00059 * t2 - 0.001813 * t3) / 3600.0;

  Ecliptic out;
  out.longitude = rad(lp + sumL / 1e6 + nutLongitude);
  out.latitude = rad(sumB / 1e6);
  out.distanceKm = 385000.56 + sumR / 1000.0;
  out.obliquity = rad(meanObliquity + nutObliquity);
  out.equinoxes = rad(nutLongitude) * quickcos(out.obliquity);
  return out;
}

// Greenwich mean sidereal time (Meeus 1998, 12.4), radians, at `ut` days
// since J2000.0.
double meansidereal(double ut) {
  const double tu = ut / kDaysPerCentury;
  const double whole = std::floor(ut);
  // 360.98564736629 = 360 + 0.98564736629: the whole turns of whole days dropped.
  const double degrees = 280.46061837 + 360.0 * (ut - whole) + 0.98564736629 * ut +
                         0.000387933 * tu * tu - tu * tu * tu / 38710000.0;
  return rad(reduced(degrees));
}

// The moon's geocentric vector, earth radii, on the true equator of date but
// turned by the equation of the equinoxes, so that the mean sidereal time
// gives its hour angle.
MoonSky::Node nodeat(int64_t day) {
  const double ut = static_cast<double>(day);
  const Ecliptic e = moonecliptic(ttof(ut) / kDaysPerCentury);
  const double r = e.distanceKm / kEarthRadiusKm;
  const Turn b = turn(e.latitude), l = turn(e.longitude), o = turn(e.obliquity);
  const double cb = b.c, sb = b.s;
  const double cl = l.c, sl = l.s, ce = o.c, se = o.s;
  const double x = r * cb * cl;
  const double y = r * (cb * sl * ce - sb * se);
  const double z = r * (cb * sl * se + sb * ce);
  const Turn q = turn(e.equinoxes);
  const double cq = q.c, sq = q.s;
  return MoonSky::Node{day, x * cq + y * sq, y * cq - x * sq, z};
}

// The sun's apparent geocentric longitude (radians) and distance (AU) by
// Meeus (1998) ch. 25's low-accuracy series (0.01 deg): enough for the lit
// fraction and the side of the sun the moon is on.
void sunat(double t, double& longitude, double& distanceAu) {
  const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
  const double m = rad(357.52911 + 35999.05029 * t - 0.0001537 * t * t);
  const double e = 0.016708634 - 0.000042037 * t - 0.0000001267 * t * t;
  const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * quicksin(m) +
                   (0.019993 - 0.000101 * t) * quicksin(2 * m) + 0.000289 * quicksin(3 * m);
  const double nu = m + rad(c);
  distanceAu = 1.000001018 * (1 - e * e) / (1 + e * quickcos(nu));
  const double omega = rad(125.04 - 1934.136 * t);
  longitude = rad(l0 + c - 0.00569 - 0.00478 * quicksin(omega));
}

// The place of an observer on the ellipsoid (Meeus 1998, ch. 11), earth radii.
struct Site {
  double sinLatitude, cosLatitude;  // geodetic: the zenith
  double rhoSin, rhoCos;            // geocentric position
  double longitudeWest;             // radians
  double sinTarget, cosTarget;      // the upper limb's altitude at rise and set
};

Site computesite(const MoonObserver& o) {
  Site s;
  const double phi = rad(o.latitude);
  s.sinLatitude = std::sin(phi);
  s.cosLatitude = std::cos(phi);
  const double u = std::atan(kPolarRatio * std::tan(phi));
  s.rhoSin = kPolarRatio * std::sin(u);
  s.rhoCos = std::cos(u);
  s.longitudeWest = rad(o.longitudeWest);
  const double target = rad(-(34.0 + o.dipArcminutes) / 60.0);
  s.sinTarget = std::sin(target);
  s.cosTarget = std::cos(target);
  return s;
}

// The site of the call before: a chart's days at one place share it.
Site siteof(const MoonObserver& o) {
  thread_local MoonObserver lastObserver{std::numeric_limits<double>::quiet_NaN(), 0, 0};
  thread_local Site last{};
  if (o.latitude != lastObserver.latitude || o.longitudeWest != lastObserver.longitudeWest ||
      o.dipArcminutes != lastObserver.dipArcminutes) {
    last = computesite(o);
    lastObserver = o;
  }
  return last;
}

// The track's vector `ut` days since J2000.0 (within a day or so of its
// middle node).
void vectoron(const MoonSky::Track& track, double ut, double v[3]) {
  const double x = ut - track.origin;
  double p[3] = {track.d[6][0], track.d[6][1], track.d[6][2]};
  for (int k = 5; k >= 0; --k) {
    const double w = x - k;
    for (int c = 0; c < 3; ++c) p[c] = track.d[k][c] + w * p[c];
  }
  for (int c = 0; c < 3; ++c) v[c] = p[c];
}

}  // namespace

const char* moonphasename(MoonPhase phase) {
  static constexpr const char* kNames[] = {"New Moon",       "Waxing Crescent", "First Quarter",
                                           "Waxing Gibbous", "Full Moon",       "Waning Gibbous",
                                           "Last Quarter",   "Waning Crescent"};
  return kNames[static_cast<int>(phase)];
}

const char* moonphasekey(MoonPhase phase) {
  static constexpr const char* kKeys[] = {"new_moon",       "waxing_crescent", "first_quarter",
                                          "waxing_gibbous", "full_moon",       "waning_gibbous",
                                          "last_quarter",   "waning_crescent"};
  return kKeys[static_cast<int>(phase)];
}

MoonPlace moonplace(double unixSeconds) {
  const Ecliptic e = moonecliptic(ttof(daysof(unixSeconds)) / kDaysPerCentury);
  const double cb = std::cos(e.latitude), sb = std::sin(e.latitude);
  const double cl = std::cos(e.longitude), sl = std::sin(e.longitude);
  const double ce = std::cos(e.obliquity), se = std::sin(e.obliquity);
  MoonPlace p;
  p.rightAscension = std::atan2(cb * sl * ce - sb * se, cb * cl);
  if (p.rightAscension < 0) p.rightAscension += 2 * kPi;
  p.declination = std::asin(cb * sl * se + sb * ce);
  p.distanceKm = e.distanceKm;
  p.longitude = std::fmod(e.longitude, 2 * kPi);
  p.latitude = e.latitude;
  return p;
}

// Meeus (1998) ch. 49: the mean phase and its periodic corrections.
double principalphaseinstant(int64_t lunation, PrincipalPhase phase) {
  const int quarter = static_cast<int>(phase);
  const double k = static_cast<double>(lunation) + quarter / 4.0;
  const double t = k / 1236.85;
  const double t2 = t * t;
  double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t2 * t +
               0.00000000073 * t2 * t2;
  const double e = 1 - 0.002516 * t - 0.0000074 * t2;
  const double m = rad(reduced(2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t2 * t));
  const double mp = rad(reduced(201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t2 * t -
                                0.000000058 * t2 * t2));
  const double f = rad(reduced(160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t2 * t +
                               0.000000011 * t2 * t2));
  const double omega =
      rad(reduced(124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t2 * t));
  auto sin = [](double x) { return quicksin(x); };
  double c = 0;
  if (quarter == 0 || quarter == 2) {
    const bool full = quarter == 2;
    c = (full ? -0.40614 : -0.40720) * sin(mp) + (full ? 0.17302 : 0.17241) * e * sin(m) +
        (full ? 0.01614 : 0.01608) * sin(2 * mp) + (full ? 0.01043 : 0.01039) * sin(2 * f) +
        (full ? 0.00734 : 0.00739) * e * sin(mp - m) -
        (full ? 0.00515 : 0.00514) * e * sin(mp + m) +
        (full ? 0.00209 : 0.00208) * e * e * sin(2 * m) - 0.00111 * sin(mp - 2 * f) -
        0.00057 * sin(mp + 2 * f) + 0.00056 * e * sin(2 * mp + m) - 0.00042 * sin(3 * mp) +
        0.00042 * e * sin(m + 2 * f) + 0.00038 * e * sin(m - 2 * f) -
        0.00024 * e * sin(2 * mp - m) - 0.00017 * sin(omega) - 0.00007 * sin(mp + 2 * m) +
        0.00004 * sin(2 * mp - 2 * f) + 0.00004 * sin(3 * m) + 0.00003 * sin(mp + m - 2 * f) +
        0.00003 * sin(2 * mp + 2 * f) - 0.00003 * sin(mp + m + 2 * f) +
        0.00003 * sin(mp - m + 2 * f) - 0.00002 * sin(mp - m - 2 * f) - 0.00002 * sin(3 * mp + m) +
        0.00002 * sin(4 * mp);
  } else {
    c = -0.62801 * sin(mp) + 0.17172 * e * sin(m) - 0.01183 * e * sin(mp + m) +
        0.00862 * sin(2 * mp) + 0.00804 * sin(2 * f) + 0.00454 * e * sin(mp - m) +
        0.00204 * e * e * sin(2 * m) - 0.00180 * sin(mp - 2 * f) - 0.00070 * sin(mp + 2 * f) -
        0.00040 * sin(3 * mp) - 0.00034 * e * sin(2 * mp - m) + 0.00032 * e * sin(m + 2 * f) +
        0.00032 * e * sin(m - 2 * f) - 0.00028 * e * e * sin(mp + 2 * m) +
        0.00027 * e * sin(2 * mp + m) - 0.00017 * sin(omega) - 0.00005 * sin(mp - m - 2 * f) +
        0.00004 * sin(2 * mp + 2 * f) - 0.00004 * sin(mp + m + 2 * f) + 0.00004 * sin(mp - 2 * m) +
        0.00003 * sin(mp + m - 2 * f) + 0.00003 * sin(3 * m) + 0.00002 * sin(2 * mp - 2 * f) +
        0.00002 * sin(mp - m + 2 * f) - 0.00002 * sin(3 * mp + m);
    const double w = 0.00306 - 0.00038 * e * quickcos(m) + 0.00026 * quickcos(mp) -
                     0.00002 * quickcos(mp - m) + 0.00002 * quickcos(mp + m) +
                     0.00002 * quickcos(2 * f);
    c += quarter == 1 ? w : -w;
  }
  // The planetary arguments A1..A14 and their coefficients.
  static constexpr double kPlanetary[14][3] = {
      {299.77, 0.107408, 0.000325},  {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
      {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
      {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},
      {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
      {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023}};
  for (int i = 0; i < 14; ++i) {
    double a = kPlanetary[i][0] + kPlanetary[i][1] * k;
    if (i == 0) a -= 0.009173 * t2;
    c += kPlanetary[i][2] * sin(rad(reduced(a)));
  }
  jde += c;
  // From TT to UT.
  const double tt = jde - 2451545.0;
  const double ut = tt - deltat(2000.0 + tt / 365.25) / 86400.0;
  return unixof(ut);
}

PhaseInstant nextprincipalphase(double after, PrincipalPhase phase) {
  // The lunation just before `after`, then forward to the first one past it.
  auto lunation = static_cast<int64_t>(std::floor((daysof(after) - kFirstNewMoon) / synodic)) - 1;
  for (;; ++lunation) {
    const double at = principalphaseinstant(lunation, phase);
    if (at > after) return PhaseInstant{phase, at};
  }
}

PhaseInstant nextprincipalphase(double after) {
  PhaseInstant best{PrincipalPhase::kNewMoon, std::numeric_limits<double>::infinity()};
  for (int q = 0; q < 4; ++q) {
    const PhaseInstant p = nextprincipalphase(after, static_cast<PrincipalPhase>(q));
    if (p.instant < best.instant) best = p;
  }
  return best;
}

MoonSky::MoonSky() {
  for (Node& n : nodes_) n.day = std::numeric_limits<int64_t>::min();
}

const MoonSky::Node& MoonSky::node(int64_t day) {
  Node& slot = nodes_[static_cast<size_t>(day & 15)];
  if (slot.day != day) slot = keptnode(day);
  return slot;
}

MoonSky::Node MoonSky::keptnode(int64_t day) {
  constexpr size_t kMostKept = size_t{1} << 17;  // 358 years of days, 4 MB
  auto slotof = [this](int64_t d) { return static_cast<size_t>(d) & (kept_.size() - 1); };
  if (!kept_.empty() && kept_[slotof(day)].day == day) return kept_[slotof(day)];
  const Node n = nodeat(day);
  if (++computed_ > kept_.size() / 2 && kept_.size() < kMostKept) {
    std::vector<Node> old = std::move(kept_);
    kept_.assign(std::max<size_t>(64, 2 * old.size()),
                 Node{std::numeric_limits<int64_t>::min(), 0, 0, 0});
    for (const Node& k : old)
      if (k.day != std::numeric_limits<int64_t>::min()) kept_[slotof(k.day)] = k;
  }
  kept_[slotof(day)] = n;
  return n;
}

MoonSky::Track MoonSky::trackaround(double ut) {
  const auto first = static_cast<int64_t>(std::round(ut)) - 3;
  Track track;
  track.origin = static_cast<double>(first);
  for (int j = 0; j < 7; ++j) {
    const Node& n = node(first + j);
    track.d[j][0] = n.x;
    track.d[j][1] = n.y;
    track.d[j][2] = n.z;
    track.d[j][3] = 0;
  }
  // Divided differences of unit spacing, in place, the three components side
  // by side (by 1/k: a division each would cost as much as the rest of the
  // track).
  static constexpr double kInverse[7] = {0, 1, 1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 5, 1.0 / 6};
  for (int k = 1; k < 7; ++k)
    for (int j = 6; j >= k; --j)
      for (int c = 0; c < 4; ++c) track.d[j][c] = (track.d[j][c] - track.d[j - 1][c]) * kInverse[k];
  return track;
}

double MoonSky::principalphase(int64_t lunation, int quarter) {
  // Kept by the quarter's count, as the nodes are by day.
  const int64_t count = 4 * lunation + quarter;
  if (phases_.empty())
    phases_.assign(size_t{1} << 14, Phase{std::numeric_limits<int64_t>::min(), 0});
  Phase& slot = phases_[static_cast<size_t>(count) & (phases_.size() - 1)];
  if (slot.count != count)
    slot = Phase{count, principalphaseinstant(lunation, static_cast<PrincipalPhase>(quarter))};
  return slot.instant;
}

namespace {

// The moon from a site at one instant (`theta` the local mean sidereal
// time): the sine of the centre's topocentric altitude less that of the
// altitude at which the upper limb stands at the rise/set target, and
// cos(decl) sin(hour angle) times the distance, whose rise through 0 is the
// upper transit.
struct Look {
  double limb, limbRate;  // the sine difference, and its rate a day
  double hourSine, hourRate;
};

// Inline: the day looks some sixteen times, and its three searches side by
// side interleave only what the compiler sees whole.
[[gnu::always_inline]] inline Look lookat(const Site& s, const double v[3], Turn theta) {
  const double ct = theta.c, st = theta.s;
  const double toMeridian = v[0] * ct + v[1] * st;
  const double hourSine = v[0] * st - v[1] * ct;
  // The topocentric vector: the site's own place taken off.
  const double vx = toMeridian - s.rhoCos, vz = v[2] - s.rhoSin;
  // One division for the three quotients below: each costs as much as
  // the rest of the look.
  const double perDistance = 1 / std::sqrt(vx * vx + hourSine * hourSine + vz * vz);
  const double sinAltitude = (vx * s.cosLatitude + vz * s.sinLatitude) * perDistance;
  // The centre's altitude at which the upper limb reaches the target: lower
  // by the semidiameter s (its sine and cosine as sums, s being below 0.005).
  const double semidiameter = kMoonRadiusKm / kEarthRadiusKm * perDistance;
  const double sinCentre =
      s.sinTarget * (1 - semidiameter * semidiameter / 2) - s.cosTarget * semidiameter;
  // The rates from the turn of the sky alone, at the mean rate of the
  // moon's hour angle: near enough for the steps of a root's search.
  return Look{sinAltitude - sinCentre, -s.cosLatitude * hourSine * perDistance * kLunarRate,
              hourSine, toMeridian * kLunarRate};
}

// The root of a function between a and b, where its values fa and fb have
// opposite signs: Newton's steps from the rate the function gives beside its
// value, halving the bracket where a step leaves it, to about 0.1 s. The
// caller evaluates the function at `t` and advances while `going`.
struct Search {
  double a = 0, b = 0, fa = 0, t = 0;
  bool active = false;  // a bracket was found
  bool going = false;   // its root not yet found

  static Search between(double a, double b, double fa, double fb) {
    return Search{a, b, fa, a - fa * (b - a) / (fb - fa), true, true};
  }
  void advance(double value, double rate) {
    if (value == 0) {
      going = false;
      return;
    }
    if ((value < 0) == (fa < 0)) {
      a = t;
    } else {
      b = t;
    }
    double next = rate != 0 ? t - value / rate : 0.5 * (a + b);
    if ((next - a) * (next - b) > 0) next = 0.5 * (a + b);
    const double step = next - t;
    t = next;
    if (std::fabs(step) < 1e-6) going = false;
  }
};

}  // namespace

MoonDay MoonSky::day(const MoonObserver& observer, int64_t start, int64_t end, int64_t noon) {
  const Site site = siteof(observer);
  const double t0 = daysof(static_cast<double>(start)), t1 = daysof(static_cast<double>(end));
  // One track serves the whole day (its middle node the day nearest the
  // window's middle).
  const Track track = trackaround((t0 + t1) / 2);
  // The sidereal time from the day's start at the earth's rate.
  const double theta0 = meansidereal(t0) - site.longitudeWest;
  auto lookturned = [&](double ut, Turn theta) {
    double v[3];
    vectoron(track, ut, v);
    return lookat(site, v, theta);
  };
  auto look = [&](double ut) { return lookturned(ut, turn(theta0 + kSiderealRate * (ut - t0))); };

  // Samples three hours apart: within one the moon crosses the horizon and
  // the meridian at most once (away from the poles, where a grazing moon
  // can rise and set again within one step).
  MoonDay out;
  const int steps = std::max(1, static_cast<int>(std::ceil((t1 - t0) * 8 - 1e-9)));
  const double h = (t1 - t0) / steps;
  // The sidereal time of the samples by turns of one step.
  const Turn step = turn(kSiderealRate * h);
  Turn theta = turn(theta0);
  Look before = lookturned(t0, theta);
  double ta = t0;
  out.upAtStart = before.limb > 0;
  // The first bracket of each crossing: rise, set, transit.
  std::array<Search, 3> searches{};
  for (int i = 1; i <= steps; ++i) {
    const double tb = i == steps ? t1 : t0 + i * h;
    theta = theta * step;
    const Look after = lookturned(tb, theta);
    if (!searches[0].active && before.limb <= 0 && after.limb > 0)
      searches[0] = Search::between(ta, tb, before.limb, after.limb);
    if (!searches[1].active && before.limb > 0 && after.limb <= 0)
      searches[1] = Search::between(ta, tb, before.limb, after.limb);
    if (!searches[2].active && before.hourSine < 0 && after.hourSine >= 0)
      searches[2] = Search::between(ta, tb, before.hourSine, after.hourSine);
    before = after;
    ta = tb;
  }
  // Their roots side by side (each search's steps wait on the one before,
  // the three searches on nothing of each other), at most 40 steps each.
  for (int i = 0; i < 40; ++i) {
    bool going = false;
    for (int k = 0; k < 3; ++k) {
      Search& r = searches[k];
      if (!r.going) continue;
      const Look l = look(r.t);
      if (k < 2) {
        r.advance(l.limb, l.limbRate);
      } else {
        r.advance(l.hourSine, l.hourRate);
      }
      going = going || r.going;
    }
    if (!going) break;
  }
  auto inside = [&](double ut) { return ut >= t0 && ut < t1; };
  if (searches[0].active && inside(searches[0].t)) out.rise = unixof(searches[0].t);
  if (searches[1].active && inside(searches[1].t)) out.set = unixof(searches[1].t);
  if (searches[2].active && inside(searches[2].t)) out.transit = unixof(searches[2].t);

  // The lit fraction (Meeus 1998, ch. 48) from the geocentric elongation.
  const double un = daysof(static_cast<double>(noon));
  const double t = ttof(un) / kDaysPerCentury;
  double v[3];
  if (un >= t0 - 0.5 && un <= t1 + 0.5) {
    vectoron(track, un, v);
  } else {
    vectoron(trackaround(un), un, v);
  }
  double sunLongitude, sunDistance;
  sunat(t, sunLongitude, sunDistance);
  const Turn obliquity = turn(rad(23.4392911111 - 0.0130041667 * t));
  const double ce = obliquity.c, se = obliquity.s;
  const double sunR = sunDistance * 149597870.7 / kEarthRadiusKm;
  const Turn sun = turn(sunLongitude);
  const double sl = sun.s, cl = sun.c;
  const double s[3] = {sunR * cl, sunR * sl * ce, sunR * sl * se};
  const double moonR = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  const double cosPsi = (v[0] * s[0] + v[1] * s[1] + v[2] * s[2]) / (moonR * sunR);
  const double sinPsi = std::sqrt(std::max(0.0, 1 - cosPsi * cosPsi));
  const double phase = std::atan2(sunR * sinPsi, moonR - sunR * cosPsi);
  out.phaseAngle = phase / kRad;
  out.illumination = (1 + quickcos(phase)) / 2;
  const double moonLongitude = std::atan2(v[1] * ce + v[2] * se, v[0]);
  out.elongation = reduced((moonLongitude - sunLongitude) / kRad);

  // The principal phase nearest in elongation is the only one the day can hold.
  const double quarters = std::round((un - kFirstNewMoon) / synodic * 4);
  const auto lunation = static_cast<int64_t>(std::floor(quarters / 4));
  const auto quarter = static_cast<int>(quarters - 4.0 * static_cast<double>(lunation));
  const double phaseInstant = principalphase(lunation, quarter);
  if (phaseInstant >= static_cast<double>(start) && phaseInstant < static_cast<double>(end)) {
    out.phase = static_cast<MoonPhase>(2 * quarter);
    out.principalAt = phaseInstant;
  } else {
    out.phase = static_cast<MoonPhase>(2 * static_cast<int>(out.elongation / 90.0) + 1);
  }
  return out;
}

double MoonSky::upperlimbaltitude(const MoonObserver& observer, double unixSeconds) {
  const Site site = siteof(observer);
  const double ut = daysof(unixSeconds);
  double v[3];
  vectoron(trackaround(ut), ut, v);
  const double theta = meansidereal(ut) - site.longitudeWest;
  const double ct = std::cos(theta), st = std::sin(theta);
  const double vx = v[0] * ct + v[1] * st - site.rhoCos, vy = v[0] * st - v[1] * ct;
  const double vz = v[2] - site.rhoSin;
  const double distance = std::sqrt(vx * vx + vy * vy + vz * vz);
  const double altitude = std::asin((vx * site.cosLatitude + vz * site.sinLatitude) / distance);
  return (altitude + std::asin(kMoonRadiusKm / kEarthRadiusKm / distance)) / kRad;
}

MoonObserver moonobserver(const Place& place, double dipArcminutes) {
  return MoonObserver{place.latitudeMinutes / 60.0, place.longitudeMinutes / 60.0, dipArcminutes};
}

int64_t moondaystart(const Place& place, const DateParts& date) {
  return unixmidnight(date) - int64_t{clockon(place, date).offsetMinutes} * 60;
}

MoonDay moonon(MoonSky& sky, const Place& place, const DateParts& date, double dipArcminutes) {
  const int64_t start = moondaystart(place, date);
  return sky.day(moonobserver(place, dipArcminutes), start, start + 86400, start + 43200);
}

DateParts localdateon(const Place& place, int64_t instant) {
  // The clock of the Greenwich date first, then of the local date it gives.
  DateParts date = datefromdaynumber(floordays(instant));
  for (int pass = 0; pass < 2; ++pass)
    date = datefromdaynumber(floordays(instant + int64_t{clockon(place, date).offsetMinutes} * 60));
  return date;
}

#include "solar/sunevents.h"

#include <cmath>

// Each rounding to single precision below is a float assignment; everything
// between two of them is carried in Ext; math functions take and return
// doubles. The constants keep the widths they are listed with: a double
// constant is the double nearest its decimal value, widened exactly.
#if defined(__FAST_MATH__)
#error "the sun computation must not be built with -ffast-math"
#endif

// The intermediates between two float roundings. 80-bit long double gives the
// same second for every event over a dense grid of places and days (28.9
// million events compared), and costs half again the time, so double it is.
using Ext = double;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr float kSixty = 60.0f;            // minutes per degree, minutes per hour
constexpr float kHalfTurnDegrees = 180.0f;
constexpr double kRadiansPerHour = 0.261799;
constexpr float kRisingStart = 1.5707964f;  // six hours of hour angle
constexpr float kSettingFactor = 3.0f;      // rising start to setting start
constexpr double kTwoPi = 6.283185307179586;
constexpr double kMeanMotion = 0.017202;         // radians per day
constexpr double kMeanAnomalyOffset = 0.0574039;
constexpr double kCentre1 = 0.0334405;           // equation of centre, first term
constexpr float kTwo = 2.0f;
constexpr double kCentre2 = 0.000349066;         // equation of centre, second term
constexpr double kPerihelion = 4.93289;          // true anomaly to true longitude
constexpr double kArcSecond = 4.84814e-06;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalfPi = 4.71238898038469;
constexpr double kCosObliquity = 0.91746;
constexpr double kSinObliquity = 0.39782;
constexpr double kDaysPerYear = 365.2425;
constexpr double kLocalTimeConstant = 1.73364;   // 6.622 hours in radians
constexpr float kHoursPerDay = 24.0f;
constexpr float kSecondsPerHour = 3600.0f;

Ext ext(double x) { return static_cast<Ext>(x); }

// Whether modf would find no fractional part; `y` is L * 2 / pi, 0 <= y <= 4,
// so the truncation to an integer is exact and needs no library call.
bool iswhole(double y) { return y == static_cast<double>(static_cast<int64_t>(y)); }

// Where the sun stands on one side of the day.
struct SunPosition {
  float approxTime;
  float trueLongitude;
  float rightAscension;
  float declination;
};

SunPosition position(int16_t dayOfYear, float longitude, int side) {
  SunPosition p;
  float h0 = kRisingStart;
  if (side == kSetting) h0 = static_cast<float>(Ext(h0) * kSettingFactor);

  p.approxTime = static_cast<float>(Ext(dayOfYear) + (Ext(h0) + longitude) / ext(kTwoPi));
  float m = static_cast<float>(Ext(p.approxTime) * ext(kMeanMotion) - ext(kMeanAnomalyOffset));

  double md = m;
  float l = static_cast<float>(Ext(m) + ext(kCentre1) * ext(std::sin(md)) +
                               ext(kCentre2) * ext(std::sin(static_cast<double>(kTwo * Ext(m)))) +
                               ext(kPerihelion));
  l = normangle(l);

  // Keep L off the exact quadrant boundaries, where tan(L) breaks down.
  if (iswhole(static_cast<double>(Ext(l) * kTwo / ext(kPi)))) {
    l = static_cast<float>(Ext(l) + ext(kArcSecond));
  }
  p.trueLongitude = l;

  double ld = l;
  double quadrant = 0.0;
  if (ld > kThreeHalfPi) {
    quadrant = kTwoPi;
  } else if (ld > kHalfPi) {
    quadrant = kPi;
  }
  p.rightAscension = static_cast<float>(
      ext(std::atan(static_cast<double>(ext(std::tan(ld)) * ext(kCosObliquity)))) + ext(quadrant));

  // The sine of the declination is rounded before its arcsine is taken.
  float sinDecl = static_cast<float>(ext(std::sin(ld)) * ext(kSinObliquity));
  Ext root = ext(std::sqrt(static_cast<double>(1 - Ext(sinDecl) * Ext(sinDecl))));
  p.declination = static_cast<float>(ext(std::atan(static_cast<double>(Ext(sinDecl) / root))));
  return p;
}

void keepposition(const SunPosition& p) {
  solarState.approxTime = p.approxTime;
  solarState.trueLongitude = p.trueLongitude;
  solarState.rightAscension = p.rightAscension;
  solarState.declination = p.declination;
}

// What the event step needs of one side, with the terms that are the same
// for its four events formed once.
struct SideTerms {
  int side;
  Ext sinProduct;  // sin(declination) * sin(latitude)
  Ext cosProduct;  // cos(declination) * cos(latitude)
  Ext sidereal;    // approxTime * 2 * pi / 365.2425, the advance of sidereal time
  float rightAscension;
  float longitude;
  float zone;
};

SideTerms sideterms(int side, const SolarState& s, double sinLatitude, double cosLatitude) {
  double d = s.declination;
  SideTerms t;
  t.side = side;
  t.sinProduct = ext(std::sin(d)) * ext(sinLatitude);
  t.cosProduct = ext(std::cos(d)) * ext(cosLatitude);
  t.sidereal = Ext(s.approxTime) * kTwo * ext(kPi) / ext(kDaysPerYear);
  t.rightAscension = s.rightAscension;
  t.longitude = s.longitude;
  t.zone = s.zone;
  return t;
}

// The three stages of one event. sunevents runs each stage over all eight
// events before the next, so that the processor overlaps their independent
// work; suneventtime runs them for one. Both give the same value.
float coshourangle(float cosZenith, const SideTerms& t) {
  return static_cast<float>((cosZenith - t.sinProduct) / t.cosProduct);
}

bool reachable(float cosH) { return std::fabs(static_cast<double>(cosH)) <= 1.0; }

float hourangle(float cosH, const SideTerms& t) {
  float h;
  if (cosH == 1.0f) {
    h = 0.0f;
  } else if (cosH == -1.0f) {
    h = static_cast<float>(kPi);
  } else {
    // arccos as pi/2 - arctan(c / sqrt(1 - c^2)).
    Ext root = ext(std::sqrt(static_cast<double>(1 - Ext(cosH) * Ext(cosH))));
    h = static_cast<float>(ext(kHalfPi) - ext(std::atan(static_cast<double>(Ext(cosH) / root))));
  }
  if (t.side == kRising) h = static_cast<float>(ext(kTwoPi) - h);
  return h;
}

int32_t clockseconds(float h, const SideTerms& t) {
  float localMean = static_cast<float>((Ext(h) + t.rightAscension) - t.sidereal - ext(kLocalTimeConstant));
  float greenwich = static_cast<float>(Ext(t.longitude) + localMean);
  float clock = normangle(static_cast<float>(Ext(greenwich) + t.zone));
  float hours = static_cast<float>(Ext(clock) * kHoursPerDay / ext(kTwoPi));
  // A float times 3600 is exact in a double, so the product is formed there:
  // the same value, and its truncation needs no change of the x87 rounding mode.
  return static_cast<int32_t>(static_cast<double>(hours) * kSecondsPerHour);
}

}  // namespace

SunEvents sunEvents;
SolarState solarState;

const float kSunEventTable[4] = {-0.0145439f, -0.104528f, -0.207912f, -0.309017f};

float normangle(float x) {
  // Whole turns are added or taken away one at a time, each step rounded; an
  // angle so large that a turn no longer changes it (or not finite) would
  // never finish, and is reduced in one step instead.
  if (!std::isfinite(x)) return 0.0f;
  while (x < 0) {
    float next = static_cast<float>(Ext(x) + ext(kTwoPi));
    if (next == x) return normangle(static_cast<float>(std::fmod(static_cast<double>(x), kTwoPi)));
    x = next;
  }
  while (static_cast<double>(x) >= kTwoPi) {
    float next = static_cast<float>(Ext(x) - ext(kTwoPi));
    if (next == x) return normangle(static_cast<float>(std::fmod(static_cast<double>(x), kTwoPi)));
    x = next;
  }
  return x;
}

void sunposition(int side) { keepposition(position(solarState.dayOfYear, solarState.longitude, side)); }

int32_t suneventtime(int side, float cosZenith) {
  double latitude = solarState.latitude;
  SideTerms t = sideterms(side, solarState, std::sin(latitude), std::cos(latitude));
  float cosH = coshourangle(cosZenith, t);
  if (!reachable(cosH)) return kNoEvent;
  return clockseconds(hourangle(cosH, t), t);
}

const SunEvents& sunevents(const DateParts& date, int16_t latitudeMinutes, int16_t longitudeMinutes,
                           int16_t zoneMinutes) {
  SolarState& s = solarState;
  s.latitude = static_cast<float>(Ext(latitudeMinutes) * ext(kPi) / kSixty / kHalfTurnDegrees);
  s.longitude = static_cast<float>(Ext(longitudeMinutes) * ext(kPi) / kSixty / kHalfTurnDegrees);
  s.zone = static_cast<float>(Ext(zoneMinutes) / kSixty * ext(kRadiansPerHour));
  s.dayOfYear = dayofyear(date);

  // The two sides do not depend on each other; the state is left as the
  // setting side's position step leaves it.
  SunPosition rising = position(s.dayOfYear, s.longitude, kRising);
  SunPosition setting = position(s.dayOfYear, s.longitude, kSetting);
  double latitude = s.latitude;
  double sinLatitude = std::sin(latitude);
  double cosLatitude = std::cos(latitude);
  keepposition(rising);
  SideTerms sides[2];
  sides[kRising] = sideterms(kRising, s, sinLatitude, cosLatitude);
  keepposition(setting);
  sides[kSetting] = sideterms(kSetting, s, sinLatitude, cosLatitude);

  float cosH[kSunEventCount];
  float h[kSunEventCount];
  for (int i = 0; i < kSunEventCount; ++i) cosH[i] = coshourangle(kSunEventTable[i % 4], sides[i / 4]);
  for (int i = 0; i < kSunEventCount; ++i) {
    if (reachable(cosH[i])) h[i] = hourangle(cosH[i], sides[i / 4]);
  }
  for (int i = 0; i < kSunEventCount; ++i) {
    sunEvents[i] = reachable(cosH[i]) ? clockseconds(h[i], sides[i / 4]) : kNoEvent;
  }
  return sunEvents;
}

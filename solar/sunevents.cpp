#include "solar/sunevents.h"

#include <cmath>

// Each rounding to single precision below is a float assignment; everything
// between two of them is long double (80-bit); math functions take and return
// doubles. The constants keep the widths they are listed with: a double
// constant is the double nearest its decimal value, widened exactly.
#if defined(__FAST_MATH__)
#error "the sun computation must not be built with -ffast-math"
#endif

using Ext = long double;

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

// The event step's terms that depend only on the side's declination and the
// latitude, shared by the four events of a side.
struct SideTerms {
  Ext sinProduct;  // sin(declination) * sin(latitude)
  Ext cosProduct;  // cos(declination) * cos(latitude)
};

SideTerms sideterms() {
  double d = solarState.declination;
  double phi = solarState.latitude;
  return {ext(std::sin(d)) * ext(std::sin(phi)), ext(std::cos(d)) * ext(std::cos(phi))};
}

int32_t eventtime(int side, float cosZenith, const SideTerms& terms) {
  const SolarState& s = solarState;
  float cosH = static_cast<float>((cosZenith - terms.sinProduct) / terms.cosProduct);
  if (std::fabs(static_cast<double>(cosH)) > 1.0) return kNoEvent;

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
  if (side == kRising) h = static_cast<float>(ext(kTwoPi) - h);

  float localMean = static_cast<float>((Ext(h) + s.rightAscension) -
                                       (Ext(s.approxTime) * kTwo * ext(kPi) / ext(kDaysPerYear)) -
                                       ext(kLocalTimeConstant));
  float greenwich = static_cast<float>(Ext(s.longitude) + localMean);
  float clock = normangle(static_cast<float>(Ext(greenwich) + s.zone));
  float hours = static_cast<float>(Ext(clock) * kHoursPerDay / ext(kTwoPi));
  return static_cast<int32_t>(Ext(hours) * kSecondsPerHour);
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

void sunposition(int side) {
  SolarState& s = solarState;
  float h0 = kRisingStart;
  if (side == kSetting) h0 = static_cast<float>(Ext(h0) * kSettingFactor);

  s.approxTime = static_cast<float>(Ext(s.dayOfYear) + (Ext(h0) + s.longitude) / ext(kTwoPi));
  float m = static_cast<float>(Ext(s.approxTime) * ext(kMeanMotion) - ext(kMeanAnomalyOffset));

  double md = m;
  float l = static_cast<float>(Ext(m) + ext(kCentre1) * ext(std::sin(md)) +
                               ext(kCentre2) * ext(std::sin(static_cast<double>(kTwo * Ext(m)))) +
                               ext(kPerihelion));
  l = normangle(l);

  // Keep L off the exact quadrant boundaries, where tan(L) breaks down.
  double whole;
  if (std::modf(static_cast<double>(Ext(l) * kTwo / ext(kPi)), &whole) == 0.0) {
    l = static_cast<float>(Ext(l) + ext(kArcSecond));
  }
  s.trueLongitude = l;

  double ld = l;
  double quadrant = 0.0;
  if (ld > kThreeHalfPi) {
    quadrant = kTwoPi;
  } else if (ld > kHalfPi) {
    quadrant = kPi;
  }
  s.rightAscension = static_cast<float>(
      ext(std::atan(static_cast<double>(ext(std::tan(ld)) * ext(kCosObliquity)))) + ext(quadrant));

  float sinDecl = static_cast<float>(ext(std::sin(ld)) * ext(kSinObliquity));
  Ext root = ext(std::sqrt(static_cast<double>(1 - Ext(sinDecl) * Ext(sinDecl))));
  s.declination = static_cast<float>(ext(std::atan(static_cast<double>(Ext(sinDecl) / root))));
}

int32_t suneventtime(int side, float cosZenith) { return eventtime(side, cosZenith, sideterms()); }

const SunEvents& sunevents(const DateParts& date, int16_t latitudeMinutes, int16_t longitudeMinutes,
                           int16_t zoneMinutes) {
  SolarState& s = solarState;
  s.latitude = static_cast<float>(Ext(latitudeMinutes) * ext(kPi) / kSixty / kHalfTurnDegrees);
  s.longitude = static_cast<float>(Ext(longitudeMinutes) * ext(kPi) / kSixty / kHalfTurnDegrees);
  s.zone = static_cast<float>(Ext(zoneMinutes) / kSixty * ext(kRadiansPerHour));
  s.dayOfYear = dayofyear(date);

  for (int side = kRising; side <= kSetting; ++side) {
    sunposition(side);
    SideTerms terms = sideterms();
    for (int entry = 0; entry < 4; ++entry) {
      sunEvents[side * 4 + entry] = eventtime(side, kSunEventTable[entry], terms);
    }
  }
  return sunEvents;
}

#include "solar/sunevents.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "solar/classicmodel.h"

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

using namespace classicmodel;

Ext ext(double x) { return static_cast<Ext>(x); }

// Whether L * 2 / pi, formed in Ext, has no fractional part. Over every float
// in [0, 2pi) (all that normangle returns) that happens at L = 0 only: no
// other float lies near enough to a multiple of pi/2 for the quotient to round
// to a whole number (checked for each of the 1,086,918,619 floats, with the
// product and quotient in double, as Ext is). So the division is not needed.
static_assert(std::is_same_v<Ext, double>, "the quadrant test was checked with doubles");
bool onquadrantboundary(float l) { return l == 0.0f; }

// Where the sun stands on one side of the day.
struct SunPosition {
  float approxTime;
  float trueLongitude;
  float rightAscension;
  float declination;
};

// The stages of the position step, each working on what the one before left.
float approxtime(int16_t dayOfYear, float longitude, int side) {
  float h0 = kRisingStart;
  if (side == kSetting) h0 = static_cast<float>(Ext(h0) * kSettingFactor);
  return static_cast<float>(Ext(dayOfYear) + (Ext(h0) + longitude) / ext(kTwoPi));
}

float truelongitude(float approxTime) {
  float m = static_cast<float>(Ext(approxTime) * ext(kMeanMotion) - ext(kMeanAnomalyOffset));
  double md = m;
  float l = static_cast<float>(Ext(m) + ext(kCentre1) * ext(std::sin(md)) +
                               ext(kCentre2) * ext(std::sin(static_cast<double>(kTwo * Ext(m)))) +
                               ext(kPerihelion));
  l = normangle(l);
  // Keep L off the exact quadrant boundaries, where tan(L) breaks down.
  if (onquadrantboundary(l)) l = static_cast<float>(Ext(l) + ext(kArcSecond));
  return l;
}

float rightascension(float trueLongitude) {
  double ld = trueLongitude;
  double quadrant = 0.0;
  if (ld > kThreeHalfPi) {
    quadrant = kTwoPi;
  } else if (ld > kHalfPi) {
    quadrant = kPi;
  }
  return static_cast<float>(
      ext(std::atan(static_cast<double>(ext(std::tan(ld)) * ext(kCosObliquity)))) + ext(quadrant));
}

float declination(float trueLongitude) {
  double ld = trueLongitude;
  // The sine of the declination is rounded before its arcsine is taken.
  float sinDecl = static_cast<float>(ext(std::sin(ld)) * ext(kSinObliquity));
  Ext root = ext(std::sqrt(static_cast<double>(1 - Ext(sinDecl) * Ext(sinDecl))));
  return static_cast<float>(ext(std::atan(static_cast<double>(Ext(sinDecl) / root))));
}

// The position step of the call before, for each side and each thread: the
// details of a day ask again for the positions its events have just used,
// and the same inputs give the same values.
struct KeptPosition {
  bool known = false;
  int16_t dayOfYear = 0;
  uint32_t longitudeBits = 0;  // the float's bits: -0 and 0 are two inputs
  SunPosition p{};
};
thread_local KeptPosition keptPositions[2];

uint32_t bitsof(float x) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

const SunPosition* keptposition(int16_t dayOfYear, float longitude, int side) {
  const KeptPosition& k = keptPositions[side];
  if (k.known && k.dayOfYear == dayOfYear && k.longitudeBits == bitsof(longitude)) return &k.p;
  return nullptr;
}

void keepfor(int16_t dayOfYear, float longitude, int side, const SunPosition& p) {
  keptPositions[side] = KeptPosition{true, dayOfYear, bitsof(longitude), p};
}

SunPosition position(int16_t dayOfYear, float longitude, int side) {
  if (const SunPosition* kept = keptposition(dayOfYear, longitude, side)) return *kept;
  SunPosition p;
  p.approxTime = approxtime(dayOfYear, longitude, side);
  p.trueLongitude = truelongitude(p.approxTime);
  p.rightAscension = rightascension(p.trueLongitude);
  p.declination = declination(p.trueLongitude);
  keepfor(dayOfYear, longitude, side, p);
  return p;
}

// Both sides, each stage for both before the next: the two sides do not
// depend on each other, and side by side the processor overlaps their
// math-function calls. position gives the same values one side at a time.
void positions(int16_t dayOfYear, float longitude, SunPosition (&p)[2]) {
  const SunPosition* rising = keptposition(dayOfYear, longitude, kRising);
  const SunPosition* setting = keptposition(dayOfYear, longitude, kSetting);
  if (rising && setting) {
    p[kRising] = *rising;
    p[kSetting] = *setting;
    return;
  }
  for (int side = kRising; side <= kSetting; ++side) {
    p[side].approxTime = approxtime(dayOfYear, longitude, side);
  }
  for (SunPosition& q : p) q.trueLongitude = truelongitude(q.approxTime);
  for (SunPosition& q : p) q.rightAscension = rightascension(q.trueLongitude);
  for (SunPosition& q : p) q.declination = declination(q.trueLongitude);
  for (int side = kRising; side <= kSetting; ++side) keepfor(dayOfYear, longitude, side, p[side]);
}

void keepposition(SolarState& s, const SunPosition& p) {
  s.approxTime = p.approxTime;
  s.trueLongitude = p.trueLongitude;
  s.rightAscension = p.rightAscension;
  s.declination = p.declination;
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
  float localMean =
      static_cast<float>((Ext(h) + t.rightAscension) - t.sidereal - ext(kLocalTimeConstant));
  float greenwich = static_cast<float>(Ext(t.longitude) + localMean);
  float clock = normangle(static_cast<float>(Ext(greenwich) + t.zone));
  float hours = static_cast<float>(Ext(clock) * kHoursPerDay / ext(kTwoPi));
  // A float times 3600 is exact in a double, so the product is formed there:
  // the same value, and its truncation needs no change of the x87 rounding mode.
  return static_cast<int32_t>(static_cast<double>(hours) * kSecondsPerHour);
}

const SunPlaceTerms& placeterms(SunPlaceTerms& p, int16_t latitudeMinutes, int16_t longitudeMinutes,
                                int16_t zoneMinutes) {
  if (p.known && p.latitudeMinutes == latitudeMinutes && p.longitudeMinutes == longitudeMinutes &&
      p.zoneMinutes == zoneMinutes) {
    return p;
  }
  p.latitudeMinutes = latitudeMinutes;
  p.longitudeMinutes = longitudeMinutes;
  p.zoneMinutes = zoneMinutes;
  p.known = true;
  p.latitude = static_cast<float>(Ext(latitudeMinutes) * ext(kPi) / kSixty / kHalfTurnDegrees);
  p.longitude = static_cast<float>(Ext(longitudeMinutes) * ext(kPi) / kSixty / kHalfTurnDegrees);
  p.zone = static_cast<float>(Ext(zoneMinutes) / kSixty * ext(kRadiansPerHour));
  double latitude = p.latitude;
  p.sinLatitude = std::sin(latitude);
  p.cosLatitude = std::cos(latitude);
  return p;
}

// The library's own computation, behind the interface without a record.
SunPlaceTerms lastPlace;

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
  keepposition(solarState, position(solarState.dayOfYear, solarState.longitude, side));
}

int32_t suneventtime(int side, float cosZenith) {
  int32_t time;
  suneventtimes(side, &cosZenith, 1, &time);
  return time;
}

void suneventtimes(int side, const float* cosZenith, int count, int32_t* times) {
  double latitude = solarState.latitude;
  SideTerms t = sideterms(side, solarState, std::sin(latitude), std::cos(latitude));
  for (int i = 0; i < count; ++i) {
    float cosH = coshourangle(cosZenith[i], t);
    times[i] = reachable(cosH) ? clockseconds(hourangle(cosH, t), t) : kNoEvent;
  }
}

namespace {

// The computation itself, on the records it is given.
void computeevents(SunEvents& events, SolarState& s, SunPlaceTerms& placeCache,
                   const DateParts& date, int16_t latitudeMinutes, int16_t longitudeMinutes,
                   int16_t zoneMinutes, SunEventMask wanted, double dipDegrees) {
  const SunPlaceTerms& place =
      placeterms(placeCache, latitudeMinutes, longitudeMinutes, zoneMinutes);
  s.latitude = place.latitude;
  s.longitude = place.longitude;
  s.zone = place.zone;
  s.dayOfYear = dayofyear(date);

  // The two sides do not depend on each other; the state is left as the
  // setting side's position step leaves it. A side no wanted event needs is
  // skipped.
  const bool rising = (wanted & 0x0F) != 0;
  const bool setting = (wanted & 0xF0) != 0;
  SunPosition sun[2];
  if (rising && setting) {
    positions(s.dayOfYear, s.longitude, sun);
  } else if (rising) {
    sun[kRising] = position(s.dayOfYear, s.longitude, kRising);
  } else if (setting) {
    sun[kSetting] = position(s.dayOfYear, s.longitude, kSetting);
  }
  SideTerms sides[2];
  if (rising) {
    keepposition(s, sun[kRising]);
    sides[kRising] = sideterms(kRising, s, place.sinLatitude, place.cosLatitude);
  }
  if (setting) {
    keepposition(s, sun[kSetting]);
    sides[kSetting] = sideterms(kSetting, s, place.sinLatitude, place.cosLatitude);
  }

  // A lowered horizon for sunrise and sunset: the zenith distance 90 deg 50'
  // plus the dip.
  float cosZenith[4] = {kSunEventTable[0], kSunEventTable[1], kSunEventTable[2], kSunEventTable[3]};
  if (dipDegrees != 0)
    cosZenith[0] = static_cast<float>(std::cos((90.0 + 50.0 / 60.0 + dipDegrees) * kPi / 180.0));

  float cosH[kSunEventCount];
  float h[kSunEventCount];
  bool reached[kSunEventCount];
  for (int i = 0; i < kSunEventCount; ++i) {
    reached[i] = false;
    if (wanted & suneventbit(i)) {
      cosH[i] = coshourangle(cosZenith[i % 4], sides[i / 4]);
      reached[i] = reachable(cosH[i]);
    }
  }
  for (int i = 0; i < kSunEventCount; ++i) {
    if (reached[i]) h[i] = hourangle(cosH[i], sides[i / 4]);
  }
  for (int i = 0; i < kSunEventCount; ++i) {
    events[i] = reached[i] ? clockseconds(h[i], sides[i / 4]) : kNoEvent;
  }
}

}  // namespace

const SunEvents& sunevents(const DateParts& date, int16_t latitudeMinutes, int16_t longitudeMinutes,
                           int16_t zoneMinutes) {
  computeevents(sunEvents, solarState, lastPlace, date, latitudeMinutes, longitudeMinutes,
                zoneMinutes, kAllSunEvents, 0);
  return sunEvents;
}

const SunEvents& sunevents(SunComputation& c, const DateParts& date, int16_t latitudeMinutes,
                           int16_t longitudeMinutes, int16_t zoneMinutes, SunEventMask wanted,
                           double dipDegrees) {
  computeevents(c.events, c.state, c.place, date, latitudeMinutes, longitudeMinutes, zoneMinutes,
                wanted, dipDegrees);
  return c.events;
}

int32_t suneventat(SunComputation& c, const DateParts& date, int16_t latitudeMinutes,
                   int16_t longitudeMinutes, int16_t zoneMinutes, int side, float cosZenith) {
  const SunPlaceTerms& place = placeterms(c.place, latitudeMinutes, longitudeMinutes, zoneMinutes);
  SolarState& s = c.state;
  s.latitude = place.latitude;
  s.longitude = place.longitude;
  s.zone = place.zone;
  s.dayOfYear = dayofyear(date);
  keepposition(s, position(s.dayOfYear, s.longitude, side));
  const SideTerms t = sideterms(side, s, place.sinLatitude, place.cosLatitude);
  const float cosH = coshourangle(cosZenith, t);
  if (!reachable(cosH)) return kNoEvent;
  return clockseconds(hourangle(cosH, t), t);
}

double horizondip(double metres) { return metres > 0 ? 1.76 / 60.0 * std::sqrt(metres) : 0.0; }

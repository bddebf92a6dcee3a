#include "solar/sundetails.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "solar/calendar.h"
#include "solar/classicmodel.h"
#include "solar/daylengths.h"
#include "solar/precise.h"
#include "solar/sunevents.h"

namespace {

using namespace classicmodel;  // the classic model's constants, for the transit
constexpr double kDegree = kPi / 180.0;
constexpr int32_t kSecondsPerDay = 86400;

// The library's records, put back when the details are done.
struct KeptRecords {
  SunEvents events = sunEvents;
  SolarState state = solarState;
  ~KeptRecords() {
    sunEvents = events;
    solarState = state;
  }
};

double turn(double x) {
  x = std::fmod(x, kTwoPi);
  return x < 0 ? x + kTwoPi : x;
}

int32_t daylength(const SunEvents& events) {
  DayLengths lengths = daylengths(events[kSunrise], events[kSunset], -1, -1);
  return lengths.hasLight ? lengths.light : -1;
}

// The classic position step with its approximate time at local mean noon
// (hour angle pi) instead of 06:00 or 18:00: the sun's right ascension and
// declination at the transit.
struct Transit {
  double approxTime;
  double rightAscension;
  double declination;
};

Transit transitposition(int16_t dayOfYear, double longitude) {
  Transit p;
  p.approxTime = dayOfYear + (kPi + longitude) / kTwoPi;
  double m = p.approxTime * kMeanMotion - kMeanAnomalyOffset;
  double l = turn(m + kCentre1 * std::sin(m) + kCentre2 * std::sin(2 * m) + kPerihelion);
  double quadrant = l > 1.5 * kPi ? kTwoPi : (l > 0.5 * kPi ? kPi : 0.0);
  p.rightAscension = std::atan(std::tan(l) * kCosObliquity) + quadrant;
  p.declination = std::asin(std::sin(l) * kSinObliquity);
  return p;
}

// The clock time of hour angle 0 by the classic event step's own formula.
int32_t transittime(const Transit& p, double longitude, double zone) {
  double localMean = p.rightAscension - p.approxTime * kTwoPi / kDaysPerYear - kLocalTimeConstant;
  double clock = turn(longitude + localMean + zone);
  auto seconds = static_cast<int32_t>(clock * 24.0 / kTwoPi * 3600.0);
  return std::min(seconds, kSecondsPerDay - 1);
}

// The azimuth, from north through east, of the sun at the altitude whose
// sine is `sinAltitude` on `side`, for the declination and latitude given.
double azimuthat(int side, double sinAltitude, double declination, double latitude) {
  double cosAltitude = std::sqrt(1 - sinAltitude * sinAltitude);
  double c = (std::sin(declination) - std::sin(latitude) * sinAltitude) /
             (std::cos(latitude) * cosAltitude);
  double a = std::acos(std::clamp(c, -1.0, 1.0)) / kDegree;
  return side == kRising ? a : 360.0 - a;
}

// The event steps of the classic model at the golden hour's two altitudes and
// the blue hour's lowest, on the side whose position step ran last.
struct Crossings {
  int32_t high, low, lowest;
};
Crossings crossings(int side) {
  static const float cosZenith[3] = {static_cast<float>(std::sin(kGoldenHourHigh * kDegree)),
                                     static_cast<float>(std::sin(kGoldenHourLow * kDegree)),
                                     static_cast<float>(std::sin(kBlueHourLow * kDegree))};
  int32_t times[3];
  suneventtimes(side, cosZenith, 3, times);
  return Crossings{times[0], times[1], times[2]};
}

// The day length of the call before: the next date's day before at the same
// place, when a chart goes through the days one after the other.
struct LastLength {
  bool kept = false;
  DateParts date;
  int16_t latitude = 0, longitude = 0, zone = 0;
  double dip = 0;
  int32_t length = -1;
  bool matches(const DateParts& d, int16_t lat, int16_t lon, int16_t z, double dipDegrees) const {
    return kept && d.century == date.century && d.yearOfCentury == date.yearOfCentury &&
           d.month == date.month && d.day == date.day && lat == latitude && lon == longitude &&
           z == zone && dipDegrees == dip;
  }
};

// Called with the library's state in use (sundetails' lock held).
SunDetails classicdetails(const DateParts& date, int16_t latitudeMinutes, int16_t longitudeMinutes,
                          int16_t zoneMinutes, double dipDegrees, const SunComputation* given) {
  static LastLength last;
  SunDetails d;
  // The day before's events serve only its length, and leave nothing the
  // steps below use: the library's state is that of today's call after.
  const bool knownBefore =
      last.matches(daybefore(date), latitudeMinutes, longitudeMinutes, zoneMinutes, dipDegrees);
  int32_t lengthBefore = last.length;
  if (!knownBefore && dipDegrees == 0)
    lengthBefore =
        daylength(sunevents(daybefore(date), latitudeMinutes, longitudeMinutes, zoneMinutes));
  SunEvents today;
  if (given) {
    // The state the call below leaves: the dip changes no part of it.
    solarState = given->state;
    today = given->events;
  } else {
    today = sunevents(date, latitudeMinutes, longitudeMinutes, zoneMinutes);
  }
  if (dipDegrees != 0) {
    // Sunrise and sunset over the lowered horizon; the library's state stays
    // that of the call above.
    SunComputation c;
    if (!knownBefore)
      lengthBefore = daylength(sunevents(c, daybefore(date), latitudeMinutes, longitudeMinutes,
                                         zoneMinutes, kAllSunEvents, dipDegrees));
    if (!given)
      today = sunevents(c, date, latitudeMinutes, longitudeMinutes, zoneMinutes, kAllSunEvents,
                        dipDegrees);
  }
  d.dayLength = daylength(today);
  last = LastLength{true,        date,       latitudeMinutes, longitudeMinutes,
                    zoneMinutes, dipDegrees, d.dayLength};
  if (d.dayLength >= 0 && lengthBefore >= 0) d.dayLengthChange = d.dayLength - lengthBefore;

  // sunevents left latitude, longitude and zone in solarState.
  const double latitude = solarState.latitude;
  const double sinRiseAltitude =
      dipDegrees == 0 ? kSunEventTable[0]
                      : static_cast<float>(std::cos((90.0 + 50.0 / 60.0 + dipDegrees) * kDegree));
  for (int side : {kRising, kSetting}) {
    sunposition(side);
    const auto [high, low, lowest] = crossings(side);
    int32_t event = today[side == kRising ? kSunrise : kSunset];
    std::optional<double> azimuth;
    if (event >= 0) azimuth = azimuthat(side, sinRiseAltitude, solarState.declination, latitude);
    if (side == kRising) {
      d.goldenMorning = {low, high};
      d.blueMorning = {lowest, low};
      d.sunriseAzimuth = azimuth;
    } else {
      d.goldenEvening = {high, low};
      d.blueEvening = {low, lowest};
      d.sunsetAzimuth = azimuth;
    }
  }

  Transit noon = transitposition(solarState.dayOfYear, solarState.longitude);
  d.noon = transittime(noon, solarState.longitude, solarState.zone);
  d.noonAltitude = 90.0 - std::fabs(latitude - noon.declination) / kDegree;
  return d;
}

// The precise method's details: its own transit, crossings and azimuths,
// and its sunrise and sunset for the day length. It keeps no state.
SunDetails precisedetails(const DateParts& date, int16_t latitudeMinutes, int16_t longitudeMinutes,
                          int16_t zoneMinutes, double dipDegrees) {
  SunDetails d;
  constexpr SunEventMask kRiseSet = suneventbit(kSunrise) | suneventbit(kSunset);
  SunComputation before, today;
  sunprecise(before, daybefore(date), latitudeMinutes, longitudeMinutes, zoneMinutes, kRiseSet,
             dipDegrees);
  sunprecise(today, date, latitudeMinutes, longitudeMinutes, zoneMinutes, kRiseSet, dipDegrees);
  d.dayLength = daylength(today.events);
  int32_t lengthBefore = daylength(before.events);
  if (d.dayLength >= 0 && lengthBefore >= 0) d.dayLengthChange = d.dayLength - lengthBefore;

  PreciseDay day(date, latitudeMinutes, longitudeMinutes, zoneMinutes, dipDegrees);
  d.noon = day.transit();
  d.noonAltitude = day.transitaltitude();
  for (int side : {kRising, kSetting}) {
    int32_t high = day.crossing(side, kGoldenHourHigh);
    int32_t low = day.crossing(side, kGoldenHourLow);
    int32_t lowest = day.crossing(side, kBlueHourLow);
    if (side == kRising) {
      d.goldenMorning = {low, high};
      d.blueMorning = {lowest, low};
      d.sunriseAzimuth = day.eventazimuth(side);
    } else {
      d.goldenEvening = {high, low};
      d.blueEvening = {low, lowest};
      d.sunsetAzimuth = day.eventazimuth(side);
    }
  }
  return d;
}

}  // namespace

SunDetails sundetails(SunMethod method, const DateParts& date, int16_t latitudeMinutes,
                      int16_t longitudeMinutes, int16_t zoneMinutes, double dipDegrees,
                      const SunComputation* today) {
  if (method == SunMethod::kPrecise)
    return precisedetails(date, latitudeMinutes, longitudeMinutes, zoneMinutes, dipDegrees);
  // The classic steps work in the library's one state: one caller at a time.
  static std::mutex stateInUse;
  std::lock_guard<std::mutex> lock(stateInUse);
  KeptRecords kept;
  return classicdetails(date, latitudeMinutes, longitudeMinutes, zoneMinutes, dipDegrees, today);
}

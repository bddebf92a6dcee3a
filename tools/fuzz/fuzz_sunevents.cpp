// sunevents for any place and zone the 16-bit minutes can hold, on the dates
// the programs can pass (any four-digit year, month 1..12, day 0..31: their
// date check lets day 00 and 31 February through) and on raw records. Every
// time is -1 or within the day, and the one-event path agrees with it. The
// precise method's times, too, are -1 or within the day, and so are its
// details (on the dates the programs pass), with an azimuth exactly when
// there is a sunrise or a sunset.

#include "fuzz_support.h"
#include "solar/precise.h"
#include "solar/sundetails.h"
#include "solar/sunevents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  DateParts date;
  if (in.ConsumeBool()) {
    date.century = in.ConsumeIntegralInRange<int8_t>(0, 99);
    date.yearOfCentury = in.ConsumeIntegralInRange<int8_t>(0, 99);
    date.month = in.ConsumeIntegralInRange<int8_t>(1, 12);
    date.day = in.ConsumeIntegralInRange<int8_t>(0, 31);
  } else {
    date.century = in.ConsumeIntegral<int8_t>();
    date.yearOfCentury = in.ConsumeIntegral<int8_t>();
    date.month = in.ConsumeIntegral<int8_t>();
    date.day = in.ConsumeIntegral<int8_t>();
  }
  int16_t latitude = in.ConsumeIntegral<int16_t>();
  int16_t longitude = in.ConsumeIntegral<int16_t>();
  int16_t zone = in.ConsumeIntegral<int16_t>();

  SunEvents events = sunevents(date, latitude, longitude, zone);
  for (int i = 0; i < kSunEventCount; ++i) {
    FUZZ_CHECK(events[i] == kNoEvent || (events[i] >= 0 && events[i] <= 86399));
  }

  // sunevents leaves the state of the setting side; the rising side's
  // position step is run again for the one-event path.
  for (int i = kSunset; i < kSunEventCount; ++i)
    FUZZ_CHECK(suneventtime(kSetting, kSunEventTable[i - kSunset]) == events[i]);
  sunposition(kRising);
  for (int i = kSunrise; i < kSunset; ++i)
    FUZZ_CHECK(suneventtime(kRising, kSunEventTable[i]) == events[i]);

  SunEvents precise = sunprecise(date, latitude, longitude, zone);
  for (int i = 0; i < kSunEventCount; ++i) {
    FUZZ_CHECK(precise[i] == kNoEvent || (precise[i] >= 0 && precise[i] <= 86399));
  }

  if (date.century < 0 || date.yearOfCentury < 0 || date.month < 1 || date.month > 12 ||
      date.day < 0 || date.day > 31)
    return 0;
  SunDetails d = sundetails(SunMethod::kPrecise, date, latitude, longitude, zone);
  auto inday = [](int32_t t) { return t == kNoEvent || (t >= 0 && t <= 86399); };
  FUZZ_CHECK(d.noon >= 0 && d.noon <= 86399);
  FUZZ_CHECK(d.noonAltitude >= -90.01 && d.noonAltitude <= 90.01);
  for (const SunPeriod& p : {d.goldenMorning, d.goldenEvening, d.blueMorning, d.blueEvening})
    FUZZ_CHECK(inday(p.start) && inday(p.end));
  FUZZ_CHECK(d.sunriseAzimuth.has_value() == (precise[kSunrise] != kNoEvent));
  FUZZ_CHECK(d.sunsetAzimuth.has_value() == (precise[kSunset] != kNoEvent));
  for (const std::optional<double>& a : {d.sunriseAzimuth, d.sunsetAzimuth})
    FUZZ_CHECK(!a || (*a >= 0 && *a <= 360));
  return 0;
}

// dateparse on any field of any layout type, the parsed record formatted in
// every type, and clock times: random records through timeformat and
// dmstosec / sectohms, which must give back what they were given.

#include <string>

#include "fuzz_dates.h"
#include "fuzz_support.h"
#include "solar/calendar.h"
#include "solar/convert.h"

namespace {

void checkformats(const DateParts& date) {
  for (int type = kDateTypeMin - 1; type <= kDateTypeMax + 1; ++type) {
    const char* text = dateformat(date, type);
    int length = datetypelength(type);
    if (length == 0) {
      FUZZ_CHECK(std::memcmp(text, &date, sizeof date) == 0);
      continue;
    }
    FUZZ_CHECK(text[length] == '\0');
    if (displaySettings.dateSeparator != '\0')
      FUZZ_CHECK(std::strlen(text) == static_cast<size_t>(length));
  }
}

void checktimes(FuzzedDataProvider& in) {
  TimeParts time;
  time.hours = in.ConsumeIntegral<int8_t>();
  time.minutes = in.ConsumeIntegral<int8_t>();
  time.seconds = in.ConsumeIntegral<int8_t>();
  static constexpr size_t kTimeLength[] = {0, 8, 8, 11, 8};
  for (int type = 0; type <= 5; ++type) {
    const char* text = timeformat(time, type);
    if (type >= 1 && type <= 4) FUZZ_CHECK(std::strlen(text) == kTimeLength[type]);
  }

  int16_t units = in.ConsumeIntegralInRange<int16_t>(-127, 127);
  int16_t minutes = in.ConsumeIntegralInRange<int16_t>(0, 59);
  int16_t seconds = in.ConsumeIntegralInRange<int16_t>(0, 59);
  TimeParts back = sectohms(dmstosec(units, minutes, seconds));
  FUZZ_CHECK(back.hours == units && back.minutes == minutes && back.seconds == seconds);
  // Outside their ranges the two only have to stay defined.
  sectohms(in.ConsumeIntegral<int32_t>());
  dmstosec(in.ConsumeIntegral<int16_t>(), in.ConsumeIntegral<int16_t>(),
           in.ConsumeIntegral<int16_t>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  fuzzdatedisplay(in);
  int type = in.ConsumeIntegralInRange(-1, 11);
  checktimes(in);

  std::string text = in.ConsumeRemainingBytesAsString();
  int length = datetypelength(type);
  DateParts date;
  if (type >= kDateTypeMin && type <= kDateTypeParseMax) {
    Field field(text, static_cast<size_t>(length));
    date = dateparse(field.data(), type);
  } else {
    // Outside the parsed types the text is read up to its terminator.
    Field field(text, text.size(), true);
    date = dateparse(field.data(), type);
  }
  checkformats(date);
  dayofweek(date);
  dayofyear(date);
  isdst(date);
  return 0;
}

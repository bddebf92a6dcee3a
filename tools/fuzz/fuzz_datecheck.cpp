// datecheck on a field of exactly the layout's length, in every date mode
// and with any separator and check options. A text it accepts must parse
// into the values it checked and format back into the same text.

#include <chrono>
#include <string>

#include "fuzz_dates.h"
#include "fuzz_support.h"
#include "solar/calendar.h"
#include "solar/convert.h"

namespace {

// The most days a month can have, by a second method: the standard
// library's calendar, in a leap year (the check allows 29 February in any
// year; the year is checked apart).
int monthdays(int month) {
  using namespace std::chrono;
  const year_month_day_last last{year{2000} / std::chrono::month{static_cast<unsigned>(month)} /
                                 std::chrono::last};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  fuzzdatedisplay(in);
  int type = in.ConsumeIntegralInRange(0, 10);
  int16_t largestDay = 0;
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: largestDay = 0; break;
    case 1: largestDay = 31; break;
    default: largestDay = in.ConsumeIntegral<int16_t>(); break;
  }
  int16_t yearCheck = in.ConsumeBool() ? 1 : 0;
  int16_t wildcards = in.ConsumeBool() ? 1 : 0;
  std::string text = in.ConsumeRemainingBytesAsString();

  int length = datetypelength(type);
  Field field(text, length > 0 ? static_cast<size_t>(length) : 12);
  int valid = datecheck(field.data(), type, largestDay, yearCheck, wildcards);
  FUZZ_CHECK(valid == 0 || valid == 1);
  if (!valid) return 0;
  FUZZ_CHECK(type >= kDateTypeMin && type <= kDateTypeParseMax);

  DateParts date = dateparse(field.data(), type);
  bool anyMonth = wildcards && date.month == kDateAny;
  FUZZ_CHECK(anyMonth || (date.month >= 1 && date.month <= 12));
  bool hasDay = type != 4 && type != 5;
  if (hasDay && largestDay == 0 && !(wildcards && date.day == kDateAny)) {
    FUZZ_CHECK(date.day >= 1 && date.day <= monthdays(anyMonth ? 1 : date.month));
  }
  bool fourDigitYear = type == 1 || type == 2 || type == 4;
  if (fourDigitYear && yearCheck && date.century != kDateAny) {
    int year = date.century * 100 + date.yearOfCentury;
    FUZZ_CHECK(year >= displaySettings.centuryBase && year <= displaySettings.centuryBase + 99);
  }
  // A day field that is no number passes only a largest day of 999 or more.
  if (largestDay < 999)
    FUZZ_CHECK(std::string(dateformat(date, type), field.size()) == field.str());
  return 0;
}

#pragma once
// Civil dates of the proleptic Gregorian calendar as day numbers (days
// since 1970-01-01) and back, for any year the 64-bit day count holds.

#include <cstdint>

struct CivilDay {
  std::int64_t year;
  int month;  // 1-12
  int day;    // 1-31
};

inline bool leapyear(std::int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Floor division and its remainder, for negative days and seconds.
inline std::int64_t floordiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

inline std::int64_t dayfromcivil(std::int64_t year, int month, int day) {
  year -= month <= 2;
  const std::int64_t era = floordiv(year, 400);
  const std::int64_t yoe = year - era * 400;
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

inline CivilDay civilfromday(std::int64_t z) {
  z += 719468;
  const std::int64_t era = floordiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return CivilDay{yoe + era * 400 + (month <= 2), month, day};
}

// 0 = Sunday.
inline int weekdayofday(std::int64_t day) {
  const std::int64_t r = (day + 4) % 7;
  return static_cast<int>(r < 0 ? r + 7 : r);
}

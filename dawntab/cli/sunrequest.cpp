/*
 * Parses the values of the sun options, each from its whole text. A bad value comes back as
 * nothing, -1 or false without a message, which leaves the error to the caller. The functions
 * share no state; parseangleevent builds on parseangle and writes to the request only once the
 * angle has passed.
 */
#include <cstdlib>
#include <string>

#include "dawntab/cli/sunrequest.h"
#include "dawntab/digits.h"

const char* const kSunEventName[kSunEventCount] = {
    "sunrise", "civil_dawn", "nautical_dawn", "astronomical_dawn",
    "sunset",  "civil_dusk", "nautical_dusk", "astronomical_dusk",
};

int suneventnamed(std::string_view name) {
  for (int i = 0; i < kSunEventCount; ++i)
    if (name == kSunEventName[i]) return i;
  return -1;
}

std::optional<int64_t> parseoffset(std::string_view text) {
  int sign = 1;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    sign = text[0] == '-' ? -1 : 1;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t total = 0;
  std::string_view units = "hms";
  size_t nextUnit = 0;  // units in this order, each at most once
  while (!text.empty()) {
    // Takes at most six digits: a seventh lands where the unit should be and is refused. The bound
    // also guarantees that digitsvalue below returns a value.
    size_t n = 0;
    while (n < text.size() && n < 6 && text[n] >= '0' && text[n] <= '9') ++n;
    if (n == 0 || n == text.size()) return std::nullopt;
    size_t unit = units.find(text[n]);
    // 1h30m passes; 30m1h fails because h has index 0 and nextUnit is already 2.
    if (unit == std::string_view::npos || unit < nextUnit) return std::nullopt;
    nextUnit = unit + 1;
    // Widened before multiplying: 999999h is 3,599,996,400 seconds, more than an int holds.
    total += int64_t{*digitsvalue(text.substr(0, n), 1, 6)} * (unit == 0   ? 3600
                                                               : unit == 1 ? 60
                                                                           : 1);
    text.remove_prefix(n + 1);
  }
  if (total > 24 * 3600) return std::nullopt;
  return sign * total;
}

std::optional<LocalClock> parselocalclock(std::string_view text) {
  // The length comes first, since the fixed positions read below exist only in texts of these
  // sizes.
  if (text.size() != 16 && text.size() != 19) return std::nullopt;
  if (text[10] != 'T' || text[13] != ':' || (text.size() == 19 && text[16] != ':'))
    return std::nullopt;
  std::optional<CivilDate> date = parseisodate(text.substr(0, 10));
  std::optional<int> h = digitsvalue(text.substr(11, 2), 2, 2);
  std::optional<int> m = digitsvalue(text.substr(14, 2), 2, 2);
  std::optional<int> s = text.size() == 19 ? digitsvalue(text.substr(17, 2), 2, 2) : 0;
  if (!date || !h || !m || !s) return std::nullopt;
  if (*h > 23 || *m > 59 || *s > 59) return std::nullopt;
  return LocalClock{*date, *h * 3600 + *m * 60 + *s};
}

std::optional<int> parseyear(std::string_view text) {
  std::optional<int> year = digitsvalue(text, 4, 4);
  if (!year || *year < kFirstPictureYear || *year > kLastPictureYear) return std::nullopt;
  return year;
}

std::optional<AngleRequest> parseangle(std::string_view text) {
  if (text.empty() || text.size() > 12) return std::nullopt;
  size_t digits = 0, points = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9')
      ++digits;
    else if (c == '.')
      ++points;
    else if (!(i == 0 && (c == '-' || c == '+')))
      return std::nullopt;
  }
  if (digits == 0 || points > 1) return std::nullopt;
  // The character check above keeps out exponents, hex and blanks, which strtod would accept. The
  // copy supplies the ending NUL that a string_view need not have.
  double degrees = std::strtod(std::string(text).c_str(), nullptr);
  if (degrees < -89.9 || degrees > 89.9) return std::nullopt;
  return AngleRequest{degrees, std::string(text)};
}

bool parseangleevent(std::string_view text, SunRequest& request) {
  bool evening = text.starts_with("evening:");
  if (!evening && !text.starts_with("morning:")) return false;
  // Both prefixes are eight characters long, so one cut serves either.
  std::optional<AngleRequest> angle = parseangle(text.substr(8));
  if (!angle) return false;
  request.eventAngle = angle;
  request.eventEvening = evening;
  return true;
}

/*
 * Reads the environment variable into whole seconds, and ends the run through argumenterror when
 * the text is not plain digits within the range.
 */
#include "dawntab/scripts/sourcedate.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "dawntab/cli/argumenterror.h"
#include "dawntab/failure.h"
#include "dawntab/showntext.h"

std::optional<std::int64_t> sourcedateepoch() {
  const char* set = std::getenv("SOURCE_DATE_EPOCH");
  if (set == nullptr || *set == '\0') return std::nullopt;
  const std::string_view text = set;
  std::int64_t seconds = 0;
  bool valid = text.size() <= 12;  // more digits are past the last second
  for (char c : text) {
    if (!valid) break;
    valid = c >= '0' && c <= '9';
    // This also runs for a bad character, but the next pass stops. Twelve digits give at most
    // 999999999999, so the sum cannot overflow.
    seconds = seconds * 10 + (c - '0');
  }
  if (!valid || seconds > kLastStampSecond)
    argumenterror("SOURCE_DATE_EPOCH: '" + messagetext(text) +
                  "' is not a number of seconds since 1970 up to " +
                  std::to_string(kLastStampSecond));
  return seconds;
}

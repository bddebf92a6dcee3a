// The values of --offset: every form the help and the manual show, and what
// must be refused.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dawntab/cli/sunrequest.h"

namespace {

TEST(OffsetOption, EveryShownFormAndTheRefusedOnes) {
  struct Case {
    const char* text;
    std::optional<int64_t> seconds;
  } cases[] = {
      // As the help, the manual and the error message write them.
      {"-30m", -1800},
      {"90s", 90},
      {"+1h30m", 5400},
      {"1h30m", 5400},
      {"1m30s", 90},
      {"+90s", 90},
      // Every unit, alone and together.
      {"2h", 7200},
      {"-1h", -3600},
      {"1h1m1s", 3661},
      {"1h30s", 3630},
      {"-1h30m15s", -5415},
      {"0s", 0},
      {"+0m", 0},
      {"24h", 86400},
      {"23h60m", 86400},
      {"86400s", 86400},
      {"007m", 420},
      // At most 24 hours.
      {"24h1s", std::nullopt},
      {"86401s", std::nullopt},
      {"-25h", std::nullopt},
      // A number without its unit, units out of order or twice, no digits.
      {"30", std::nullopt},
      {"1h30", std::nullopt},
      {"30m1h", std::nullopt},
      {"1s1m", std::nullopt},
      {"1m1m", std::nullopt},
      {"1h1h", std::nullopt},
      {"h", std::nullopt},
      {"1hm", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+-1m", std::nullopt},
      {"1d", std::nullopt},
      {"1H", std::nullopt},
      {"1h 30m", std::nullopt},
      {" 1h", std::nullopt},
      {"1000000s", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("--offset '") + c.text + "'");
    EXPECT_EQ(parseoffset(c.text), c.seconds);
  }
}

}  // namespace

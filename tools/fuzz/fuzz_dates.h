#pragma once
// The date display the date fuzzers run under: a date mode and a separator
// (mostly '/', else any byte) drawn from the input.

#include <fuzzer/FuzzedDataProvider.h>

#include "solar/convert.h"

inline void fuzzdatedisplay(FuzzedDataProvider& in) {
  static constexpr char kModes[] = {'M', 'D', 'Y'};
  displaySettings = DisplaySettings{};
  displaySettings.dateMode = kModes[in.ConsumeIntegralInRange(0, 2)];
  displaySettings.dateSeparator = in.ConsumeBool() ? '/' : in.ConsumeIntegral<char>();
}

#pragma once
// The moon beside the sun in dawntab's outputs: the moon of a chart line or
// script row, its day 00:00 to 24:00 of the line's clock; the chart fields
// on letters the format line left free (O moonrise, Q moonset, F the lit
// part at 12:00); the values of --moon in --csv and --json.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solar/calendar.h"
#include "solar/moon.h"

struct LineMoon {
  std::optional<int32_t> rise, set, transit;  // seconds after local midnight
  double litPercent = 0;                      // at 12:00 local clock time
  MoonPhase phase = MoonPhase::kNewMoon;
  std::optional<int64_t> principalAt;  // Unix seconds of the principal phase the day holds
};

// The moon of a date at a place (minutes, latitude north positive, longitude
// WEST positive) on the clock of `zoneMinutes`; rise and set over a horizon
// `dipDegrees` low (--elevation).
LineMoon linemoon(MoonSky& sky, const DateParts& date, int16_t latitudeMinutes,
                  int16_t longitudeMinutes, int16_t zoneMinutes, double dipDegrees = 0);

constexpr char kMoonLetters[] = "OQF";
constexpr int kMoonFieldCount = 3;
constexpr int kMoonFieldMax = 24;  // bytes kept for each field
// Fills the three fields, in the order of kMoonLetters: the times as the
// chart's times (8 characters, blank where the day has none), the lit part
// as " 48.4%" (6 characters).
void fillmoonfields(const LineMoon& moon, char (*fields)[kMoonFieldMax]);

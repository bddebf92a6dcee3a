#pragma once
// Calendar dates as the command line and the script outputs write them:
// YYYY-MM-DD, whatever date order DAWNTAB.CFG sets for the chart. The dates
// themselves and their day numbers are solar/calendar's CivilDate.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "solar/calendar.h"

// A real Gregorian date of the years 1 to 9999 written YYYY-MM-DD, or nothing.
std::optional<CivilDate> parseisodate(std::string_view text);
std::string isodate(const CivilDate& date);

// "+HH:MM" or "-HH:MM" for an offset in minutes east of Greenwich.
std::string isooffset(int minutes);
// The tz database's form of an offset without letters: "+03", "-0330".
std::string numericzone(int minutes);

// Outputs write four-digit years only: the dates they print lie in the years
// 1 to 9999.
constexpr int kFirstWrittenYear = 1;
constexpr int kLastWrittenYear = 9999;
// An instant (seconds since 1970, UT) as its date and clock time at the
// offset `zoneMinutes`, "YYYY-MM-DDTHH:MM:SS+HH:MM"; nothing when that date
// lies outside the years written.
std::optional<std::string> isolocalinstant(int64_t instant, int zoneMinutes);
// The same appended to `out`; false, with nothing appended, where that gives
// nothing.
bool appendisolocalinstant(std::string& out, int64_t instant, int zoneMinutes);

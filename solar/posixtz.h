#pragma once
// The rule of a zone's clocks after its last listed change: the TZ string
// that closes a version 2+ zoneinfo file, "std offset [dst [offset]
// [,start[/time],end[/time]]]" with the dates as Jn (day 1-365, 29 February
// never counted), n (day 0-365) or Mm.w.d (day d of week w of month m, week
// 5 the last), times from -167 to 167 hours, names plain or <quoted>.

#include <cstdint>
#include <string>

struct PosixZone {
  struct Date {
    enum Kind : std::uint8_t { Julian, Zero, Month } kind = Month;
    int day = 0;  // Jn, n, or d of Mm.w.d (0 = Sunday)
    int month = 0;
    int week = 0;
    std::int32_t time = 7200;  // seconds after local midnight, in the time before the change
  };
  std::string stdName;
  std::string dstName;         // empty: no daylight saving
  std::int32_t stdOffset = 0;  // seconds east of Greenwich
  std::int32_t dstOffset = 0;
  Date start;  // into daylight saving
  Date end;    // out of it

  // Daylight saving that changes within the year (not absent or all year).
  bool changes() const;
};

// Reads a TZ string; false when it is not one.
bool parseposixzone(const std::string& text, PosixZone& zone);

// The seconds from local 00:00 of 1 January to a change of year `year`,
// as the clocks before the change count them.
std::int64_t posixchangeinyear(const PosixZone::Date& date, std::int64_t year);

#pragma once
// A year at a glance: for every day of a year, which part of the 24 hours of
// local clock time is night, astronomical, nautical or civil twilight, or day;
// with the equinoxes and solstices, the changes of the clock, and the runs of
// days on which an event does not happen (midnight sun, polar night, nights
// that never get fully dark).
//
// The caller computes each day (its method, its zone rules) and hands the
// picture the day's events and the offset in force; each day is drawn in
// that day's clock, so a daylight-saving change shows as a step.
//
// A day's band edges are its own events. The morning events hold for the
// hours before the sun's transit and the evening events for those after it
// (the transit taken at local mean noon), so an evening event past midnight,
// which the computation writes as an early hour, closes the night that ends
// that morning. Where a side of the day lacks an event, the sun stays above
// that altitude when it reaches a higher one on that side, below it when it
// reaches a lower one, and otherwise (no event at all on that side) it is
// above when the altitude lies below the middle of the sun's daily range.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "solar/calendar.h"
#include "solar/place.h"
#include "solar/seasons.h"
#include "solar/sunevents.h"

// From dark to light; the number of the band is the number of the four
// altitudes (-18, -12, -6 deg, sunrise's -0 deg 50') the sun is above.
enum class SkyBand : uint8_t { kNight, kAstronomical, kNautical, kCivil, kDay };
constexpr int kSkyBandCount = 5;

// Clock seconds [start, end) of one band.
struct BandSpan {
  int32_t start;
  int32_t end;
  SkyBand band;
};

// What the caller computes for one date: a DaySky (solar/place.h).
using DaySkySource = std::function<DaySky(const DateParts&)>;

struct PictureDay {
  DateParts date;
  DaySky sky;
  std::vector<BandSpan> spans;  // in order, covering 0 to 86400
};

struct SeasonMark {
  Season season;
  int day;               // index into YearPicture::days
  int32_t clockSeconds;  // the local clock time of the instant on that day
};

// The clock on `day` differs from the day before.
struct ClockChange {
  int day;
  int16_t fromMinutes;
  int16_t toMinutes;
};

enum class NoEventKind : uint8_t {
  kMidnightSun,  // the sun stays up all day
  kPolarNight,   // the sun stays down all day
  kNoNight,      // it never gets fully dark (no astronomical night)
};
struct NoEventRun {
  NoEventKind kind;
  int firstDay;  // indices into YearPicture::days, inclusive
  int lastDay;
};

struct YearPicture {
  int year = 0;
  int16_t latitudeMinutes = 0;   // north positive
  int16_t longitudeMinutes = 0;  // WEST positive
  std::vector<PictureDay> days;  // 1 January to 31 December
  std::vector<SeasonMark> seasons;
  std::vector<ClockChange> clockChanges;
  std::vector<NoEventRun> noEvents;  // by kind, then by date
};

// The picture of `year` (1000..3000) at a place (minutes, latitude north
// positive, longitude WEST positive), each day from `source`.
YearPicture yearpicture(int year, int16_t latitudeMinutes, int16_t longitudeMinutes,
                        const DaySkySource& source);

// The band edges of one day.
std::vector<BandSpan> dayspans(const DaySky& sky, const DateParts& date, int16_t latitudeMinutes,
                               int16_t longitudeMinutes);

// The day's transit in seconds from that date's local midnight by its clock
// (0..86399): sky.noon when computed, else local mean noon. A clock a whole
// day away from the sun's (Apia's +13:00 at 172 deg W) keeps the transit on
// the date, as the computation's times of day are.
int64_t transitclock(const DaySky& sky, int16_t longitudeMinutes);

// A time of a day as the computation writes it (0..86399, -1 for none) in
// seconds from that date's local midnight by its clock: within the 12 hours
// around the transit `transit` (transitclock). A morning time lies in the
// 12 hours before the transit and an evening time in the 12 hours after it,
// so an evening written as an early hour comes out past 86400 and a morning
// written as a late hour before 0. Nothing for -1.
// Inline: a row of the outputs for scripts asks it for every time it holds.
inline std::optional<int64_t> dayclock(int32_t seconds, int64_t transit) {
  if (seconds < 0) return std::nullopt;
  // `seconds` moved by whole days into the 24 hours from 12 hours before the
  // transit; both are within a day, so a day's step either way is all.
  const int64_t start = transit - 43200;
  int64_t clock = seconds;
  if (clock < start) clock += 86400;
  if (clock >= start + 86400) clock -= 86400;
  if (clock >= start && clock < start + 86400) return clock;
  return start + secondsintoday(seconds - start);
}

// When event `index` (SunEvents order) of a day happens: dayclock of it
// around the day's transitclock. Nothing when the event does not occur.
std::optional<int64_t> eventclock(const DaySky& sky, int16_t longitudeMinutes, int index);

// The band at clock second `second` (0..86399) of a day.
SkyBand bandat(const PictureDay& day, int32_t second);

/*
 * Works out a year of sky bands for one place. yearpicture asks the source for each date's sky,
 * lets dayspans cut the day into spans of one band, and then scans the finished days for clock
 * changes, season marks and runs of days that lack a band. dayspans centres on the noon from
 * meannoonclock and uses staysabove where a level has no event. The later scans index
 * picture.days, so the day loop must come first.
 */
#include "solar/yearpicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kDay = 86400;
constexpr int32_t kHalfDay = 43200;
constexpr int kLevels = 4;  // sunrise, civil, nautical, astronomical: SunEvents order
// The sun's altitude at each of those events, degrees.
constexpr double kEventAltitude[kLevels] = {-50.0 / 60.0, -6.0, -12.0, -18.0};

// Whether the sun stays above level k all through one side of the day that
// has no event for it (see the header).
bool staysabove(const SunEvents& events, int side, int k, double middleAltitude) {
  // Levels run from high to low. An event at a higher level means the sun sank below that one
  // without reaching k, so it stays above k; an event only at a deeper level means it never
  // climbed to k. With a civil event and no nautical one, nautical counts as above.
  for (int j = 0; j < k; ++j)
    if (events[side * kLevels + j] >= 0) return true;
  for (int j = k + 1; j < kLevels; ++j)
    if (events[side * kLevels + j] >= 0) return false;
  return kEventAltitude[k] < middleAltitude;
}

// Longitude is in minutes of arc, positive to the west, and each takes 4 seconds: 900 (15 degrees)
// makes noon 3600 seconds later. The result is not wrapped and may lie outside 0 to 86399.
int64_t meannoonclock(const DaySky& sky, int16_t longitudeMinutes) {
  return kHalfDay + int64_t{longitudeMinutes} * 4 + int64_t{sky.zoneMinutes} * 60;
}

}  // namespace

int64_t transitclock(const DaySky& sky, int16_t longitudeMinutes) {
  return sky.noon >= 0 ? sky.noon : secondsintoday(meannoonclock(sky, longitudeMinutes));
}

std::optional<int64_t> eventclock(const DaySky& sky, int16_t longitudeMinutes, int index) {
  return dayclock(sky.events[index], transitclock(sky, longitudeMinutes));
}

std::vector<BandSpan> dayspans(const DaySky& sky, const DateParts& date, int16_t latitudeMinutes,
                               int16_t longitudeMinutes) {
  // Transit at local mean noon, in the day's clock; the 24 hours around it.
  int64_t transit = meannoonclock(sky, longitudeMinutes);
  int64_t windowStart = transit - kHalfDay;
  // Moves a clock time into the window: with windowStart 3600, 00:30 (1800) becomes 88200, on the
  // sunset side.
  auto inwindow = [&](int64_t clock) { return windowStart + secondsintoday(clock - windowStart); };

  double noon = static_cast<double>(daynumber(date)) * kDay + kHalfDay - sky.zoneMinutes * 60.0;
  double declination = sundeclination(noon);
  double latitude = latitudeMinutes / 60.0;
  // Altitudes at the highest and lowest points of the day: latitude 60 and declination 20 give 50
  // and -10, so a middle of 20.
  double upper = 90.0 - std::fabs(latitude - declination);
  double lower = std::fabs(latitude + declination) - 90.0;
  double middle = (upper + lower) / 2;

  // Level k holds from rise[k] to set[k], window time.
  int64_t rise[kLevels], set[kLevels];
  for (int k = 0; k < kLevels; ++k) {
    int32_t r = sky.events[k], s = sky.events[kLevels + k];
    // A side without an event gets its whole half of the window if the sun stays above the level,
    // else nothing, as the bound then falls on transit.
    rise[k] = r >= 0 ? inwindow(r) : staysabove(sky.events, 0, k, middle) ? windowStart : transit;
    set[k] = s >= 0                                 ? inwindow(s)
             : staysabove(sky.events, 1, k, middle) ? windowStart + kDay
                                                    : transit;
  }

  std::vector<int32_t> edges = {0, kDay, secondsintoday(windowStart)};
  for (int k = 0; k < kLevels; ++k) {
    edges.push_back(secondsintoday(rise[k]));
    edges.push_back(secondsintoday(set[k]));
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  std::vector<BandSpan> spans;
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    // No band changes between two edges, so one sample at the middle decides; the level counts how
    // many altitudes the sun is above, 0 to 4.
    int64_t middleOfSpan = inwindow((int64_t{edges[i]} + edges[i + 1]) / 2);
    int level = 0;
    for (int k = 0; k < kLevels; ++k)
      if (rise[k] <= middleOfSpan && middleOfSpan < set[k]) ++level;
    auto band = static_cast<SkyBand>(level);
    if (!spans.empty() && spans.back().band == band)
      spans.back().end = edges[i + 1];
    else
      spans.push_back(BandSpan{edges[i], edges[i + 1], band});
  }
  return spans;
}

SkyBand bandat(const PictureDay& day, int32_t second) {
  for (const BandSpan& span : day.spans)
    if (second >= span.start && second < span.end) return span.band;
  return day.spans.empty() ? SkyBand::kNight : day.spans.back().band;
}

YearPicture yearpicture(int year, int16_t latitudeMinutes, int16_t longitudeMinutes,
                        const DaySkySource& source) {
  YearPicture picture;
  picture.year = year;
  picture.latitudeMinutes = latitudeMinutes;
  picture.longitudeMinutes = longitudeMinutes;
  int64_t first = daysfromcivil(year, 1, 1);
  int64_t count = daysfromcivil(year + 1, 1, 1) - first;
  for (int64_t i = 0; i < count; ++i) {
    PictureDay day;
    day.date = datefromdaynumber(first + i);
    day.sky = source(day.date);
    day.spans = dayspans(day.sky, day.date, latitudeMinutes, longitudeMinutes);
    picture.days.push_back(std::move(day));
  }

  for (size_t i = 1; i < picture.days.size(); ++i) {
    int16_t before = picture.days[i - 1].sky.zoneMinutes, now = picture.days[i].sky.zoneMinutes;
    if (before != now)
      picture.clockChanges.push_back(ClockChange{static_cast<int>(i), before, now});
  }

  for (int s = 0; s < kSeasonCount; ++s) {
    auto season = static_cast<Season>(s);
    double instant = seasoninstant(year, season);
    // The local date by the clock of the day the instant falls on.
    int64_t index = static_cast<int64_t>(std::floor(instant / kDay)) - first;
    // The date depends on the zone and the zone on the date, so the day is refined twice. 23:30
    // UTC at +60 minutes is 00:30 on the next day, whose own zone the second pass uses. Clamping
    // keeps the lookup in range when the index is -1 or count.
    for (int pass = 0; pass < 2; ++pass) {
      int64_t clamped = std::clamp<int64_t>(index, 0, count - 1);
      double local = instant + picture.days[static_cast<size_t>(clamped)].sky.zoneMinutes * 60.0;
      index = static_cast<int64_t>(std::floor(local / kDay)) - first;
    }
    if (index < 0 || index >= count) continue;
    double local = instant + picture.days[static_cast<size_t>(index)].sky.zoneMinutes * 60.0;
    auto clock =
        static_cast<int32_t>(std::floor(local - static_cast<double>(first + index) * kDay));
    picture.seasons.push_back(SeasonMark{season, static_cast<int>(index), clock});
  }

  auto runs = [&](NoEventKind kind, auto holds) {
    int start = -1;
    // Goes on to count itself so that a run lasting to the year's last day is closed: days 340 to
    // 364 of 365 end at i = 365.
    for (int i = 0; i <= static_cast<int>(count); ++i) {
      bool on = i < count && holds(picture.days[static_cast<size_t>(i)]);
      if (on && start < 0) start = i;
      if (!on && start >= 0) {
        picture.noEvents.push_back(NoEventRun{kind, start, i - 1});
        start = -1;
      }
    }
  };
  auto has = [](const PictureDay& day, SkyBand band) {
    return std::any_of(day.spans.begin(), day.spans.end(),
                       [&](const BandSpan& s) { return s.band == band; });
  };
  runs(NoEventKind::kMidnightSun, [&](const PictureDay& day) {
    return day.spans.size() == 1 && day.spans[0].band == SkyBand::kDay;
  });
  runs(NoEventKind::kPolarNight, [&](const PictureDay& day) { return !has(day, SkyBand::kDay); });
  // Days of midnight sun have no night either, so they also fall in these runs.
  runs(NoEventKind::kNoNight, [&](const PictureDay& day) { return !has(day, SkyBand::kNight); });
  return picture;
}

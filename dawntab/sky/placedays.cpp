#include "dawntab/sky/placedays.h"

#include "dawntab/input/givenplaces.h"
#include "dawntab/isodate.h"
#include "dawntab/setup/databases.h"
#include "dawntab/setup/settings.h"
#include "solar/nextevent.h"
#include "solar/sundetails.h"

namespace {
// Days computed at once around a date asked for: a year and a little, so a
// picture or a wait over a polar day needs one block.
constexpr int64_t kBlockBefore = 3;
constexpr int64_t kBlockAfter = 400;
}  // namespace

PlaceDays::PlaceDays(const CommandLine& line) : given_(line.places.front()) {
  if (!given_.fromDatabase) zoneName_ = given_.zoneName;
}

void PlaceDays::compute(int64_t firstDay, int64_t lastDay) {
  if (!place_) place_ = givenplace(given_);
  SunComputation computation;
  for (int64_t key = firstDay; key <= lastDay; ++key) {
    DateParts date = dateparts(civilfromdays(key));
    DaySky sky = skyon(*place_, chartSettings.method, date, computation, kAllSunEvents,
                       chartSettings.horizonDip);
    // The transit places the events that run past midnight, as in the
    // outputs for scripts.
    sky.noon = sundetails(chartSettings.method, date, place_->latitudeMinutes,
                          place_->longitudeMinutes, sky.zoneMinutes)
                   .noon;
    days_[key] = sky;
    if (zoneName_.empty() && !sky.daylight) zoneName_ = std::string(sky.zoneCode, 3);
  }
}

int64_t PlaceDays::instantof(const LocalClock& clock) {
  const DateParts date = dateparts(clock.date);
  const DaySky sky = day(date);  // the place's rules come with its first days
  if (place_->rule == ClockRule::kZoneRules)
    return place_->zones->localinstant(place_->rules, date, clock.seconds);
  return unixmidnight(date) + clock.seconds - sky.zoneMinutes * 60;
}

DaySky PlaceDays::day(const DateParts& date) {
  int64_t key = daysfromcivil(civilof(date));
  auto found = days_.find(key);
  if (found == days_.end()) {
    compute(key - kBlockBefore, key + kBlockAfter);
    found = days_.find(key);
  }
  return found->second;
}

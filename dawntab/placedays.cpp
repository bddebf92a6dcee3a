#include "dawntab/placedays.h"

#include <vector>

#include "dawntab/driver.h"
#include "dawntab/givenplaces.h"
#include "dawntab/isodate.h"
#include "dawntab/settings.h"
#include "solar/sundetails.h"

namespace {
// Days computed at once around a date asked for: a year and a little, so a
// picture or a wait over a polar day needs one block.
constexpr int64_t kBlockBefore = 3;
constexpr int64_t kBlockAfter = 400;
}  // namespace

PlaceDays::PlaceDays(const CommandLine& line) : line_(line) {
  // compute() stores record i under firstDay + i, which holds only with a step of one day.
  line_.every = 1;
  line_.form = OutputForm::kChart;
  const GivenPlace& place = line.places.front();
  if (!place.fromDatabase) zoneName_ = place.zoneName;
}

void PlaceDays::compute(int64_t firstDay, int64_t lastDay) {
  line_.from = civilfromdays(firstDay);
  line_.to = civilfromdays(lastDay);
  buildgivenrecords(line_);
  std::vector<DriverRecord> records(static_cast<size_t>(lastDay - firstDay + 1));
  size_t count = nextrecords(records.data(), records.size());
  LineComputation computation;
  for (size_t i = 0; i < count; ++i) {
    lineevents(records[i], computation);
    const LineValues& values = computation.values;
    DaySky sky;
    sky.events = computation.events();
    sky.zoneMinutes = values.lineZoneMinutes;
    sky.daylight = values.lineDaylight;
    // The transit places the events that run past midnight, as in the
    // outputs for scripts.
    sky.noon = sundetails(chartSettings.method, values.lineDate, values.lineLatitude,
                          values.lineLongitude, values.lineZoneMinutes)
                   .noon;
    days_[firstDay + static_cast<int64_t>(i)] = sky;
    latitude_ = values.lineLatitude;
    longitude_ = values.lineLongitude;
    if (zoneName_.empty() && !sky.daylight) zoneName_ = std::string(values.lineZoneCode, 3);
  }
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

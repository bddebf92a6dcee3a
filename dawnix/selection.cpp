/*
 * Applies a city or time zone to the shared configuration, location fields and list positions, and
 * runs the two pick lists that choose one. A chosen city passes through usecity, which fills the
 * coordinates, then has usezone set code and offset, then lets the place rules take over. A chosen
 * zone drops those rules and goes to usezone alone. The tables must be loaded and setuplists
 * called before a list is shown.
 */
#include "dawnix/selection.h"

#include <cctype>
#include <cstring>

#include "dawnix/config.h"
#include "dawnix/placerules.h"
#include "dawnix/program.h"
#include "dawnix/suntimes.h"
#include "dawnix/typeahead.h"
#include "solar/convert.h"
#include "solar/place.h"
#include "textwin/event.h"

PickList cityList;
PickList zoneList;

int usecity(int i) {
  // Must run before usezone: it may put the old city's own code back into config.zoneCode, which
  // would otherwise overwrite the new one.
  leaveplacerules(config.zoneCode, location.dstFlag[0]);
  const char* name = program.cities.name(i);
  const CityCoords& c = program.cities.coords[i];
  std::memcpy(config.cityName, name, sizeof config.cityName);
  location.latHemisphere[0] = c.latHemisphere;
  std::memcpy(location.latDegrees, c.latDegrees, 2);
  std::memcpy(location.latMinutes, c.latMinutes, 2);
  location.lonHemisphere[0] = c.lonHemisphere;
  std::memcpy(location.lonDegrees, c.lonDegrees, 3);
  std::memcpy(location.lonMinutes, c.lonMinutes, 2);
  location.dstFlag[0] = c.dstFlag;
  strzeroblank(location.latDegrees, 1);  // 05 -> " 5"
  strzeroblank(location.lonDegrees, 2);  // 097 -> " 97", 005 -> "  5"
  program.currentCity = static_cast<std::int16_t>(i);
  cityList.current = static_cast<std::uint16_t>(i);
  // Comes after the longitude is filled in, because an unknown zone code takes its offset from it.
  int found = usezone(c.cityZone);
  // Comes last because it saves the code and flag as they now stand, to be restored when the rules
  // are left.
  enterplacerules(i, config.zoneCode, location.dstFlag[0]);
  return found;
}

int usezone(const char* code) {
  int found = findzone(program.zones, code);
  if (found >= 0) {
    const ZoneRecord& z = program.zones.records[found];
    program.currentZone = static_cast<std::int16_t>(found);
    zoneList.current = static_cast<std::uint16_t>(found);
    std::memcpy(config.zoneCode, z.code, 3);
    // Six bytes: three of hours, a separator, two of minutes; the record's separator is then
    // replaced by the configured one.
    std::memcpy(location.zoneOffset, z.offsetHours, 6);
    location.zoneOffset[3] = config.timeSeparator;
  } else {
    // No match: currentZone and the zone list's position keep their earlier values, and only the
    // code and offset fields change.
    if (std::memcmp(config.zoneCode, "XXX", 3) != 0) std::memcpy(config.zoneCode, "???", 3);
    int minutes = fieldminutes(location.lonDegrees, 3, location.lonMinutes);
    int west = location.lonHemisphere[0] == 'W' ? minutes : -minutes;
    int hours = nominalzoneminutes(west) / 60;
    std::memcpy(location.zoneOffset, numtostr(hours, 3, 0), 3);
    std::memcpy(location.zoneOffset + 4, "00", 2);
  }
  strzeroblank(location.zoneOffset, 2);  // -06 -> " -6", 005 -> "  5"
  return found;
}

namespace {

// Both lists: 16 rows in a double frame with a scroll bar, centred over the
// main screen, closed on return; letters jump by type-ahead and a click
// outside acts as Esc.
PickList programlist(const char* items, int count, int recordSize, int width, const char* title) {
  PickList list{};
  list.items = items;
  list.count = static_cast<std::uint16_t>(count);
  list.mouseMode = PickMouseOutsideEsc;
  list.recordSize = static_cast<std::uint8_t>(recordSize);
  list.width = static_cast<std::uint8_t>(width);
  list.height = 16;
  list.frame = kWnVScroll | kFrameDouble;
  list.position = kPlaceChildCentred;
  list.windowMode = PickSaveScreen;
  list.title = title;
  list.keyFunction = typeaheadkey;
  return list;
}

}  // namespace

// The lists point into the loaded tables without owning them, so this must run again whenever
// those are reloaded or merged.
void setuplists() {
  cityList = programlist(program.cities.names.get(), program.cities.count, kCityNameWidth, 24,
                         "Select City");
  zoneList = programlist(reinterpret_cast<const char*>(program.zones.records.get()),
                         program.zones.count, sizeof(ZoneRecord), 34, "Select Time Zone");
}

bool choosecity() {
  // Cleared so that an Esc left from an earlier screen is not taken for a cancelled list.
  lastkey = 0;
  int n = picklist(&cityList, PickSelect);
  if (lastkey == KeyEsc || n >= program.cities.count) return false;
  usecity(n);
  return true;
}

bool choosezone() {
  lastkey = 0;
  int n = picklist(&zoneList, PickSelect);
  if (lastkey == KeyEsc || n >= program.zones.count) return false;
  // Done before usezone, since restoring the city's code afterwards would undo the choice.
  leaveplacerules(
      config.zoneCode,
      location.dstFlag[0]);  // a zone picked by hand: its fixed offset and the classic rule
  usezone(program.zones.records[n].code);
  return true;
}

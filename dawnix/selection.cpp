#include "dawnix/selection.h"

#include <cctype>
#include <cstring>

#include "dawnix/config.h"
#include "dawnix/placerules.h"
#include "dawnix/program.h"
#include "dawnix/suntimes.h"
#include "dawnix/typeahead.h"
#include "solar/convert.h"
#include "textwin/event.h"

PickList cityList;
PickList zoneList;

int nominalzone(std::int32_t longitudeMinutes, bool west) {
  // Single-precision constants, arithmetic in extended precision.
  long double hours = (static_cast<long double>(longitudeMinutes) / 60.0f + 7.5f) / 15.0f;
  int h = static_cast<int>(hours);  // toward zero
  return west ? -h : h;
}

int usecity(int i) {
  leaveplacerules();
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
  program.cities.current = static_cast<std::int16_t>(i);
  cityList.current = static_cast<std::uint16_t>(i);
  int found = usezone(c.cityZone);
  enterplacerules(i);
  return found;
}

int usezone(const char* code) {
  int found = -1;
  for (int j = 0; j < program.zones.count; ++j) {
    if (std::memcmp(program.zones.records[j].code, code, 3) == 0) {
      found = j;
      break;
    }
  }
  if (found >= 0) {
    const ZoneRecord& z = program.zones.records[found];
    program.zones.current = static_cast<std::int16_t>(found);
    zoneList.current = static_cast<std::uint16_t>(found);
    std::memcpy(config.zoneCode, z.code, 3);
    std::memcpy(location.zoneOffset, z.offsetHours, 6);
    location.zoneOffset[3] = config.timeSeparator;
  } else {
    if (std::memcmp(config.zoneCode, "XXX", 3) != 0) std::memcpy(config.zoneCode, "???", 3);
    int minutes = fieldminutes(location.lonDegrees, 3, location.lonMinutes);
    int hours = nominalzone(minutes, location.lonHemisphere[0] == 'W');
    std::memcpy(location.zoneOffset, numtostr(hours, 3, 0), 3);
    std::memcpy(location.zoneOffset + 4, "00", 2);
  }
  strzeroblank(location.zoneOffset, 2);  // -06 -> " -6", 005 -> "  5"
  return found;
}

void setuplists() {
  cityList = PickList{};
  cityList.items = program.cities.names.get();
  cityList.count = program.cities.count;
  cityList.mouseMode = PickMouseOutsideEsc;
  cityList.recordSize = kCityNameWidth;
  cityList.width = 24;
  cityList.height = 16;
  cityList.frame = kWnVScroll | kFrameDouble;
  cityList.position = kPlaceChildCentred;
  cityList.windowMode = PickSaveScreen;  // closed on return
  cityList.title = "Select City";
  cityList.keyFunction = typeaheadkey;

  zoneList = PickList{};
  zoneList.items = reinterpret_cast<const char*>(program.zones.records.get());
  zoneList.count = program.zones.count;
  zoneList.mouseMode = PickMouseOutsideEsc;
  zoneList.recordSize = sizeof(ZoneRecord);
  zoneList.width = 34;
  zoneList.height = 16;
  zoneList.frame = kWnVScroll | kFrameDouble;
  zoneList.position = kPlaceChildCentred;
  zoneList.windowMode = PickSaveScreen;  // closed on return
  zoneList.title = "Select Time Zone";
  zoneList.keyFunction = typeaheadkey;
}

bool choosecity() {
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
  leaveplacerules();  // a zone picked by hand: its fixed offset and the classic rule
  usezone(program.zones.records[n].code);
  return true;
}

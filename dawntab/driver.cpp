#include "dawntab/driver.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "dawntab/databases.h"
#include "dawntab/failure.h"
#include "dawntab/settings.h"
#include "solar/citydb.h"
#include "solar/linefile.h"
#include "solar/sunevents.h"

DriverTable driverTable;
LineValues lineValues;

namespace {

// What a city's record gives every line of that city: its coordinates in
// minutes, for its own zone the code and offset that zoneoffset finds, and
// its place rules (-1: none, the classic rule). Worked out at the city's
// first line; the tables do not change in a run.
struct CityValues {
  bool ready = false;
  int16_t latitude;
  int16_t longitude;
  int16_t zoneMinutes;
  char zoneCode[3];
  int placeRules;
};
std::vector<CityValues> cityValues;

const CityValues& valuesof(uint16_t cityIndex) {
  if (cityValues.size() != chartCities.count) cityValues.assign(chartCities.count, CityValues{});
  CityValues& values = cityValues[cityIndex];
  if (!values.ready) {
    const CityCoords& city = chartCities.coords[cityIndex];
    values.latitude = latitudeminutes(city);
    values.longitude = longitudeminutes(city);
    std::memcpy(values.zoneCode, city.cityZone, 3);
    values.zoneMinutes = zoneoffset(values.zoneCode, values.longitude);
    values.placeRules = chartPlaceZones.rulesfor(cityzonekey(city));
    values.ready = true;
  }
  return values;
}

bool printable(char c) { return c >= 0x20 && c <= 0x7E; }

bool ischartline(const char* line, int length) {
  return length > 0 && line[0] != '*' && printable(line[0]);
}

bool blankcity(const DriverRecord& record) {
  return std::memcmp(record.text, "     ", 5) == 0;
}

// Columns 1-24 as they stand in the driver file, for a message: a line
// shorter than that ends at its line end (the record holds NULs past it; a
// NUL within the line stays, for messagetext to show).
std::string_view cityasread(const DriverRecord& record) {
  std::string_view name(record.text, kCityNameWidth);
  while (!name.empty() && name.back() == '\0') name.remove_suffix(1);
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.remove_suffix(1);
  return name;
}

void store(const char* line, int length) {
  DriverRecord record;
  int kept = length < kDriverTextWidth ? length : kDriverTextWidth;
  std::memcpy(record.text, line, static_cast<size_t>(kept));
  std::memset(record.text + kept, 0, static_cast<size_t>(kDriverTextWidth - kept));
  record.cityIndex = 0;
  driverTable.records.push_back(record);
}

}  // namespace

void readdriver(const char* name) {
  LineFile file;
  if (!file.open(name)) endrun("Can't Open Driver File: " + messagetext(name) + "\r\n");

  char line[kChartTextMax];
  try {
    if (file.length() >= 0) {
      // Count first, so that the table takes one allocation of the right size.
      size_t counted = 0;
      while (int length = file.next(line, kChartTextMax))
        if (ischartline(line, length)) ++counted;
      driverTable.records.reserve(counted);
      file.rewind();
      while (driverTable.records.size() < counted) {
        int length = file.next(line, kChartTextMax);
        if (length == 0) break;
        if (ischartline(line, length)) store(line, length);
      }
    } else {
      // A pipe cannot be read twice: the table grows as it is read.
      while (int length = file.next(line, kChartTextMax))
        if (ischartline(line, length)) store(line, length);
    }
  } catch (const std::bad_alloc&) {
    endrun("Insufficient Memory.\r\n");
  }
  file.close();
}

void checkdriver() {
  const DriverRecord* before = nullptr;
  for (size_t i = 0; i < driverTable.records.size(); ++i) {
    DriverRecord& record = driverTable.records[i];
    bool lookup = before == nullptr ||
                  (!blankcity(record) && std::memcmp(record.text, before->text, kCityNameWidth) != 0);
    int city = before ? before->cityIndex : 0;
    if (lookup) {
      city = findcity(chartCities, record.text);
      if (city < 0)
        endrun(std::string("City Not Found in CITIES.DAT: ") + messagetext(cityasread(record)) + "\n\r");
    }
    if (!datecheck(record.text + 26, 2, 31, 0, 0))
      endrun(std::string("Invalid Date in Driver: ") + messagetext(cityasread(record)) +
             "\n\r...date type must match that specified in DAWNTAB.CFG\n\r");
    record.cityIndex = static_cast<uint16_t>(city);
    before = &record;
  }
}

int16_t zoneoffset(char* code, int16_t longitudeMinutes) {
  int found = findzone(chartZones, code);
  if (found >= 0) return zoneminutes(chartZones.records[found]);
  std::memcpy(code, "???", 3);
  int hours = static_cast<int>((std::abs(longitudeMinutes) / 60.0 + 7.5) / 15.0);
  return static_cast<int16_t>(longitudeMinutes > 0 ? -hours * 60 : hours * 60);
}

void lineevents(const DriverRecord& record) {
  lineValues.lineDate = dateparse(record.text + 26, 2);
  const CityCoords& city = chartCities.coords[record.cityIndex];
  const CityValues& values = valuesof(record.cityIndex);
  int16_t zone = values.zoneMinutes;
  bool zoneGiven = printable(record.text[38]);
  if (zoneGiven) {
    std::memcpy(lineValues.lineZoneCode, record.text + 37, 3);
    zone = zoneoffset(lineValues.lineZoneCode, values.longitude);
  } else if (values.placeRules >= 0) {
    // The place's own clock on that date; the code shows its daylight saving.
    PlaceTime clock = chartPlaceZones.placetime(values.placeRules, lineValues.lineDate);
    zone = clock.offsetMinutes;
    std::memcpy(lineValues.lineZoneCode, values.zoneCode, 3);
    if (clock.daylight) lineValues.lineZoneCode[1] = 'D';
  } else {
    std::memcpy(lineValues.lineZoneCode, values.zoneCode, 3);
    if (city.dstFlag == 'Y' && isdst(lineValues.lineDate)) {
      zone = static_cast<int16_t>(zone + 60);
      lineValues.lineZoneCode[1] = 'D';
    }
  }
  sunevents(lineValues.lineDate, values.latitude, values.longitude, zone);
}

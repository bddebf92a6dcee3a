#pragma once
// The main screen's place and result fields, and the computation that fills
// the results from the place and the date.

#include <cstdint>

#include "solar/calendar.h"
#include "solar/place.h"

// The fields the user sees and the computation reads. None is terminated;
// each has exactly its width. City name and zone code live in ConfigBlock.
struct LocationFields {
  char date[10];
  char latDegrees[2];
  char latMinutes[2];
  char latHemisphere[1];
  char lonDegrees[3];
  char lonMinutes[2];
  char lonHemisphere[1];
  char zoneOffset[6];  // hours (3), separator, minutes (2)
  char dstFlag[1];
};

struct ResultFields {
  char event[8][8];  // in SunEvents order
  char timeMode[8];  // "DAYLIGHT" or "STANDARD"
  char sun[5];
  char twilight[5];
  char dark[5];
};

extern LocationFields location;
extern ResultFields results;

// The place the default configuration names: Oklahoma City, 35 28 N, 97 31 W,
// zone -6 hours, daylight saving. The date is left blank.
void resetlocation(char timeSeparator);

// An event time (isEvent) or a length of time as 8 characters, rounded to the
// minute, in the configured clock and separator; blanks for a negative time.
// The result lives in one buffer that every call overwrites.
const char* showtime(std::int32_t seconds, bool isEvent);

// Reads latitude, longitude, zone and date from the fields and fills the
// result fields (nothing is drawn). Returns the zone used, in minutes. With
// the city's zone rules in use the zone is theirs, and the zone code, offset
// and daylight-saving fields are set to it as well.
std::int16_t computeresults();

// The date and place of the fields as computeresults reads them: minutes of
// latitude (north positive) and longitude (west positive), and the zone with
// the daylight-saving hour when it applies.
struct FieldPlace {
  DateParts date;
  std::int16_t latitude;
  std::int16_t longitude;
  std::int16_t zone;
  bool daylight;
};
FieldPlace fieldplace();
// The place of the fields with its clock rule, reading them only: the city's
// zone rules when in use, else the zone offset field by the classic rule when
// the daylight-saving flag is Y.
Place fieldsplace();

// Minutes read from degree (or hour) and minute texts: dmstosec(d, m, 0) / 60.
std::int16_t fieldminutes(const char* units, int unitsWidth, const char* minutes);

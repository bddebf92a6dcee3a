#pragma once
// The place in use comes from the databases: applying a city or a zone to the
// main screen and the configuration, the nominal zone of a longitude, and the
// two pick lists (F4 cities, F5 zones).

#include <cstdint>

#include "textwin/picklist.h"

// Applies city i (0 <= i < count): its name to ConfigBlock, its coordinates
// and daylight-saving flag to the location fields, then its zone. Returns the
// zone number found, or -1.
int usecity(int i);

// Applies the first zone whose code equals the 3 bytes at code; without one,
// the code shown becomes "???" (a shown "XXX" stays) and the offset is the
// nominal zone of the longitude. Changes only the fields: the main screen
// shows them. Returns the zone number, or -1.
int usezone(const char* code);

// Whole hours of the meridian nearest to a longitude given in minutes of arc
// (west negative when west is true): halfway goes away from Greenwich.
int nominalzone(std::int32_t longitudeMinutes, bool west);

// F4 and F5: run the list and apply what was chosen; true when a city or
// zone was applied (the location fields are then to be shown again).
bool choosecity();
bool choosezone();

// The two lists, static for the program's life; the start-up points them at
// the loaded tables at every pass.
extern PickList cityList;
extern PickList zoneList;
void setuplists();

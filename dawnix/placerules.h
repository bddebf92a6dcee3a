#pragma once
// The zone rules of the city in use. A city with a zone key that TZNAMES.DAT
// names and the installed zoneinfo holds is shown and computed by its own
// clock: the zone code (with D in the middle in daylight saving), the offset,
// the daylight-saving flag and the time mode all follow the offset in force
// at noon of the date. A zone picked by hand (F5) brings back the classic
// rule until the next city is applied; so does a city without such a key.
// This file keeps the rules only; the screen's fields are the caller's.

#include <cstdint>
#include <string>

#include "solar/place.h"

// Reads TZNAMES.DAT beside the program (each start-up pass).
void loadplacerules(const char* programDir);

// usecity: the city's rules, if any, are in use; `zoneCode` and `dstFlag`
// (the city's own, as usezone left them) are the ones to come back to.
void enterplacerules(int cityIndex, const char* zoneCode, char dstFlag);
// Before another city or a zone picked by hand: when rules were in use, the
// city's own zone code and daylight-saving flag are put back into `zoneCode`
// and `dstFlag`, and no rules are in use.
void leaveplacerules(char* zoneCode, char& dstFlag);

bool placerulesinuse();

// With rules in use: the city in use at the given coordinates on its rules,
// showing its own zone code.
Place placerulesplace(std::int16_t latitudeMinutes, std::int16_t longitudeMinutes);

// TZNAMES.DAT names zones but there is no zoneinfo to find them in.
bool zoneinfomissing();

// The city in use has a zone key whose zone the installed zoneinfo cannot
// give (its file missing or damaged), and so keeps the classic rule: the
// about box's line that says so ("No zone rules: America/Denver"), else
// empty.
std::string unreadzoneline();
// The line for after the screen, naming the first such zone of the run and
// its file; empty when there was none.
const std::string& unreadzonenotice();

#pragma once
// The zone rules of the city in use. A city with a zone key that TZNAMES.DAT
// names and the installed zoneinfo holds is shown and computed by its own
// clock: the zone code (with D in the middle in daylight saving), the offset,
// the daylight-saving flag and the time mode all follow the offset in force
// at noon of the date. A zone picked by hand (F5) brings back the classic
// rule until the next city is applied; so does a city without such a key.

#include <string>

#include "solar/calendar.h"
#include "solar/placezone.h"

// Reads TZNAMES.DAT beside the program (each start-up pass).
void loadplacerules(const char* programDir);

// usecity: the city's own code and flag as usezone left them become the ones
// to come back to, and the city's rules, if any, are in use.
void enterplacerules(int cityIndex);
// Before another city or a zone picked by hand: the city's own zone code and
// daylight-saving flag are put back, and no rules are in use.
void leaveplacerules();

bool placerulesinuse();

// With rules in use: what is in force on `date`, and the zone code, offset
// and daylight-saving fields set to show it.
PlaceTime placetimeon(const DateParts& date);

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

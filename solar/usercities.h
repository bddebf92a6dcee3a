#pragma once
// A user's own places: a second CITIES.DAT, loaded by the same loader into a
// table of its own and then merged into the bundled table.
//
// The merged table holds every bundled city and every user city. A user city
// goes in front of the first bundled city whose name, compared upper-cased,
// is not below its own: in the sorted bundled list it lands in order, and in
// front of a bundled city of the same name, so that every lookup by name
// finds the user's. User cities that land at one place keep their file's
// order. The bundled file's capacity rule is untouched; the user's cities
// come on top of it, up to kOwnCitiesMax of them.
//
// The user's file is read in whole lines (DbFileRules::ownFile): the tail of
// a long line is never read as a line of its own.

#include "solar/citydb.h"

// Loads userDir + "CITIES.DAT" by the program's rules, without a progress
// box (the user's file is small, and the bundled load has just closed its
// box). A failure names the user's file by its path.
CityLoad loadusercities(const char* userDir, const DbFileRules& rules);

// Merges user into bundled as described above (both tables loaded by one
// program's rules), rebuilding the name index when bundled had one; the
// merged table's ownDropped counts the user's cities that were not loaded.
// False when memory for the merged table cannot be had, bundled holding its
// cities as they were.
bool mergeusercities(CityTable& bundled, const CityTable& user);

// The index of the first city whose 24 name bytes equal startName, or -1
// (also when startName is null).
int findstartcity(const CityTable& cities, const char* startName);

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
// come on top of it.

#include "solar/citydb.h"

// Loads userDir + "CITIES.DAT" by the variant's rules, without a progress
// box. A failure is passed to reporter.fail with "CITIES.DAT" in the
// loader's message replaced by the file's path, so that the user sees which
// file is at fault. False when the load failed (and fail returned).
bool loadusercities(const char* userDir, DbVariant variant, CityTable& user,
                    LoadReporter& reporter);

// Merges user into bundled as described above (both tables of one variant),
// rebuilding the name index when bundled had one. Returns the index of the
// first merged city whose 24 name bytes equal startName, or -1 (also when
// startName is null). When memory for the merged table cannot be had, calls
// reporter.fail("Insufficient Memory.\r\n") and, should it return, leaves
// bundled as it was.
int mergeusercities(CityTable& bundled, const CityTable& user, const char* startName,
                    LoadReporter& reporter);

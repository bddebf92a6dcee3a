#pragma once
// dawntab's rules for CITIES.DAT and TIMEZONE.DAT, and its messages for a
// load that failed.

#include <string>

#include "solar/citydb.h"

// Lines beginning with '*' or with a byte outside space..tilde skipped (so
// empty lines too); 25-byte name slots, upper-cased and zero-terminated; 49
// bytes a city; a city line of at least 45 bytes, line end included.
constexpr DbFileRules kChartFiles{true, 25, true, 49, 45};

// The run's message for a failed load, exact bytes, "\r\n" included
// ("Missing File: CITIES.DAT.\r\n"); `file` is the file as the message names
// it: the bundled file by its name, the user's own by its path.
std::string chartloadmessage(LoadError kind, const std::string& file);

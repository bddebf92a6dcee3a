#pragma once
// dawnix's rules for CITIES.DAT and TIMEZONE.DAT, and its messages for a
// load that failed.

#include <string>

#include "solar/citydb.h"

// Lines beginning with '*' skipped; 24-byte name slots as read; 48 bytes a
// city; a city line of at least 44 bytes, line end included.
constexpr DbFileRules kDawnixFiles{false, 24, false, 48, 44};

// The start-up's message for a failed load, exact bytes, "\r\n" included
// ("Missing File CITIES.DAT.\r\n"); `file` is the file as the message names
// it: the bundled file by its name, the user's own by its path.
std::string dawnixloadmessage(LoadError kind, const std::string& file);

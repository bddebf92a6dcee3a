#pragma once
// A --city as people type it: the exact name in any letter case, or the one
// name that begins with it; otherwise one line naming what it matches, or
// the names nearest to it, and exit status 2.

#include "dawntab/cli/cli.h"

// For each --city of the line: an exact name stays as typed, a beginning
// becomes the name as CITIES.DAT spells it. Needs the cities loaded.
void resolvecityarguments(CommandLine& line);

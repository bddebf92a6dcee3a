#pragma once
// dawntab --position: the sun's place at a run of instants for one place of
// the command line, from --from to --to (local clock times of the place) every
// --step. A table with a header line (local time, apparent altitude and
// azimuth to 0.01 deg, the point of the compass, the shadow of a 1 m stick),
// or --csv and --json with the values city, time, altitude, azimuth,
// direction and shadow. Whichever method the charts use, the position is the
// precise method's (solar/position.h).

#include <cstdint>

#include "dawntab/cli/cli.h"
#include "dawntab/sky/placedays.h"

// Rows a run may ask for.
constexpr int64_t kPositionRowLimit = 1000000;
// --step without a value.
constexpr int64_t kDefaultPositionStep = 600;

// Writes the rows and returns the exit status; `now` (seconds since 1970)
// stands for a --from that was not given. A range that is backwards or too
// long ends the run with a usage error.
int writepositions(const CommandLine& line, PlaceDays& days, int64_t now);

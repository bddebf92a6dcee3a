#pragma once
// The places and dates given on the command line: one line (givenline.h)
// for each place and date, in the order of the places, each carrying its
// place and date to the chart and the script outputs.

#include <string>

#include "dawntab/cli/cli.h"
#include "solar/place.h"

// Makes the given lines of line.places and line.from..to (every line.every
// days), each place's Place worked out: a --city is looked up in CITIES.DAT
// (exit status 2 when it is not there), an --at place computes its events
// with the offset of its zone on each date.
void buildgivenlines(const CommandLine& line);

// A place's name as the outputs write it (UTF-8 by scripttext.h's rule): a
// --city's as CITIES.DAT spells it (as typed, when it is not there), an --at
// place's text as typed.
std::string givenplacename(const GivenPlace& place);

// The Place of one given place: a --city's as CITIES.DAT gives it (exit
// status 2 when it is not there), an --at place's by its --zone or the
// nominal zone. After the databases are loaded, on one thread.
Place givenplace(const GivenPlace& place);

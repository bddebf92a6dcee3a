#pragma once
// The chart lines of places and dates given on the command line: one driver
// record for each place and date, in the order of the places, so that the
// chart and the script outputs treat them as the lines of a driver file.

#include "dawntab/cli.h"
#include "solar/place.h"

// Fills driverTable for line.places and line.from..to (every line.every
// days), with each record's city set: a --city is looked up in CITIES.DAT
// (exit status 2 when it is not there), an --at place computes its own
// events with the offset of its zone on each date.
void buildgivenrecords(const CommandLine& line);

// The Place of one given place: a --city's as CITIES.DAT gives it (exit
// status 2 when it is not there), an --at place's by its --zone or the
// nominal zone. After the databases are loaded, on one thread.
Place givenplace(const GivenPlace& place);

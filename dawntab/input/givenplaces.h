#pragma once
// The chart lines of places and dates given on the command line: one driver
// record for each place and date, in the order of the places, so that the
// chart and the script outputs treat them as the lines of a driver file.

#include <cstdint>
#include <string>

#include "dawntab/cli/cli.h"
#include "solar/place.h"

// Fills driverTable for line.places and line.from..to (every line.every
// days), with each record's city set: a --city is looked up in CITIES.DAT
// (exit status 2 when it is not there), an --at place computes its own
// events with the offset of its zone on each date.
void buildgivenrecords(const CommandLine& line);

// Whether a record's city is an --at place (its record computes its own
// events) rather than a city of the table.
bool isgivenplace(uint16_t cityIndex);

// A place's name as the outputs write it (UTF-8 by scripttext.h's rule): a
// --city's as CITIES.DAT spells it (as typed, when it is not there), an --at
// place's text as typed.
std::string givenplacename(const GivenPlace& place);

// The Place of one given place: a --city's as CITIES.DAT gives it (exit
// status 2 when it is not there), an --at place's by its --zone or the
// nominal zone. After the databases are loaded, on one thread.
Place givenplace(const GivenPlace& place);

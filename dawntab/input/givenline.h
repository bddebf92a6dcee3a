#pragma once
// One chart line of the places and dates given on the command line: its
// place (an index into the run's given places) and its date, handed to the
// computation as they are, with no driver text between.

#include <cstddef>
#include <cstdint>

#include "dawntab/input/driver.h"
#include "solar/calendar.h"

struct GivenLine {
  uint32_t place;  // into the places of the command line, in their order
  DateParts date;
};

// Whether the run's lines are the command line's places and dates (set by
// buildgivenlines) rather than a driver file's.
bool givenlinesused();
// The count of the run's given lines.
size_t givenlinecount();
// The next given lines in order (every date of the first place, then of the
// next), at most `max`; 0 after the last. On the thread that reads lines.
size_t nextgivenlines(GivenLine* lines, size_t max);
// The line's place name as a driver line's columns 1-24 would hold it,
// blank-padded: a --city's as CITIES.DAT spells it, an --at place's text as
// typed. Any thread may ask.
const char* givenlinename(const GivenLine& line);
// lineValues and events of one given line, at its place's own clock.
void lineevents(const GivenLine& line, LineComputation& computation);

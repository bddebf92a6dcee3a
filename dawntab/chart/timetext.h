#pragma once
// The chart's time texts, shared by its event fields and its detail fields.

#include <cstdint>

// An 8-character time text: blanks for a negative time (an event that does
// not occur); else rounded to the minute by adding 30 s, written hh:mm:ss
// (durations, and times in the 24-hour form) or hh:mm AM/PM, with a leading
// zero blanked and the configured separator after the hours.
struct TimeText {
  char text[8];
};
TimeText timetext(int32_t seconds, bool duration);

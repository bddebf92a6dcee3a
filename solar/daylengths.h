#pragma once
// The three lengths of a day both programs show beside the event times.

#include <cstdint>

struct DayLengths {
  bool hasLight = false;  // both sunrise and sunset occur
  bool hasDark = false;   // both ends of the chosen twilight occur
  int32_t light = 0;      // seconds from sunrise to sunset (0 without both)
  int32_t dark = 0;       // seconds from the twilight's end to its next beginning
  // The rest of the 86400 seconds.
  int32_t twilight() const { return 86400 - light - dark; }
};

// From the event times of one day (seconds after midnight, -1 where the
// event does not occur): a sunset before the sunrise counts as the next
// day's, a dawn after the dusk as the same night's.
DayLengths daylengths(int32_t rise, int32_t set, int32_t dawn, int32_t dusk);

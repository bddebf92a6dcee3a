/*
 * Turns event times into lengths, adding 86400 across midnight: dusk 79200 and dawn 14400 give
 * 21600 dark.
 */
#include "solar/daylengths.h"

DayLengths daylengths(int32_t rise, int32_t set, int32_t dawn, int32_t dusk) {
  DayLengths d;
  if (rise >= 0 && set >= 0) {
    d.hasLight = true;
    d.light = set - rise + (rise > set ? 86400 : 0);
  }
  if (dawn >= 0 && dusk >= 0) {
    d.hasDark = true;
    d.dark = dawn - dusk + (dusk > dawn ? 86400 : 0);
  }
  return d;
}

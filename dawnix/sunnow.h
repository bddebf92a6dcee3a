#pragma once
// F8 on the main screen: the sun now at the main screen's place, in a window
// centred over the main window: the place and its local clock time, the
// sun's apparent altitude and azimuth with the point of the compass, the
// shadow of a 1 m stick, and the next sun event with the time left, drawn
// again each second while the window is open. Esc closes it and the main
// screen is as it was.

#include <cstdint>

// Where "now" comes from, in seconds since 1970 (UT). The default is the
// system clock; with DAWNIX_NOW=SECONDS in the environment it starts at
// SECONDS and runs on with the system clock (for tests and screenshots).
using SunNowClock = int64_t (*)();
void setsunnowclock(SunNowClock clock);  // nullptr: the default

void sunnowbox();

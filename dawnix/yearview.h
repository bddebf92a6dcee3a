#pragma once
// F7 on the main screen: the year of the main screen's date at its place, at
// a glance. A window over the 80 x 25 screen with a column for every five
// days and a row for every two hours of local clock time (midnight at the
// bottom), each cell two half blocks of one hour each in the colour of its
// band (night, astronomical, nautical and civil twilight, day); a monochrome
// screen shows one shade per cell instead. Below the grid the months, the
// main screen's date (^), the equinoxes and solstices (*), the changes of
// the clock (+ and -), a legend and what does not happen that year. Esc
// closes it and the main screen is as it was.

#include "solar/yearpicture.h"

namespace yearview {
constexpr int kWidth = 76;  // interior of the window
constexpr int kHeight = 21;
constexpr int kGridColumn = 4;  // first column of the grid, interior
constexpr int kGridRow = 2;     // row of hours 22-24
constexpr int kGridColumns = 73;
constexpr int kGridRows = 12;
constexpr int kHoursPerRow = 2;
// The PC colour of each band (SkyBand order), 0-7 so it can be a background.
constexpr unsigned char kBandColour[kSkyBandCount] = {0x0, 0x1, 0x5, 0x3, 0x6};
}  // namespace yearview

// The grid column of day `day` (0-based) of a year of `days` days.
int yearviewcolumn(int day, int days);

// The picture of the main screen's year, each day as the main screen would
// compute it; the screen's fields are left as they were.
YearPicture mainscreenyear();

void yearviewbox();

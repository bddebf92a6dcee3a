#pragma once
// The year picture as a standalone SVG image: the days of the year across,
// the 24 hours of local clock time up the side (0 at the bottom), a band of
// colour for night, the three twilights and day; month and hour labels, a
// legend, marks above the plot for the equinoxes and solstices and below it
// for the changes of the clock, and notes of what does not happen (midnight
// sun, polar night, nights that never get fully dark).
//
// The plot holds nothing but the bands (the marks stand outside it), so
// every pixel of it shows the band of its day and time: a day is kDayWidth
// units wide and an hour kHourHeight units high, from (kPlotLeft, kPlotTop).

#include <string>

#include "solar/yearpicture.h"

struct SvgYearTitle {
  std::string place;   // as the database spells it
  std::string where;   // latitude, longitude and zone, as text
  std::string method;  // "classic" or "precise"
};

namespace svglayout {
constexpr int kPlotLeft = 70;
constexpr int kPlotTop = 90;
constexpr int kDayWidth = 2;
constexpr int kHourHeight = 20;
// The colours of the bands, night first (SkyBand order), as #rrggbb.
extern const char* const kBandColour[kSkyBandCount];
}  // namespace svglayout

std::string svgyear(const YearPicture& picture, const SvgYearTitle& title);

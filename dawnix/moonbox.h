#pragma once
// F9 on the main screen: the moon for the date and place on the main screen
// (moonrise, moonset and transit in the screen's time format, the phase and
// the lit part at 12:00, a small drawing of the phase, the dates of the next
// principal phases), centred over the main window. Esc closes it and the
// main screen is as it was.

#include <string>
#include <vector>

#include "solar/moon.h"

// The phase drawn in a disc of `columns` x `rows` cells, as the northern
// hemisphere sees it (the southern: mirrored): for each cell ' ' outside the
// disc, 'L' lit, 'D' dark. Cells count their centre.
std::vector<std::string> moondisc(double illumination, bool waxing, bool southern, int columns,
                                  int rows);

void moonbox();

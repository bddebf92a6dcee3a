#pragma once
// Standard output, which carries the chart and nothing else: lines are
// gathered in a large buffer and written in big blocks. After a failed write
// (a full disk, a closed output) nothing more is written, and chartfinish
// ends the run with a message, so that a lost chart never passes for a
// finished one.

#include <string_view>

void chartwrite(std::string_view text);
// Writes out what is gathered; a failure is kept for chartfinish.
void chartflush();
// The end of the chart: writes out the rest, or ends the run with exit code 1
// when any part of the chart could not be written.
void chartfinish();

#pragma once
// Standard output, which carries the chart and nothing else: lines are
// gathered in a large buffer and written in big blocks. After a failed write
// (a full disk, a closed output) nothing more is written, and chartfinish
// ends the run with a message, so that a lost chart never passes for a
// finished one.

#include <string_view>

// Text of the chart (lines, headings): any control byte in it is shown as
// '?' (showntext.h), since it comes from the driver, the databases or
// DAWNTAB.CFG.
void chartwrite(std::string_view text);
// The chart's own line end (a line feed) and the form feed that ends a page,
// written as they are.
void chartlineend();
void chartformfeed();
// Text of an output for scripts, whose writer has already escaped or
// replaced every control byte of the values in it: written as it is, its
// own line ends (CR LF) included.
void chartwritescript(std::string_view text);
// Text made ready for the chart elsewhere (screened, its line ends in
// place): written as it is, after what is gathered.
void chartwriteraw(std::string_view text);
// Writes out what is gathered; a failure is kept for chartfinish.
void chartflush();
// The end of the chart: writes out the rest, or ends the run with exit code 1
// when any part of the chart could not be written.
void chartfinish();

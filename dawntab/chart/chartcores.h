#pragma once
// The chart lines of a checked driver file on every core. The driver's byte
// ranges (driverchunks.h) go to the threads in file order; each thread reads
// its range, finds the cities (once a line), computes and lays out its lines
// (the spacing, page breaks, headings and footers between them) and screens
// their text, so that the calling thread only hands out ranges and writes
// the finished text in file order.
//
// The page breaks depend only on the count of lines before and on where the
// city changes: as soon as a range's lines and cities are read, its start
// on the page is worked out from the range before, on whichever thread
// finishes reading first.

#include <cstdint>
#include <string>

// Writes the chart lines of the checked driver (its bytes: driverbytes())
// on `jobs` threads, the calling thread among them. `lineCount` is the
// count of lines on the page before the first chart line (its headings);
// `footer` the notice line of a page's footer. Returns the count after the
// last line.
uint32_t printcharted(int jobs, uint32_t lineCount, const std::string& footer);

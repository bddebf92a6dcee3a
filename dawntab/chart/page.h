#pragma once
// The pages of the chart: headings at the top of every page, each chart line
// after the empty lines of its spacing, a footer (the notice line and a form
// feed) when a page is full, empty lines filling the last page (for a driver
// file), and a final footer.

#include <string>

// The notice line of the footer (a form feed follows it).
std::string pagefooter();
// Writes the footer first when asked, then the headings of a new page.
void pagestart(bool footer);
// Writes the whole chart of the checked driver to standard output, its lines
// made by `jobs` threads. Without `fillLastPage` (a chart of places given on
// the command line, read on a screen) the last page ends after its last line
// instead of being filled with empty lines to the page length.
void printchart(int jobs = 1, bool fillLastPage = true);

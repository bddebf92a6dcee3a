#pragma once
// "--jobs N" (or "--jobs=N") anywhere on the command line (read with the
// other options, cli.h): the number of threads that check the driver and
// make the chart lines, 1 to 64, the one that writes the chart among them;
// without it, one for each processor the program may run on. The chart is
// the same for every number.

#include <optional>
#include <string>

// The number of threads for the option's value (or the default); ends the
// run when the value is not a whole number from 1 to 64.
int chartjobs(const std::optional<std::string>& value);

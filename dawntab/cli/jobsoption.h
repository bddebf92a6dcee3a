#pragma once
// "--jobs N" (or "--jobs=N") anywhere on the command line (read with the
// other options, cli.h): the number of threads that check the driver and
// make the chart lines, 1 to 64, the one that writes the chart among them;
// without it, one for each processor the program may run on. The chart is
// the same for every number.

#include <optional>
#include <string>
#include <string_view>

// The number of threads `text` asks for; nothing when it is not a whole
// number from 1 to 64 (the command line refuses it then).
std::optional<int> jobsvalue(std::string_view text);

// The number of threads for the option's value, checked by the command
// line, or the default.
int chartjobs(const std::optional<std::string>& value);

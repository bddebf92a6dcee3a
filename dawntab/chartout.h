#pragma once
// Standard output, which carries the chart and nothing else: lines are
// gathered in a large buffer and written in big blocks. Write errors are not
// reported (the chart may go to a printer port that is gone).

#include <string_view>

void chartwrite(std::string_view text);
void chartflush();

#pragma once
// Numbers of the outputs for scripts with a fixed count of decimals, written
// without printf (a row holds several): the digits printf's "%.*f" gives,
// rounded from the double's exact binary value to the nearest, a tie to the
// even last digit.

#include <string>

// Appends `value` with `decimals` decimals (0..6), as printf writes it.
void appendprintffixed(std::string& out, double value, int decimals);

// At most `decimals` decimals, trailing zeros dropped but one kept: 39.7333,
// 18.95, 60.0 (the shortest form a JSON reader writes back); no "-0.0".
void appendfixed(std::string& out, double value, int decimals);

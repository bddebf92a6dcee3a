#pragma once
// The one way a run of dawntab ends early: the chart written so far is
// flushed, the screen is given back, the message goes to the console
// (standard error) byte for byte, and the program exits with code 1.

#include <string>
#include <string_view>

[[noreturn]] void endrun(std::string_view message);
// The same with another exit status: 2 for a wrong argument.
[[noreturn]] void endrunwith(int status, std::string_view message);

// Called by endrun before the message is written; the chart output and the
// screen register what must be done first.
using EndRunHook = void (*)();
void setendrunhooks(EndRunHook flushChart, EndRunHook restoreScreen);

// Writes text to the console (standard error) at once.
void consolewrite(std::string_view text);

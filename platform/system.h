#pragma once
// System services: the program's own path and directory, today's date,
// console messages and the end of the program.
//
// Console messages go to standard error, and only after the terminal has
// been given back, so that they stay readable in the user's shell.

#include <cstddef>
#include <string>

namespace platform {

// Remembers the first command-line word (call once from main).
void setProgramPath(const char* argv0);
// The directory of the running program with a trailing '/': taken from
// /proc/self/exe, else from the first command-line word; empty when neither
// names a directory (files are then looked for in the current directory).
std::string programDir();
// The program's name (last part of the first command-line word), for messages.
std::string programName();

struct SystemDate {
  int year = 0;     // e.g. 2026
  int month = 0;    // 1-12
  int day = 0;      // 1-31
  int weekday = 0;  // 0 Sunday .. 6 Saturday
};
// Today's date from the system clock (local time).
SystemDate today();
// Replaces today's date for tests; month 0 restores the real clock.
void setToday(const SystemDate& date);

// Writes a console message byte for byte to standard error, after giving
// the terminal back (when it was started).
void consoleWrite(const char* text);
void consoleWrite(const char* text, size_t n);

// Ends the program with the exit status: the terminal is given back first.
[[noreturn]] void exitProgram(int code);

}  // namespace platform

#pragma once
// The program's outer loop: passes of start-up, main screen and shut-down.

#include <string>

// Runs passes until the user leaves the main screen; dir is the directory of
// the data files and DAWNIX.CFG ('/'-terminated, or empty for the current
// one), args the words after the program name. Returns the exit code (0, or
// 1 after the usage text). A start-up failure writes its message and ends
// the program with exit code 1 without returning.
int runpasses(const std::string& dir, int argc, const char* const* args);

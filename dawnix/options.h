#pragma once
// The command line of dawnix: at most one argument of option letters.

#include <cstdint>
#include <string>

#include "textwin/screen.h"

struct Options {
  bool usage = false;      // print the usage text and end with exit code 1
  bool biosVideo = false;  // B: BIOS output with the video mode set
  std::int16_t adapterRequest =
      kModeMonoScheme + kModeDetect;  // detect (24), monochrome (23) or colour (19)
};

// args are the words after the program name.
Options parseoptions(int count, const char* const* args);

// The six lines of the usage text, byte for byte.
std::string usagetext();

// "--help" or "--version" as the only argument: the text to write to
// standard output (and end with exit status 0); otherwise empty.
std::string informationtext(int count, const char* const* args);

/*
 * Turns run endings into exceptions and discards hooks and console output.
 */
#include "fuzz_endrun.h"

// Status keeps its default, 1.
void endrun(std::string_view message) { throw RunEnded{std::string(message)}; }

void endrunwith(int status, std::string_view message) {
  throw RunEnded{std::string(message), status};
}

void setendrunhooks(EndRunHook, EndRunHook) {}

void consolewrite(std::string_view) {}

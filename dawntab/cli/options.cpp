/*
 * Takes --precise out of argv, closing the gaps in place and clearing the freed tail; the other
 * arguments keep their order.
 */
#include "dawntab/cli/options.h"

#include <cstring>

#include "dawntab/setup/settings.h"

int takeoptions(int argc, char** argv) {
  int kept = argc > 0 ? 1 : 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--precise") == 0) {
      chartSettings.method = SunMethod::kPrecise;
      continue;
    }
    argv[kept++] = argv[i];
  }
  for (int i = kept; i < argc; ++i) argv[i] = nullptr;
  return kept;
}

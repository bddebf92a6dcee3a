// A program that does nothing, linked as dawntab is (the C++ library and
// the libraries it brings): the floor of a one-line chart's time.
#include "solar/placezone.h"

int main(int argc, char** argv) {
  // Never taken: it keeps the zone rules' code among the linked.
  if (argc > 99) return zoneinstalled(argv[0]) ? 1 : 0;
  return 0;
}

#pragma once
// The driver's bytes as the threads that check and chart it read them: any
// thread reads [begin, end) of fd at any offset (pread), begin being past a
// UTF-8 byte order mark at the very start.

#include <cstdint>

struct DriverBytes {
  int fd = -1;
  uint64_t begin = 0;
  uint64_t end = 0;
};

#pragma once
// The bytes of a driver that cannot be read twice (a pipe, standard input, a
// device), kept as they came between the check of the whole driver and the
// chart, so that the chart reads them again like a file: in a temporary file
// that has no name from the moment it is made, so that nothing is left behind
// however the run ends (a signal included). Where no such file can be made,
// they go to an anonymous memory file.
//
// At most `ceiling` bytes are kept: on disk what the temporary directory has
// free when the spool opens, in memory no more than a quarter of what the
// address-space and data limits of the process (RLIMIT_AS, RLIMIT_DATA) and
// the machine's memory allow. Past that, and when the disk is full, the run
// ends with "Insufficient Memory.".

#include <cstddef>
#include <cstdint>

class DriverSpool {
 public:
  DriverSpool() = default;
  ~DriverSpool();
  DriverSpool(const DriverSpool&) = delete;
  DriverSpool& operator=(const DriverSpool&) = delete;

  // Starts empty. `ceiling` in bytes, 0: from the free space or memory as
  // above (tests give a small one).
  void open(uint64_t ceiling = 0);
  // Keeps the bytes; false past the ceiling or when it cannot (the run is
  // then to end with "Insufficient Memory.", outofroom).
  bool add(const char* bytes, size_t n);
  // The descriptor the bytes can be read from at any offset (pread).
  int fd() const { return fd_; }
  uint64_t size() const { return bytes_; }
  void close();

 private:
  int fd_ = -1;
  uint64_t bytes_ = 0;
  uint64_t ceiling_ = 0;
};

// Ends the run with "Insufficient Memory.".
[[noreturn]] void outofroom();

// The free bytes of the directory dawntab keeps a spool in ($TMPDIR, else
// /tmp), or 0 when it cannot be told.
uint64_t spoolroom();

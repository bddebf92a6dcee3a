#pragma once
// The chart lines of a driver that cannot be read twice (a pipe, standard
// input, a device), kept between the check of the whole driver and the
// chart: records go to a temporary file that has no name from the moment it
// is made, so that nothing is left behind however the run ends (a signal
// included). Where no such file can be made, the records are held in memory.
//
// Either way at most kDriverSpoolCeiling bytes of records are kept, and in
// memory no more than a quarter of what the address-space and data limits of
// the process allow (RLIMIT_AS, RLIMIT_DATA); past that, and when the disk is
// full, the run ends with "Insufficient Memory.".

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dawntab/driverrecord.h"

// 1 GiB: about 24 million chart lines.
constexpr uint64_t kDriverSpoolCeiling = uint64_t{1} << 30;

class DriverSpool {
 public:
  DriverSpool() = default;
  ~DriverSpool();
  DriverSpool(const DriverSpool&) = delete;
  DriverSpool& operator=(const DriverSpool&) = delete;

  // Starts empty; `ceiling` in bytes (tests give a small one).
  void open(uint64_t ceiling = kDriverSpoolCeiling);
  // Keeps one record; ends the run past the ceiling or when it cannot.
  void add(const DriverRecord& record);
  // After the last add: back to the first record for reading.
  void rewind();
  // The next records, at most `max`; 0 at the end.
  size_t read(DriverRecord* records, size_t max);
  void close();

 private:
  void flush();

  int fd_ = -1;                      // the nameless file, or -1: held in memory
  std::vector<DriverRecord> block_;  // records not yet written to the file
  std::vector<DriverRecord> held_;   // all records, when held in memory
  size_t readAt_ = 0;                // next record of held_ to read
  uint64_t bytes_ = 0;
  uint64_t ceiling_ = 0;
};

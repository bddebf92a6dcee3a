#pragma once
// One chart line: the fields of a driver line's computation, laid out
// by the format line of DAWNTAB.CFG (field letters, each followed by the
// number of characters to print, blanks between them as wanted).

#include <cstdint>
#include <string>
#include <string_view>

#include "dawntab/input/driver.h"

// The eleven fields of the events and the nine of the sun's details.
constexpr int kChartFieldCount = 20;

// Reads the format line (once) and makes ready what the lines share; the
// message of an error in it, or empty. Every chart line has the same length.
const std::string& chartformaterror();
size_t chartlinelength();

// The chart lines of one thread: its own computation and fields. Reads only
// the settings and the format, so that several makers can work at once once
// chartformaterror has been called and found the format good.
class ChartLineMaker {
 public:
  ChartLineMaker();
  // Writes the chart line of `record` (chartlinelength() bytes) at `out`.
  void make(const DriverRecord& record, char* out);

 private:
  void fillfields(const DriverRecord& record);
  LineComputation computation_;
  char fields_[kChartFieldCount][24];
};

// The chart line of one record, valid until the next call. The format line
// is read while the first line is assembled; an error in it ends the run.
std::string_view chartline(const DriverRecord& record);

#pragma once
// One chart line: the fields of a driver line's computation, laid out
// by the format line of DAWNTAB.CFG (field letters, each followed by the
// number of characters to print, blanks between them as wanted).

#include <cstdint>
#include <string>
#include <string_view>

#include "dawntab/input/driver.h"
#include "dawntab/input/givenline.h"
#include "solar/moon.h"

// The eleven fields of the events, the nine of the sun's details and the
// three of the moon.
constexpr int kChartFieldCount = 23;

// Reads the format line (once) and makes ready what the `lines` chart lines
// to come share; the message of an error in it, or empty. Every chart line
// has the same length.
const std::string& chartformaterror(size_t lines);
size_t chartlinelength();

// The chart lines of one thread: its own computation and fields. Reads only
// the settings and the format, so that several makers can work at once once
// chartformaterror has been called and found the format good.
class ChartLineMaker {
 public:
  ChartLineMaker();
  // Writes the chart line of `record` (chartlinelength() bytes) at `out`.
  void make(const DriverRecord& record, char* out);
  // The same for a line of the command line's places and dates.
  void make(const GivenLine& line, char* out);

 private:
  // The name's field; whether the other fields need the line's computation.
  bool fillname(const char* name);
  // The fields from the computation that lineevents has just made.
  void fillfields();
  void layout(char* out) const;
  LineComputation computation_;
  MoonSky moonSky_;
  char fields_[kChartFieldCount][24];
};

// The chart line of one record, valid until the next call. The format line
// is read while the first line is assembled; an error in it ends the run.
std::string_view chartline(const DriverRecord& record);

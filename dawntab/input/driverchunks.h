#pragma once
// The driver's bytes in chunks that threads read and check apart. Chunk k of
// a driver cut at `size` bytes runs from the first line start at or after
// k x size to the first line start at or after (k + 1) x size, so every
// chunk begins at a line's start and a line belongs to the chunk it begins
// in. Within a chunk the lines are read as from the file: pieces of at most
// kChartTextMax bytes, a line feed ending one.

#include <cstddef>
#include <cstdint>
#include <string>

#include "dawntab/input/driverbytes.h"
#include "dawntab/setup/settings.h"

class DriverSpool;

// Finds every line's city and checks every date, on `jobs` threads; ends the
// run at the first failure in file order, before any chart output. A driver
// that cannot be read twice is kept in a spool on the way.
void checkdriver(int jobs = 1);
// Where the lines of bytes start: past a UTF-8 byte order mark.
uint64_t bytestart(const DriverBytes& bytes);

// Chunk k's bytes into `into` and its first byte's offset into `start`;
// false when k lies past the end.
bool readchunk(const DriverBytes& bytes, uint64_t size, uint64_t k, std::string& into,
               uint64_t& start);

// Calls line(piece, length) for every piece of the bytes, in order.
template <class Line>
void forpieces(const char* bytes, size_t n, Line line) {
  size_t at = 0;
  while (at < n) {
    size_t want = n - at < static_cast<size_t>(kChartTextMax) ? n - at : kChartTextMax;
    const void* lf = __builtin_memchr(bytes + at, '\n', want);
    size_t take = lf ? static_cast<size_t>(static_cast<const char*>(lf) - (bytes + at)) + 1 : want;
    line(bytes + at, static_cast<int>(take));
    at += take;
  }
}

// The check of every chart line of a regular file's (or spool's) bytes, on
// `jobs` threads: the number of chart lines, or the run ends with the
// message of the first failing line in file order.
size_t checkdriverbytes(const DriverBytes& bytes, int jobs);
// The same for what descriptor `fd` delivers (a pipe), kept in `spool` as it
// comes, so that the chart can read it again.
size_t checkdriverstream(int fd, DriverSpool& spool, int jobs);

// The threads beside the calling one for `jobs` jobs over these bytes: one
// for each `share` bytes beyond the first, at most jobs - 1.
int chartworkers(int jobs, const DriverBytes& bytes, uint64_t share);
// The chunk size for `slots` chunks in work at once with about `budget`
// bytes among them, when each byte of driver makes up to `growth` bytes.
uint64_t chunkbytes(size_t slots, uint64_t budget, uint64_t growth);

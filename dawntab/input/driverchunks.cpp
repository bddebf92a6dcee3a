#include "dawntab/input/driverchunks.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "dawntab/failure.h"
#include "dawntab/input/driver.h"
#include "dawntab/input/driverspool.h"
#include "dawntab/orderedjobs.h"
#include "solar/citydb.h"

namespace {

constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
// Bytes of driver a check chunk holds at most: small enough that the chunks
// in work stay small (all of them together hold at most kCheckBudget),
// large enough that handing one over costs nothing beside it.
constexpr uint64_t kCheckChunkMax = 64 * 1024;
constexpr uint64_t kCheckBudget = 3 * 512 * 1024;

// Reads n bytes at `offset`; fewer only at the file's end.
size_t readat(int fd, char* into, size_t n, uint64_t offset) {
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::pread(fd, into + got, n - got, static_cast<off_t>(offset + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  return got;
}

// The first line start at or after `at` (begin counts as one).
uint64_t linestart(const DriverBytes& bytes, uint64_t at) {
  if (at <= bytes.begin) return bytes.begin;
  if (at >= bytes.end) return bytes.end;
  char window[4096];
  for (uint64_t from = at - 1; from < bytes.end;) {
    size_t n = readat(bytes.fd, window, std::min<uint64_t>(sizeof window, bytes.end - from), from);
    if (n == 0) return bytes.end;
    if (const void* lf = std::memchr(window, '\n', n))
      return from + static_cast<uint64_t>(static_cast<const char*>(lf) - window) + 1;
    from += n;
  }
  return bytes.end;
}

// What the check of one chunk found.
struct CheckSlot {
  uint64_t k = 0;
  std::string bytes;
  bool firstOfFile = false;
  size_t lines = 0;
  std::string error;   // the first failure's message; empty when none
  size_t errorAt = 0;  // the line it is in
  int lastCity = -1;   // the city of the last line, -1 when it is the one before the chunk
  // The chunk's first chart line and whether it was looked up: a first line
  // of five blanks takes the city before, unless no line comes before it.
  DriverRecord first;
  bool firstLookedUp = false;
  // The first line without a zone code among those whose city is the one
  // before the chunk, whose zone is checked when that city is known.
  bool pendingZone = false;
  DriverRecord pendingRecord;
  size_t pendingAt = 0;
};

void checkchunk(CheckSlot& slot) {
  slot.lines = 0;
  slot.error.clear();
  slot.firstLookedUp = false;
  slot.pendingZone = false;
  char previous[kCityNameWidth];
  int city = -1;
  forpieces(slot.bytes.data(), slot.bytes.size(), [&](const char* line, int length) {
    if (!slot.error.empty() || !ischartline(line, length)) return;
    DriverRecord record;
    fillrecord(record, line, length);
    bool firstLine = slot.lines == 0;
    bool lookup = (firstLine && slot.firstOfFile) ||
                  (!blankcity(record.text) &&
                   (firstLine || std::memcmp(record.text, previous, kCityNameWidth) != 0));
    if (firstLine) {
      slot.first = record;
      slot.firstLookedUp = lookup;
    }
    auto fail = [&](std::string message) {
      slot.error = std::move(message);
      slot.errorAt = slot.lines;
    };
    if (lookup && (city = lookupcity(record.text)) < 0) return fail(citynotfound(record));
    if (!zonegiven(record)) {
      if (city >= 0) {
        record.cityIndex = static_cast<uint16_t>(city);
        std::string problem = cityzoneproblem(record);
        if (!problem.empty()) return fail(std::move(problem));
      } else if (!slot.pendingZone) {
        slot.pendingZone = true;
        slot.pendingRecord = record;
        slot.pendingAt = slot.lines;
      }
    }
    if (!recorddateok(record)) return fail(invaliddate(record));
    std::memcpy(previous, record.text, kCityNameWidth);
    ++slot.lines;
  });
  slot.lastCity = city;
}

// Takes the checked chunks in order: counts their lines, carries the city
// of the last line to the next chunk and keeps the first failure. The first
// chart line of the file is looked up even when it begins with five blanks,
// and before its date is checked.
struct CheckTally {
  size_t lines = 0;
  int city = -1;  // of the last line so far
  std::string error;
  bool consume(CheckSlot& slot) {
    int leading = city;
    if (lines == 0 && !slot.firstOfFile && (slot.lines > 0 || !slot.error.empty()) &&
        !slot.firstLookedUp) {
      leading = lookupcity(slot.first.text);
      if (leading < 0) {
        error = citynotfound(slot.first);
        return false;
      }
    }
    if (slot.pendingZone && leading >= 0 &&
        (slot.error.empty() || slot.pendingAt <= slot.errorAt)) {
      slot.pendingRecord.cityIndex = static_cast<uint16_t>(leading);
      std::string problem = cityzoneproblem(slot.pendingRecord);
      if (!problem.empty()) {
        error = std::move(problem);
        return false;
      }
    }
    lines += slot.lines;
    city = slot.lastCity >= 0 ? slot.lastCity : leading;
    if (slot.error.empty()) return true;
    error = slot.error;
    return false;
  }
};

// Threads beside the calling one: jobs - 1, but no more than there are
// `share`-byte parts of the driver beyond the first (a thread costs more to
// start than a small driver is worth).
int workersfor(int jobs, uint64_t bytes = UINT64_MAX, uint64_t share = 1) {
  uint64_t parts = bytes == UINT64_MAX ? UINT64_MAX : (bytes + share - 1) / share;
  uint64_t most = parts > 1 ? parts - 1 : 0;
  return static_cast<int>(std::min<uint64_t>(jobs > 1 ? jobs - 1 : 0, most));
}

}  // namespace

uint64_t bytestart(const DriverBytes& bytes) {
  unsigned char head[3];
  if (bytes.end >= 3 && readat(bytes.fd, reinterpret_cast<char*>(head), 3, 0) == 3 &&
      std::memcmp(head, kByteOrderMark, 3) == 0)
    return 3;
  return 0;
}

bool readchunk(const DriverBytes& bytes, uint64_t size, uint64_t k, std::string& into,
               uint64_t& start) {
  uint64_t nominal = bytes.begin + k * size;
  if (nominal >= bytes.end) return false;
  start = k == 0 ? bytes.begin : linestart(bytes, nominal);
  uint64_t end = linestart(bytes, nominal + size);
  into.resize(end - start);
  into.resize(readat(bytes.fd, into.data(), into.size(), start));
  return true;
}

uint64_t chunkbytes(size_t slots, uint64_t budget, uint64_t growth) {
  uint64_t size = budget / std::max<uint64_t>(1, slots * std::max<uint64_t>(1, growth));
  return std::clamp<uint64_t>(size, 2048, 256 * 1024);
}

int chartworkers(int jobs, const DriverBytes& bytes, uint64_t share) {
  return workersfor(jobs, bytes.end - bytes.begin, share);
}

size_t checkdriverbytes(const DriverBytes& bytes, int jobs) {
  CheckTally tally;
  {
    int workers = workersfor(jobs, bytes.end - bytes.begin, kCheckChunkMax);
    size_t depth = workers > 0 ? 2 * static_cast<size_t>(workers) : 1;
    const uint64_t size = std::min(kCheckChunkMax, chunkbytes(depth, kCheckBudget, 1));
    OrderedJobs<CheckSlot> pool(workers, depth, [&bytes, size](CheckSlot& slot) {
      uint64_t start;
      readchunk(bytes, size, slot.k, slot.bytes, start);
      checkchunk(slot);
    });
    pool.run(
        [&bytes, size](CheckSlot& slot, size_t k) {
          slot.k = k;
          slot.firstOfFile = k == 0;
          return bytes.begin + k * size < bytes.end;
        },
        [&tally](CheckSlot& slot) { return tally.consume(slot); });
  }
  if (!tally.error.empty()) endrun(tally.error);
  return tally.lines;
}

size_t checkdriverstream(int fd, DriverSpool& spool, int jobs) {
  CheckTally tally;
  bool full = false;
  {
    int workers = workersfor(jobs);
    size_t depth = workers > 0 ? 2 * static_cast<size_t>(workers) : 1;
    const size_t size = std::min(kCheckChunkMax, chunkbytes(depth, kCheckBudget, 1));
    // The bytes read and not yet handed over, from the start of a line.
    std::string pending;
    bool atEnd = false;
    bool atStart = true;
    auto readmore = [&]() {
      size_t had = pending.size();
      pending.resize(had + size);
      ssize_t n;
      do {
        n = ::read(fd, pending.data() + had, size);
      } while (n < 0 && errno == EINTR);
      pending.resize(had + static_cast<size_t>(n > 0 ? n : 0));
      if (n <= 0) atEnd = true;
      // The run ends once the threads are stopped (and the lines before
      // are checked, so that a failure in them still comes first).
      if (n > 0 && !spool.add(pending.data() + had, static_cast<size_t>(n))) atEnd = full = true;
    };
    OrderedJobs<CheckSlot> pool(workers, depth, checkchunk);
    pool.run(
        [&](CheckSlot& slot, size_t k) {
          // Up to the first line end past the chunk's size, or the end.
          size_t cut = std::string::npos;
          for (;;) {
            if (pending.size() >= size) {
              const void* lf =
                  std::memchr(pending.data() + size - 1, '\n', pending.size() - (size - 1));
              if (lf) {
                cut = static_cast<size_t>(static_cast<const char*>(lf) - pending.data()) + 1;
                break;
              }
            }
            if (atEnd) break;
            readmore();
          }
          if (cut == std::string::npos && full) {
            // The whole lines read before the spool was full are checked
            // still; the line cut short by it is not.
            const void* lf = ::memrchr(pending.data(), '\n', pending.size());
            cut = lf ? static_cast<size_t>(static_cast<const char*>(lf) - pending.data()) + 1 : 0;
          }
          if (cut == std::string::npos) cut = pending.size();
          if (cut == 0) return false;
          size_t skip = 0;
          if (atStart && pending.size() >= 3 && std::memcmp(pending.data(), kByteOrderMark, 3) == 0)
            skip = 3;
          atStart = false;
          slot.bytes.assign(pending, skip, cut - skip);
          pending.erase(0, cut);
          slot.k = k;
          slot.firstOfFile = k == 0;
          return true;
        },
        [&tally](CheckSlot& slot) { return tally.consume(slot); });
  }
  if (!tally.error.empty()) endrun(tally.error);
  if (full) outofroom();
  return tally.lines;
}

namespace {
// The bytes of a driver that cannot be read twice, from its check to the
// end of the run.
DriverSpool driverSpool;
}  // namespace

void checkdriver(int jobs) {
  OpenedDriver opened = openeddriver();
  DriverBytes bytes;
  size_t counted;
  if (opened.rereadable) {
    struct stat info;
    bytes.fd = opened.fd;
    bytes.end = ::fstat(opened.fd, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
    bytes.begin = bytestart(bytes);
    counted = checkdriverbytes(bytes, jobs);
  } else {
    // Its bytes are kept as they come and checked on the way; the chart
    // then reads the spool like a file.
    driverSpool.open();
    counted = checkdriverstream(opened.fd, driverSpool, jobs);
    bytes = DriverBytes{driverSpool.fd(), 0, driverSpool.size()};
    bytes.begin = bytestart(bytes);
  }
  usecheckeddriver(bytes, counted);
}

#include "dawntab/driverspool.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "dawntab/failure.h"
#include "platform/writeall.h"

namespace {

constexpr size_t kBlockRecords = 4096;

[[noreturn]] void outofroom() { endrun("Insufficient Memory.\r\n"); }

std::string tempdir() {
  const char* dir = std::getenv("TMPDIR");
  return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

// A file of our own in the temporary directory that no other process can
// name: made without a name where the system can, else named and unlinked
// at once.
int namelessfile() {
  std::string dir = tempdir();
  int fd = -1;
#ifdef O_TMPFILE
  fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  if (fd != -1) return fd;
#endif
  std::string pattern = dir + "/dawntab.XXXXXX";
  fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd != -1) ::unlink(pattern.c_str());
  return fd;
}

// What the limits of the process leave for records held in memory.
uint64_t memoryceiling(uint64_t ceiling) {
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    struct rlimit limit;
    if (::getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        limit.rlim_cur / 4 < ceiling)
      ceiling = limit.rlim_cur / 4;
  }
  return ceiling;
}

}  // namespace

DriverSpool::~DriverSpool() { close(); }

void DriverSpool::open(uint64_t ceiling) {
  close();
  ceiling_ = ceiling;
  // Past a file-size limit a write fails with EFBIG instead of ending the
  // process, so that the run can say why it stops.
  std::signal(SIGXFSZ, SIG_IGN);
  fd_ = namelessfile();
  if (fd_ == -1) ceiling_ = memoryceiling(ceiling);
}

void DriverSpool::add(const DriverRecord& record) {
  bytes_ += sizeof record;
  if (bytes_ > ceiling_) outofroom();
  try {
    if (fd_ == -1) {
      held_.push_back(record);
      return;
    }
    if (block_.capacity() < kBlockRecords) block_.reserve(kBlockRecords);
    block_.push_back(record);
  } catch (const std::bad_alloc&) {
    outofroom();
  }
  if (block_.size() == kBlockRecords) flush();
}

void DriverSpool::flush() {
  const char* at = reinterpret_cast<const char*>(block_.data());
  size_t left = block_.size() * sizeof(DriverRecord);
  if (platform::writeall(fd_, at, left) != 0) outofroom();  // a full disk, or a file-size limit
  block_.clear();
}

void DriverSpool::rewind() {
  readAt_ = 0;
  if (fd_ == -1) return;
  flush();
  if (::lseek(fd_, 0, SEEK_SET) != 0) outofroom();
}

size_t DriverSpool::read(DriverRecord* records, size_t max) {
  if (fd_ == -1) {
    size_t n = std::min(max, held_.size() - readAt_);
    std::copy_n(held_.data() + readAt_, n, records);
    readAt_ += n;
    return n;
  }
  char* into = reinterpret_cast<char*>(records);
  size_t want = max * sizeof(DriverRecord);
  size_t got = 0;
  while (got < want) {
    ssize_t n = ::read(fd_, into + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got / sizeof(DriverRecord);
}

void DriverSpool::close() {
  if (fd_ != -1) ::close(fd_);
  fd_ = -1;
  block_ = {};
  held_ = {};
  readAt_ = 0;
  bytes_ = 0;
}

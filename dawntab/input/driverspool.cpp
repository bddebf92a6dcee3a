#include "dawntab/input/driverspool.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>

#include "dawntab/failure.h"
#include "platform/writeall.h"

namespace {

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

// What the limits of the process and the machine's memory leave for bytes
// held in memory.
uint64_t memoryceiling() {
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long pageSize = ::sysconf(_SC_PAGESIZE);
  uint64_t ceiling = pages > 0 && pageSize > 0
                         ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) / 4
                         : uint64_t{1} << 30;
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    struct rlimit limit;
    if (::getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        limit.rlim_cur / 4 < ceiling)
      ceiling = limit.rlim_cur / 4;
  }
  return ceiling;
}

}  // namespace

void outofroom() { endrun("Insufficient Memory.\r\n"); }

uint64_t spoolroom() {
  struct statvfs info;
  if (::statvfs(tempdir().c_str(), &info) != 0) return 0;
  return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}

DriverSpool::~DriverSpool() { close(); }

void DriverSpool::open(uint64_t ceiling) {
  close();
  // Past a file-size limit a write fails with EFBIG instead of ending the
  // process, so that the run can say why it stops.
  std::signal(SIGXFSZ, SIG_IGN);
  fd_ = namelessfile();
  if (fd_ != -1) {
    ceiling_ = ceiling != 0 ? ceiling : spoolroom();
    return;
  }
  fd_ = ::memfd_create("dawntab-driver", MFD_CLOEXEC);
  if (fd_ == -1) outofroom();
  ceiling_ = ceiling != 0 ? std::min(ceiling, memoryceiling()) : memoryceiling();
}

bool DriverSpool::add(const char* bytes, size_t n) {
  bytes_ += n;
  // Past the ceiling, a full disk, or a file-size limit.
  return bytes_ <= ceiling_ && platform::writeall(fd_, bytes, n) == 0;
}

void DriverSpool::close() {
  if (fd_ != -1) ::close(fd_);
  fd_ = -1;
  bytes_ = 0;
}

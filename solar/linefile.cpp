#include "solar/linefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace {
constexpr size_t kBufferSize = 64 * 1024;
// A regular file up to this size is read whole in one go, so that reading
// it again (a count of its records, then the records) reads nothing more.
constexpr size_t kWholeFileMax = 1024 * 1024;
// The buffer of a file read once through (openstream).
constexpr size_t kStreamBufferSize = 16 * 1024;
constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

// Opens a path too long for one system call (the program may live deep in
// a directory tree) one directory at a time; -1 when that fails too.
int openbyparts(const char* path, int flags) {
  const std::string whole(path);
  int dir = whole.starts_with('/') ? ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC) : AT_FDCWD;
  size_t at = 0;
  while (dir != -1) {
    size_t slash = whole.find('/', at);
    if (slash == std::string::npos) break;
    std::string part = whole.substr(at, slash - at);
    at = slash + 1;
    if (part.empty()) continue;  // a leading or doubled slash
    int next = ::openat(dir, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir != AT_FDCWD) ::close(dir);
    dir = next;
  }
  if (dir == -1) return -1;
  int fd = ::openat(dir, whole.c_str() + at, flags);
  if (dir != AT_FDCWD) ::close(dir);
  return fd;
}
}  // namespace

LineFile::~LineFile() { close(); }

bool LineFile::open(const char* path) { return openfile(path, false, kWholeFileMax); }

bool LineFile::openregular(const char* path) { return openfile(path, true, kWholeFileMax); }

bool LineFile::openstream(const char* path) { return openfile(path, true, 0); }

bool LineFile::openfile(const char* path, bool regularOnly, size_t wholeMax) {
  close();
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; only a
  // regular file is kept then, on which the flag changes nothing.
  int flags = O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0);
  int fd = ::open(path, flags);
  if (fd == -1 && errno == ENAMETOOLONG) fd = openbyparts(path, flags);
  if (fd == -1) return false;
  struct stat info;
  if (::fstat(fd, &info) != 0 || (regularOnly && !S_ISREG(info.st_mode))) {
    ::close(fd);
    return false;
  }
  return adopt(fd, info, wholeMax);
}

bool LineFile::openfd(int fd) {
  close();
  int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy == -1) return false;
  struct stat info;
  if (::fstat(copy, &info) != 0) {
    ::close(copy);
    return false;
  }
  return adopt(copy, info, kWholeFileMax);
}

bool LineFile::adopt(int fd, const struct stat& info, size_t wholeMax) {
  if (S_ISDIR(info.st_mode)) {
    ::close(fd);  // a directory opens but reads nothing useful
    return false;
  }
  fd_ = fd;
  length_ = S_ISREG(info.st_mode) ? static_cast<long>(info.st_size) : -1;
  bufferSize_ = wholeMax == 0 ? kStreamBufferSize : kBufferSize;
  if (S_ISREG(info.st_mode) && info.st_size >= 0 && static_cast<size_t>(info.st_size) < wholeMax)
    bufferSize_ = std::max(kBufferSize, static_cast<size_t>(info.st_size) + 1);
  buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize_);  // no need to clear it
  whole_ = false;
  failed_ = false;
  begin_ = end_ = 0;
  eof_ = false;
  atStart_ = true;
  return true;
}

void LineFile::close() {
  if (fd_ != -1) ::close(fd_);
  fd_ = -1;
  length_ = -1;
  buffer_.reset();
}

int LineFile::descriptor() const { return fd_; }

bool LineFile::rewind() {
  if (fd_ == -1) return false;
  if (whole_) {
    // The whole file is in the buffer: back to its first line.
    begin_ = wholeBegin_;
    end_ = wholeEnd_;
    eof_ = true;
    return true;
  }
  if (::lseek(fd_, 0, SEEK_SET) != 0) return false;
  failed_ = false;
  begin_ = end_ = 0;
  eof_ = false;
  atStart_ = true;
  return true;
}

size_t LineFile::readbuffer() {
  size_t got = 0;
  while (got < bufferSize_) {
    ssize_t n = ::read(fd_, buffer_.get() + got, bufferSize_ - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The end, or a failure, is final: a terminal is not asked again.
      eof_ = true;
      failed_ = n < 0;
      break;
    }
    got += static_cast<size_t>(n);
  }
  return got;
}

bool LineFile::fill() {
  if (eof_) return false;
  size_t got = readbuffer();
  begin_ = 0;
  end_ = got;
  // The buffer is filled unless the file ends, so a mark is never split.
  if (atStart_ && got >= sizeof kByteOrderMark &&
      std::memcmp(buffer_.get(), kByteOrderMark, sizeof kByteOrderMark) == 0)
    begin_ = sizeof kByteOrderMark;
  if (atStart_ && got < bufferSize_ && !failed_) {
    whole_ = true;
    wholeBegin_ = begin_;
    wholeEnd_ = end_;
    eof_ = true;
  }
  atStart_ = false;
  return begin_ < end_ || (got > 0 && fill());
}

int LineFile::next(char* piece, int limit) {
  int length = 0;
  while (length < limit) {
    if (begin_ == end_ && !fill()) break;
    size_t want = static_cast<size_t>(limit - length);
    size_t avail = end_ - begin_;
    if (avail < want) want = avail;
    const char* from = buffer_.get() + begin_;
    const void* lf = std::memchr(from, '\n', want);
    size_t take = lf ? static_cast<size_t>(static_cast<const char*>(lf) - from) + 1 : want;
    std::memcpy(piece + length, from, take);
    length += static_cast<int>(take);
    begin_ += take;
    if (lf) break;
  }
  return length;
}

int LineFile::nextview(const char*& piece, char* scratch, int limit) {
  if (begin_ == end_ && !fill()) return 0;
  const char* from = buffer_.get() + begin_;
  size_t avail = end_ - begin_;
  size_t want = std::min(static_cast<size_t>(limit), avail);
  const void* lf = std::memchr(from, '\n', want);
  // Whole in the buffer: it ends at a line feed, at the limit or at the
  // file's end.
  if (lf != nullptr || want == static_cast<size_t>(limit) || eof_) {
    size_t take = lf ? static_cast<size_t>(static_cast<const char*>(lf) - from) + 1 : want;
    begin_ += take;
    piece = from;
    return static_cast<int>(take);
  }
  piece = scratch;
  return next(scratch, limit);
}

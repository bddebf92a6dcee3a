/*
 * Advances through the buffer by whatever each write(2) accepts, until nothing is left.
 */
#include "platform/writeall.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

int writeall(int fd, const void* bytes, std::size_t n) {
  const char* at = static_cast<const char*>(bytes);
  while (n > 0) {
    ssize_t w = ::write(fd, at, n);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return errno;
    // Zero sets no errno, and retrying might never end.
    if (w == 0) return EIO;
    at += w;
    n -= static_cast<std::size_t>(w);
  }
  return 0;
}

}  // namespace platform

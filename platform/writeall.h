#pragma once
// Writing a whole buffer to a file descriptor: write(2) may take only part
// of it, or be interrupted by a signal before it takes any.

#include <cstddef>

namespace platform {

// Writes all `n` bytes to `fd`, again after each partial write and each
// write a signal interrupted (EINTR). Returns 0 when all was written, else
// the errno of the write that failed (EIO for one that wrote nothing). Only
// write(2) and errno: safe in a signal handler.
int writeall(int fd, const void* bytes, std::size_t n);

}  // namespace platform

#include "platform/exitcleanup.h"

#include <unistd.h>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

namespace platform {

namespace {
// Written only with `armed` cleared, so a handler never reads half a path.
struct ExitFile {
  char path[PATH_MAX] = {};
  volatile std::sig_atomic_t armed = 0;
};
ExitFile exitFile;
}  // namespace

bool setExitFile(const char* path) {
  exitFile.armed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  size_t n = std::strlen(path);
  if (n >= sizeof exitFile.path) return false;
  std::memcpy(exitFile.path, path, n + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  exitFile.armed = 1;
  return true;
}

void clearExitFile() { exitFile.armed = 0; }

void removeExitFile() {
  if (!exitFile.armed) return;
  exitFile.armed = 0;
  ::unlink(exitFile.path);
}

}  // namespace platform

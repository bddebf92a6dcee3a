#include "fuzz_support.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

ScratchDir::ScratchDir() {
  // Files are rewritten for every input: memory-backed /dev/shm is many
  // times faster than a disk-backed /tmp.
  std::error_code error;
  const char* base = std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0
                         ? "/dev/shm"
                         : "/tmp";
  std::string pattern = std::string(base) + "/dawnfuzz.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  path_ = pattern + "/";
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::write(const char* name, const void* data, size_t size) const {
  std::string file = path_ + name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  FUZZ_CHECK(out.good());
  return file;
}

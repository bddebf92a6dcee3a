#include "fuzz_support.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

ScratchDir::ScratchDir() {
  // Files are rewritten for every input: memory-backed /dev/shm is many
  // times faster than a disk-backed /tmp.
  std::error_code error;
  const char* base =
      std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                                                                                        : "/tmp";
  std::string pattern = std::string(base) + "/dawnfuzz.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  path_ = pattern + "/";
  // The programs find no settings or places of the user who runs the fuzzer,
  // and write none there.
  setenv("XDG_CONFIG_HOME", (path_ + "home-config").c_str(), 1);
  setenv("XDG_DATA_HOME", (path_ + "home-data").c_str(), 1);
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

#pragma once
// Helpers shared by the fuzz targets: the input splitter that ships with
// libFuzzer, a check that turns a broken property into a crash the fuzzer
// records, and fields sized exactly so that AddressSanitizer sees every byte
// read or written past their end.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#define FUZZ_CHECK(cond)                                                               \
  do {                                                                                 \
    if (!(cond)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                    \
    }                                                                                  \
  } while (0)

// A heap field of exactly `n` bytes copied from `text`, with no terminator
// unless `terminate` (then n + 1 bytes, the last one zero).
class Field {
 public:
  Field(const std::string& text, size_t n, bool terminate = false)
      : size_(n), data_(new char[n + (terminate ? 1 : 0)]) {
    std::memset(data_.get(), ' ', n);
    std::memcpy(data_.get(), text.data(), text.size() < n ? text.size() : n);
    if (terminate) data_[n] = '\0';
  }
  char* data() { return data_.get(); }
  size_t size() const { return size_; }
  std::string str() const { return std::string(data_.get(), size_); }

 private:
  size_t size_;
  std::unique_ptr<char[]> data_;
};

// A directory of its own for the files a target writes, removed at exit.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  // The directory with a trailing '/', as the programs take their own.
  const std::string& path() const { return path_; }
  // Writes `name` in the directory with exactly these bytes; returns its path.
  std::string write(const char* name, const void* data, size_t size) const;

 private:
  std::string path_;
};

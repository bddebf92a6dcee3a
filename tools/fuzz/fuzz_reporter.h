#pragma once
// A LoadReporter that records what the loader asked for instead of drawing a
// progress box, and whose fail returns (the loaders then return at once,
// reporting the failure), so that a failed load is one more normal outcome.

#include <string>

#include "fuzz_support.h"
#include "solar/citydb.h"

class RecordingReporter : public LoadReporter {
 public:
  void progressopen(const char*) override {
    FUZZ_CHECK(!open);
    open = true;
  }
  void progressstep(int percent) override {
    FUZZ_CHECK(open);
    FUZZ_CHECK(percent >= 0 && percent <= 100);
  }
  void progressclose() override {
    FUZZ_CHECK(open);
    open = false;
  }
  void fail(const char* text) override {
    FUZZ_CHECK(!failed);
    failed = true;
    message = text;
  }

  bool open = false;
  bool failed = false;
  std::string message;
};

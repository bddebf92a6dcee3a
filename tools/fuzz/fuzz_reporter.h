#pragma once
// A LoadProgress that checks what the loader asks for instead of drawing a
// progress box.

#include <string>

#include "fuzz_support.h"
#include "solar/citydb.h"

class RecordingReporter : public LoadProgress {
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

  bool open = false;
};

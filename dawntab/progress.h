#pragma once
// The LoadReporter dawntab hands to its database loaders: the toolkit's
// progress box while the cities load, and the run's own failure path.

#include "solar/citydb.h"
#include "textwin/window.h"

class ChartProgress : public LoadReporter {
 public:
  void progressopen(const char* title) override;
  void progressstep(int percent) override;
  void progressclose() override;
  void fail(const char* message) override;

 private:
  Window box_ = nullptr;
};

#pragma once
// The LoadReporter dawntab hands to its database loaders: the progress box
// while the cities load, and the run's own failure path.

#include "solar/citydb.h"

class ChartProgress : public LoadReporter {
 public:
  void progressopen(const char* title) override;
  void progressstep(int percent) override;
  void progressclose() override;
  void fail(const char* message) override;
};

#pragma once
// The LoadProgress dawntab hands to its city loader: the toolkit's progress
// box while the cities load.

#include "solar/citydb.h"
#include "textwin/window.h"

class ChartProgress : public LoadProgress {
 public:
  void progressopen(const char* title) override;
  void progressstep(int percent) override;
  void progressclose() override;

 private:
  Window box_ = nullptr;
};

#include "dawntab/setup/progress.h"

#include "textwin/message.h"

// The box is drawn on the memory backend: a batch program draws no boxes
// into the user's terminal.
void ChartProgress::progressopen(const char* title) { box_ = progress(0, title); }

void ChartProgress::progressstep(int percent) { progress(static_cast<int16_t>(percent), nullptr); }

void ChartProgress::progressclose() {
  if (box_ != nullptr) wnclose(box_, nullptr);
  box_ = nullptr;
}

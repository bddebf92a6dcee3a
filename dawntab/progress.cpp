#include "dawntab/progress.h"

#include "dawntab/failure.h"

// The progress box is drawn on the memory backend: a batch program draws no
// boxes into the user's terminal.
void ChartProgress::progressopen(const char*) {}
void ChartProgress::progressstep(int) {}
void ChartProgress::progressclose() {}

void ChartProgress::fail(const char* message) { endrun(message); }

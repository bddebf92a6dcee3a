#pragma once
// Memory a table is about to fill, made present at once: one call maps all
// its pages, which writing them would do one fault at a time at about twice
// the cost (a start-up fills tables of tens of pages).

#include <cstddef>

// The whole pages within the first `bytes` bytes at `start`; a kernel
// without the call leaves them to fault in as they are written.
void prefault(void* start, std::size_t bytes);

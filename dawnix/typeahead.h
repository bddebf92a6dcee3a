#pragma once
// Type-ahead for the city and zone lists: characters typed in quick
// succession move the highlight to the first item whose name begins with
// them, ignoring letter case. A prefix begins with a letter or digit; after
// that blanks and punctuation belong to it too, so names of several words
// can be reached. A pause of about a second, or a key that is no character
// (an arrow, Enter), starts the prefix anew. Every key but the prefix's
// characters goes to the list unchanged.

#include <cstdint>
#include <string>

#include "textwin/picklist.h"

// The pick list's key function: waits for the next event (left in lastkey)
// and returns the record to make current.
int typeaheadkey(int current, int row, char* text, PickList* list);

// The matching rule on its own: the first of count records of recordSize
// bytes whose first prefix.size() bytes equal prefix ignoring case, or -1.
int typeaheadfind(const char* items, int count, int recordSize, int width,
                  const std::string& prefix);

// Clock ticks (18.2 a second) after which a typed prefix is forgotten.
constexpr std::uint32_t kTypeAheadPauseTicks = 18;

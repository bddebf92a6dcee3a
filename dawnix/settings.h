#pragma once
// What the letters of ConfigBlock turn into for the screen, the library and
// the main screen, and the three colour schemes the program offers.

#include <cstdint>

#include "dawnix/config.h"

constexpr int kSchemeSize = 52;

// Schemes C (0), W (1) and B (2), entry by entry.
extern const std::uint8_t kColourSchemes[3][kSchemeSize];

struct DerivedSettings {
  std::int16_t videoCode;  // vidinit method: 0 BIOS, 1 direct, 2 fast; negative: no mode reset
  bool clearFlag;          // paint the screen at start, clear it at the end
  bool bigCursor;          // the normal cursor drawn as a half block
  char dateLabel[19];      // "Date (mm/dd/yyyy):" with the mask and separator, zero-ended
  char emptyDate[11];      // mask of the date field, "  /  /    " or "    /  /  " with the separator
  int scheme;              // index into kColourSchemes
};

DerivedSettings derivesettings(const ConfigBlock& block);

// The scheme a letter selects: W 1, B 2, anything else 0.
int schemeindex(char letter);

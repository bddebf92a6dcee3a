#pragma once
// What the letters of ConfigBlock turn into for the screen, the library and
// the main screen.

#include <cstdint>

#include "dawnix/config.h"

struct DerivedSettings {
  std::int16_t videoCode;  // vidinit method: 0 BIOS, 1 direct, 2 fast; negative: no mode reset
  bool clearFlag;          // paint the screen at start, clear it at the end
  bool bigCursor;          // the normal cursor drawn as a half block
  char dateLabel[19];      // "Date (mm/dd/yyyy):" with the mask and separator, zero-ended
  char emptyDate[11];  // mask of the date field, "  /  /    " or "    /  /  " with the separator
  int scheme;          // the colour scheme: 0 cyan, 1 white, 2 blue
};

DerivedSettings derivesettings(const ConfigBlock& block);

// The toolkit's mask table entry that holds the date field's mask.
constexpr int kDateMaskEntry = 1;

// The scheme a letter selects: W 1, B 2, anything else 0.
int schemeindex(char letter);

// Puts the derived settings into the library and the toolkit: the date
// order and separator, the big cursor, the date field's mask and the colour
// scheme.
void applysettings(const DerivedSettings& derived, const ConfigBlock& block);

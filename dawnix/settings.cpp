/*
 * Translates the configuration letters into the numbers, texts and tables that the screen code
 * uses. derivesettings is a pure calculation on a ConfigBlock; applysettings then writes its
 * result, with some letters taken straight from the block, into the toolkit's shared state. Call
 * them in that order with the same block, as each start-up pass does.
 */
#include "dawnix/settings.h"

#include <cstring>

#include "solar/convert.h"
#include "textwin/field.h"
#include "textwin/screen.h"

int schemeindex(char letter) {
  if (letter == 'W') return 1;
  if (letter == 'B') return 2;
  return 0;
}

DerivedSettings derivesettings(const ConfigBlock& block) {
  DerivedSettings d{};
  d.videoCode = static_cast<std::int16_t>(block.videoMode == 'B'   ? 0
                                          : block.videoMode == 'F' ? 2
                                                                   : 1);
  // The sign carries "no reset": direct becomes -1, fast -2 and BIOS -3.
  if (block.resetMode == 'N') {
    d.videoCode = static_cast<std::int16_t>(-d.videoCode);
    if (d.videoCode == 0) d.videoCode = -3;  // BIOS without reset: -0 would read as 0
  }
  d.clearFlag = block.clearScreen == 'Y';
  d.bigCursor = block.cursorSize == 'B';

  const char* mask = block.dateMode == 'D'   ? "dd/mm/yyyy"
                     : block.dateMode == 'Y' ? "yyyy/mm/dd"
                                             : "mm/dd/yyyy";
  // 6 + 10 + 3 bytes fill the 19 of dateLabel exactly, the last being the terminating zero.
  std::memcpy(d.dateLabel, "Date (", 6);
  std::memcpy(d.dateLabel + 6, mask, 10);
  std::memcpy(d.dateLabel + 16, "):", 3);
  for (int i = 6; i < 16; ++i)
    if (d.dateLabel[i] == '/') d.dateLabel[i] = block.dateSeparator;
  // The mask carries the configured separator, so that clearing the field
  // puts back separators the date check accepts.
  std::memcpy(d.emptyDate, block.dateMode == 'Y' ? "    /  /  " : "  /  /    ", 11);
  for (char& c : d.emptyDate)
    if (c == '/') c = block.dateSeparator;

  d.scheme = schemeindex(block.colourScheme);
  return d;
}

void applysettings(const DerivedSettings& derived, const ConfigBlock& block) {
  screenState.bigCursor = derived.bigCursor ? 1 : 0;
  displaySettings.dateMode = block.dateMode;
  displaySettings.dateSeparator = block.dateSeparator;
  colourScheme = schemeTable[derived.scheme];
  // The table entry is given the array inside derived, so pass settings that outlive the screens,
  // as the start-up does with program.derived.
  fieldMasks[kDateMaskEntry] = derived.emptyDate;
}

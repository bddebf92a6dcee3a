#include "dawnix/about.h"

#include <cstdint>
#include <string>

#include "dawnix/placerules.h"
#include "dawnix/program.h"
#include "dawnix/setup.h"
#include "solar/product.h"
#include "textwin/buttonbar.h"
#include "textwin/event.h"
#include "textwin/message.h"
#include "textwin/screen.h"
#include "textwin/window.h"

namespace {
const std::string kVersionLine = std::string("Version ") + product::kVersion;
}  // namespace

const char* const kAboutLines[6] = {
    "DAWNIX - The Dawnix Project",
    kVersionLine.c_str(),
    "- - -",
    "Copyright (c) 2026 The Dawnix Project",
    "Sun Rise, Sun Set and Twilight Times",
    "for any place and date on Earth",
};

// Shown when TZNAMES.DAT names zones that the system cannot look up.
const char kNoZoneinfoLine[] = "No zoneinfo found: apt-get install tzdata";

namespace {

std::uint16_t aboutCodes[] = {'S', 'C'};
std::uint8_t aboutColumns[2];
std::uint8_t aboutRows[] = {10, 10};
char setupLabel[] = " ~Setup ";
char continueLabel[] = " ~Continue ";
char* aboutLabels[] = {setupLabel, continueLabel};
ButtonBar aboutBar;

}  // namespace

void aboutbox() {
  Window previous = windowStack.current;
  Window box = wnopen2(45, 11, 2, 5, 1, "");
  const int entries[6] = {11, 9, 9, 9, 9, 9};
  for (int row = 0; row < 6; ++row)
    wnmsg(kAboutLines[row], 1, row + 1, 0, 0xC0, colourScheme[entries[row]]);
  if (zoneinfomissing()) wnmsg(kNoZoneinfoLine, 1, 9, 0, 0xC0, colourScheme[11]);
  // Cities the list had no room for are left out at load; say so here.
  if (program.cities.dropped > 0) {
    std::string warning = std::to_string(program.cities.dropped) + " cities not loaded: the list is full";
    wnmsg(warning.c_str(), 1, 8, 0, 0xC0, colourScheme[11]);
  }
  curset(0, 0);

  aboutBar = ButtonBar{};
  aboutBar.count = 2;
  aboutBar.selected = 2;  // the selection cursor starts on Continue
  aboutBar.hotKeyMode = 3;
  aboutBar.codes = aboutCodes;
  aboutColumns[0] = 0;
  aboutBar.columns = aboutColumns;
  aboutBar.rows = aboutRows;
  aboutBar.labels = aboutLabels;
  bardraw(&aboutBar, box);
  int slot = hkregister(box, &aboutBar, nullptr);

  do {
    lastkey = evget();
    if (lastkey >= 'a' && lastkey <= 'z') lastkey = lastkey - 'a' + 'A';
    if (lastkey == KeyEsc) lastkey = 'C';
  } while (lastkey != 'S' && lastkey != 'C');
  hkrelease(slot);

  if (lastkey == 'C') {
    curset(1, 0);
    if (msdriver(0) != 0) msdriver(1);
    wnclose(box, previous);
    return;
  }
  wnclose(box, previous);
  setupscreen();
}

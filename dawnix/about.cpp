#include "dawnix/about.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dawnix/addedkeys.h"
#include "dawnix/fileplaces.h"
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
  Window box = wnopen2(45, 11, kFrameDouble, kPlaceChildCentred, 1, "");
  const int entries[6] = {kSchemeWindowTitle, kSchemeWindowFill, kSchemeWindowFill,
                          kSchemeWindowFill,  kSchemeWindowFill, kSchemeWindowFill};
  for (int row = 0; row < 6; ++row)
    wnmsg(kAboutLines[row], 1, row + 1, 0, MsgCentre, colourScheme[entries[row]]);
  // Row 7: the keys that have no button. Rows 8 and 9: a warning when
  // cities were left out at load (the list was full) on row 8, how to get a
  // zoneinfo when there is none on row 9, and in the rows left where the
  // files came from when not all from beside the program (the first lines
  // give way). A column is left free on each side.
  wnmsg(addedkeysline(kAddedKeys, 43).c_str(), 1, 7, 0, MsgCentre, colourScheme[kSchemeWindowFill]);
  std::vector<std::string> lines = fileplacelines(43);
  const std::uint32_t left = program.cities.dropped + program.cities.ownDropped;
  const bool full = left > 0;
  // Without a zoneinfo, row 9 says how to get one; with one that cannot give
  // the city's zone, it names the zone.
  const std::string zoneLine = zoneinfomissing() ? std::string(kNoZoneinfoLine) : unreadzoneline();
  const bool noZoneinfo = !zoneLine.empty();
  const std::size_t rows = 2 - (full ? 1 : 0) - (noZoneinfo ? 1 : 0);
  // When only own places were left out, their line (it names the file) is
  // the one kept.
  if (full && program.cities.dropped == 0 && rows == 1) {
    auto places = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.rfind("Places: ", 0) == 0;
    });
    if (places != lines.end()) lines = {std::string(*places)};
  }
  if (lines.size() > rows) lines.erase(lines.begin(), lines.end() - static_cast<long>(rows));
  int next = 8;
  if (full) {
    // The user's own places, when only they were left out; the place lines
    // name their file.
    const char* what = program.cities.dropped == 0 ? " own places" : " cities";
    std::string warning = std::to_string(left) + what + " not loaded: the list is full";
    wnmsg(warning.c_str(), 1, next++, 0, MsgCentre, colourScheme[kSchemeWindowTitle]);
  }
  for (const std::string& line : lines)
    wnmsg(line.c_str(), 1, next++, 0, MsgCentre, colourScheme[kSchemeWindowFill]);
  if (noZoneinfo)
    wnmsg(zoneLine.substr(0, 43).c_str(), 1, 9, 0, MsgCentre, colourScheme[kSchemeWindowTitle]);
  curset(kCursorHidden, kShapeKeep);

  aboutBar = ButtonBar{};
  aboutBar.count = 2;
  aboutBar.selected = 2;  // the selection cursor starts on Continue
  aboutBar.hotKeyMode = kHotKeysBoth;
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
    curset(kCursorVisible, kShapeKeep);
    if (msdriver(kMsReset) != 0) msdriver(kMsShow);
    wnclose(box, previous);
    return;
  }
  wnclose(box, previous);
  setupscreen();
}

#include "dawnix/about.h"

#include <cstdint>
#include <string>
#include <vector>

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
  // Rows 7 to 9: a warning when cities were left out at load (the list was
  // full), and where the files came from when not all from beside the
  // program; a column is left free on each side.
  std::vector<std::string> lines = fileplacelines(43);
  int firstLine = 7;
  const std::uint32_t left = program.cities.dropped + program.cities.ownDropped;
  if (left > 0) {
    // The user's own places, when only they were left out; the place lines
    // below name their file.
    const char* what = program.cities.dropped == 0 ? " own places" : " cities";
    std::string warning = std::to_string(left) + what + " not loaded: the list is full";
    // With three lines of places, the data directory's gives way.
    if (lines.size() == 3) lines.erase(lines.begin());
    wnmsg(warning.c_str(), 1, lines.empty() ? 8 : 7, 0, MsgCentre,
          colourScheme[kSchemeWindowTitle]);
    firstLine = 8;
  }
  // Without a zoneinfo, row 9 says how to get one, before any place line;
  // with one that cannot give the city's zone, it names the zone.
  const std::string zoneLine = zoneinfomissing() ? std::string(kNoZoneinfoLine) : unreadzoneline();
  const bool noZoneinfo = !zoneLine.empty();
  if (noZoneinfo && !lines.empty() && firstLine + static_cast<int>(lines.size()) > 9)
    lines.pop_back();
  for (std::size_t i = 0; i < lines.size(); ++i)
    wnmsg(lines[i].c_str(), 1, firstLine + static_cast<int>(i), 0, MsgCentre,
          colourScheme[kSchemeWindowFill]);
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

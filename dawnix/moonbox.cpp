#include "dawnix/moonbox.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "dawnix/escbox.h"
#include "dawnix/suntimes.h"
#include "solar/calendar.h"
#include "solar/place.h"
#include "textwin/draw.h"
#include "textwin/event.h"
#include "textwin/message.h"
#include "textwin/screen.h"
#include "textwin/window.h"

namespace {

constexpr int kMoonWidth = 50;
constexpr int kMoonRows = 10;
constexpr int kDiscColumn = 37;  // interior column of the drawing's left edge
constexpr int kDiscColumns = 12;
constexpr int kDiscRows = 6;
constexpr int kDateLayout = 2;  // the main screen's date layout

constexpr unsigned char kFullBlock = 0xDB, kLightShade = 0xB0;

bool monochrome() { return screenState.modeCode == 7; }

// A time of the day as the main screen shows its event times.
std::string clock(const std::optional<double>& instant, int64_t dayStart) {
  if (!instant) return "";
  const auto seconds = static_cast<int32_t>(std::floor(*instant - static_cast<double>(dayStart)));
  return std::string(showtime(seconds, true), 8);
}

// The local date and time of a phase's instant by the place's clock on the
// date that holds it.
std::string phasetext(const Place& place, double instant) {
  const auto at = static_cast<int64_t>(std::floor(instant));
  const DateParts date = localdateon(place, at);
  const int64_t local = at + int64_t{clockon(place, date).offsetMinutes} * 60;
  std::string text(dateformat(date, kDateLayout));
  return text + " " + std::string(showtime(secondsintoday(local), true), 8);
}

void drawdisc(const MoonDay& moon, bool southern) {
  const std::vector<std::string> cells =
      moondisc(moon.illumination, moon.elongation < 180, southern, kDiscColumns, kDiscRows);
  const uint16_t background = colourScheme[kSchemeWindowFill] & kAttrBackground;
  // Lit: the scheme's bright heading colour; dark: a shade of the fill.
  const uint16_t lit = monochrome() ? 0x0F : colourScheme[kSchemeWindowTitle];
  const uint16_t dark = monochrome() ? 0x07 : static_cast<uint16_t>(background | 0x08);
  for (int row = 0; row < kDiscRows; ++row) {
    for (int column = 0; column < kDiscColumns; ++column) {
      const char cell = cells[row][column];
      if (cell == ' ') continue;
      wnputc(cell == 'L' ? kFullBlock : kLightShade, kDiscColumn + column, 1 + row,
             cell == 'L' ? lit : dark);
    }
  }
}

}  // namespace

std::vector<std::string> moondisc(double illumination, bool waxing, bool southern, int columns,
                                  int rows) {
  // The terminator: at height y the lit part of the half-width w begins at
  // x = (1 - 2k) w on the side the sun is on (east of the moon while it
  // waxes, seen on the right from the north).
  const double edge = 1 - 2 * illumination;
  const bool litRight = waxing != southern;
  std::vector<std::string> cells(rows, std::string(columns, ' '));
  for (int row = 0; row < rows; ++row) {
    const double y = ((row + 0.5) / rows) * 2 - 1;
    for (int column = 0; column < columns; ++column) {
      double x = ((column + 0.5) / columns) * 2 - 1;
      if (x * x + y * y > 1) continue;
      const double w = std::sqrt(1 - y * y);
      if (!litRight) x = -x;
      cells[row][column] = x > edge * w ? 'L' : 'D';
    }
  }
  return cells;
}

void moonbox() {
  const DateParts date = fieldplace().date;
  const Place place = fieldsplace();
  const int64_t start = moondaystart(place, date);
  MoonSky sky;
  const MoonDay moon = moonon(sky, place, date);

  char lit[16];
  std::snprintf(lit, sizeof lit, "%.1f%%", moon.illumination * 100);
  static constexpr const char* kPhaseLabels[4] = {
      " Next new moon......: ", " Next first quarter.: ", " Next full moon.....: ",
      " Next last quarter..: "};
  std::string rows[kMoonRows] = {
      std::string(" Moonrise...: ") + clock(moon.rise, start),
      std::string(" Moonset....: ") + clock(moon.set, start),
      std::string(" Transit....: ") + clock(moon.transit, start),
      std::string(" Phase......: ") + moonphasename(moon.phase),
      std::string(" Lit at noon: ") + lit,
      "",
  };
  for (int q = 0; q < 4; ++q) {
    const PhaseInstant p =
        nextprincipalphase(static_cast<double>(start) - 1e-3, static_cast<PrincipalPhase>(q));
    rows[6 + q] = kPhaseLabels[q] + phasetext(place, p.instant);
  }

  Window previous = windowStack.current;
  Window box = wnopen2(kMoonWidth, kMoonRows + 2, kFrameDouble, kPlaceChildCentred, 1, " Moon ");
  attrset(colourScheme[kSchemeWindowFill] & kAttrBackground);
  clrwin();
  for (int row = 0; row < kMoonRows; ++row) {
    std::size_t indent = rows[row].find_first_not_of(' ');
    if (indent == std::string::npos) continue;
    wnmsg(rows[row].c_str() + indent, 1 + static_cast<int>(indent), row + 1, 0, MsgLeft,
          colourScheme[kSchemeWindowFill]);
  }
  drawdisc(moon, place.latitudeMinutes < 0);
  closeonesc(box, previous, kMoonRows + 2);
}

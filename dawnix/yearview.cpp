/*
 * Draws a whole year of daylight at one place as a text-mode chart and waits for Esc. yearviewbox
 * has the year computed before it opens the window, then hands the same picture to the drawing
 * functions, which work downwards from the grid to the notes. Days are 0-based indexes into
 * picture.days throughout. Whatever is placed under the grid finds its column through
 * yearviewcolumn, which has to agree with the way drawgrid shares the days out.
 */
#include "dawnix/yearview.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dawnix/config.h"
#include "dawnix/escbox.h"
#include "dawnix/suntimes.h"
#include "platform/palette.h"
#include "solar/calendar.h"
#include "solar/method.h"
#include "solar/place.h"
#include "textwin/draw.h"
#include "textwin/event.h"
#include "textwin/message.h"
#include "textwin/screen.h"
#include "textwin/window.h"

namespace {

using namespace yearview;

// The upper half block shows the foreground colour above and the background colour below, so one
// character cell can carry two hours.
constexpr unsigned char kUpperHalf = 223;  // code page 437
constexpr unsigned char kLeftHalf = 221, kRightHalf = 222;
// Indexed by SkyBand like kBandColour, from a blank for night to the solid block for day.
constexpr unsigned char kShades[kSkyBandCount] = {' ', 176, 177, 178, 219};
const char* const kMonth[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool monochrome() { return screenState.modeCode == 7; }

std::string daytext(const PictureDay& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%d %s", day.date.day, kMonth[day.date.month - 1]);
  return text;
}

// The band of a grid cell's hour: its middle minute.
SkyBand hourband(const PictureDay& day, int hour) { return bandat(day, hour * 3600 + 1800); }

void drawgrid(const YearPicture& picture) {
  int days = static_cast<int>(picture.days.size());
  for (int row = 0; row < kGridRows; ++row) {
    // Rows run from late to early: row 0 starts at hour 22 and row 11 at hour 0.
    int lower = 24 - kHoursPerRow * (row + 1);
    char label[4];
    std::snprintf(label, sizeof label, "%02d", lower);
    wnputs(label, 1, kGridRow + row, 2, colourScheme[kSchemeLabel]);
    for (int column = 0; column < kGridColumns; ++column) {
      // The middle day of the column's five.
      int first = column * days / kGridColumns, last = (column + 1) * days / kGridColumns - 1;
      // In 365 days column 10 holds days 50 to 54 and shows day 52. In 366 days the last column
      // holds six, 360 to 365, and shows day 362.
      const PictureDay& day = picture.days[static_cast<size_t>((first + last) / 2)];
      SkyBand upper = hourband(day, lower + 1), below = hourband(day, lower);
      uint16_t ch, attr;
      // One shade fills the whole cell here, so only the later of the row's two hours is shown.
      if (monochrome()) {
        ch = kShades[static_cast<int>(upper)];
        attr = 0x07;
      } else {
        ch = kUpperHalf;
        // The earlier hour is the background, in the lower half, and the later hour the
        // foreground.
        attr = static_cast<uint16_t>(kBandColour[static_cast<int>(below)] << 4 |
                                     kBandColour[static_cast<int>(upper)]);
      }
      wnputc(ch, kGridColumn + column, kGridRow + row, attr);
    }
  }
  // Each row is labelled with the hour at its bottom edge, so the top edge of the day needs this
  // label of its own.
  wnputs("24", 1, kGridRow - 1, 2, colourScheme[kSchemeLabel]);
}

void drawmonths(const YearPicture& picture) {
  int row = kGridRow + kGridRows;
  int days = static_cast<int>(picture.days.size());
  for (int d = 0; d < days; ++d) {
    if (picture.days[static_cast<size_t>(d)].date.day != 1) continue;
    int column = kGridColumn + yearviewcolumn(d, days);
    wnputs(kMonth[picture.days[static_cast<size_t>(d)].date.month - 1], column, row, 3,
           colourScheme[kSchemeLabel]);
  }
}

// Marks share one row and a later one overwrites an earlier one in the same column: a clock change
// hides a season mark, and the date hides both. A negative dateDay draws no date mark.
void drawmarks(const YearPicture& picture, int dateDay) {
  int row = kGridRow + kGridRows + 1;
  int days = static_cast<int>(picture.days.size());
  for (const SeasonMark& mark : picture.seasons)
    wnputc('*', kGridColumn + yearviewcolumn(mark.day, days), row, colourScheme[kSchemeWindowFill]);
  for (const ClockChange& change : picture.clockChanges)
    wnputc(change.toMinutes > change.fromMinutes ? '+' : '-',
           kGridColumn + yearviewcolumn(change.day, days), row, colourScheme[kSchemeWindowFill]);
  if (dateDay >= 0)
    wnputc('^', kGridColumn + yearviewcolumn(dateDay, days), row, colourScheme[kSchemeDateField]);
}

// The colour of a swatch's frame: of the sixteen, the one that contrasts
// most with both the swatch and the window (the first of equals), so that a
// band of the window's own colour still shows.
int framecolour(int swatch, int window) {
  int best = 0;
  double bestContrast = 0;
  for (int c = 0; c < 16; ++c) {
    // A candidate is only as good as its weaker contrast: 9 against the swatch but 2 against the
    // window loses to 4 and 5.
    const platform::Rgb frame = platform::pcColour(c);
    const double contrast = std::min(platform::contrastRatio(frame, platform::pcColour(swatch)),
                                     platform::contrastRatio(frame, platform::pcColour(window)));
    if (contrast > bestContrast) best = c, bestContrast = contrast;
  }
  return best;
}

void drawlegend() {
  int row = kGridRow + kGridRows + 2;
  const char* names[kSkyBandCount] = {"Night", "Astronomical twilight", "Nautical", "Civil", "Day"};
  const uint16_t fill = colourScheme[kSchemeWindowFill];
  int column = 1;
  for (int b = 0; b < kSkyBandCount; ++b) {
    // Each swatch between two half blocks: its frame.
    uint16_t swatch = 0x07, frame = 0x07;
    uint16_t ch = kShades[b];
    if (!monochrome()) {
      // The window's background colour sits in bits 4 to 6 of the attribute.
      const int window = (fill >> 4) & 0x07;
      swatch = static_cast<uint16_t>((fill & kAttrBackground) | kBandColour[b]);
      frame = static_cast<uint16_t>((fill & kAttrBackground) | framecolour(kBandColour[b], window));
      // In colour the solid block serves every band, since the shade for night is a blank and
      // would show nothing of its colour.
      ch = 219;
    }
    wnputc(kRightHalf, column, row, frame);
    wnputc(ch, column + 1, row, swatch);
    wnputc(kLeftHalf, column + 2, row, frame);
    wnputs(names[b], column + 4, row, 0, fill);
    // Three cells of swatch, a blank, the name and two blanks: "Night" moves the next entry from
    // column 1 to column 12.
    column += static_cast<int>(std::strlen(names[b])) + 6;
  }
  wnputs("^ the date   * equinox, solstice   + - change of the clock", 1, row + 1, 0, fill);
}

std::string clocktext(const ClockChange& change) {
  // The sign is printed separately because a step of -30 minutes has 0 hours; it gives " -0:30".
  int step = change.toMinutes - change.fromMinutes;
  char text[16];
  std::snprintf(text, sizeof text, " %c%d:%02d", step < 0 ? '-' : '+', std::abs(step) / 60,
                std::abs(step) % 60);
  return text;
}

void drawnotes(const YearPicture& picture) {
  auto day = [&](int i) { return daytext(picture.days[static_cast<size_t>(i)]); };
  std::string equinoxes, solstices;
  for (const SeasonMark& mark : picture.seasons) {
    bool equinox = mark.season == Season::kMarchEquinox || mark.season == Season::kSeptemberEquinox;
    std::string& list = equinox ? equinoxes : solstices;
    list += (list.empty() ? "" : ", ") + day(mark.day);
  }
  std::string seasons = "Equinoxes " + equinoxes + "; solstices " + solstices;
  std::string clocks;
  for (const ClockChange& change : picture.clockChanges)
    clocks += (clocks.empty() ? "" : ", ") + day(change.day) + clocktext(change);
  clocks = clocks.empty() ? "No change of the clock" : "Clock changes " + clocks;

  std::string runs;
  // Indexed by the numeric value of a run's kind, so the labels must stay in the order of that
  // enumeration.
  const char* kRun[] = {"Midnight sun", "Polar night", "No full night"};
  for (int kind = 0; kind < 3; ++kind) {
    std::string dates;
    for (const NoEventRun& run : picture.noEvents) {
      if (static_cast<int>(run.kind) != kind) continue;
      dates += (dates.empty() ? "" : ", ") + day(run.firstDay);
      // A run of a single day is written as one date, not as a range.
      if (run.lastDay != run.firstDay) dates += "-" + day(run.lastDay);
    }
    if (!dates.empty()) runs += (runs.empty() ? "" : "; ") + std::string(kRun[kind]) + " " + dates;
  }
  int row = kGridRow + kGridRows + 4;
  // Each note has one row, so text beyond the window's width is cut off.
  wnmsg(seasons.substr(0, kWidth).c_str(), 1, row, kWidth, MsgLeft,
        colourScheme[kSchemeWindowFill]);
  wnmsg(clocks.substr(0, kWidth).c_str(), 1, row + 1, kWidth, MsgLeft,
        colourScheme[kSchemeWindowFill]);
  if (!runs.empty())
    wnmsg(runs.substr(0, kWidth).c_str(), 1, row + 2, kWidth, MsgLeft,
          colourScheme[kSchemeWindowFill]);
}

}  // namespace

// Inverts drawgrid's sharing of days. The division gives an estimate, and the loops correct it
// where rounding differs: day 60 of 366 is estimated as column 11, but column 12 starts at day 60,
// so 12 is returned. days must not be zero.
int yearviewcolumn(int day, int days) {
  // The column whose days hold `day`, as drawgrid shares them out.
  int column = day * kGridColumns / days;
  while (column + 1 < kGridColumns && (column + 1) * days / kGridColumns <= day) ++column;
  while (column > 0 && column * days / kGridColumns > day) --column;
  return column;
}

YearPicture mainscreenyear() {
  // Each day of the year at the main screen's place and clock rule.
  Place place = fieldsplace();
  SunMethod method = configmethod(config);
  DateParts date = dateparse(location.date, 2);
  SunComputation computation;
  // The lambda holds references to the locals above, so it must not be used after this function
  // returns.
  auto source = [&](const DateParts& day) { return skyon(place, method, day, computation); };
  return yearpicture(yearof(date), place.latitudeMinutes, place.longitudeMinutes, source);
}

void yearviewbox() {
  DateParts shown = fieldplace().date;
  YearPicture picture = mainscreenyear();
  // Made 0-based to match picture.days; an index past the year's end becomes -1, which drawmarks
  // takes as no date.
  int dateDay = dayofyear(shown) - 1;
  if (dateDay >= static_cast<int>(picture.days.size())) dateDay = -1;

  std::string name(config.cityName, sizeof config.cityName);
  // For an all-blank name the search gives npos, and adding 1 wraps to 0, so the whole name is
  // erased.
  name.erase(name.find_last_not_of(' ') + 1);  // the name's padding
  std::string heading = " " + name + " " + std::to_string(picture.year) + " ";

  // Taken before the new window opens, so that closeonesc is given the window that was current
  // until then.
  Window previous = windowStack.current;
  Window box = wnopen2(kWidth, kHeight, kFrameDouble, kPlacePopupCentred, 1, heading.c_str());
  attrset(colourScheme[kSchemeWindowFill] & kAttrBackground);
  clrwin();
  wnmsg("Hours of local clock time; a column for every five days", 5, 1, 0, MsgLeft,
        colourScheme[kSchemeWindowTitle]);
  drawgrid(picture);
  drawmonths(picture);
  drawmarks(picture, dateDay);
  drawlegend();
  drawnotes(picture);
  closeonesc(box, previous, kHeight);
}

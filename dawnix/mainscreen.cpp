#include "dawnix/mainscreen.h"

#include <cstdint>
#include <cstring>

#include "dawnix/about.h"
#include "dawnix/config.h"
#include "dawnix/details.h"
#include "dawnix/placerules.h"
#include "dawnix/program.h"
#include "dawnix/selection.h"
#include "dawnix/settings.h"
#include "dawnix/sunnow.h"
#include "dawnix/suntimes.h"
#include "dawnix/yearview.h"
#include "platform/conio.h"
#include "solar/calendar.h"
#include "textwin/buttonbar.h"
#include "textwin/draw.h"
#include "textwin/event.h"
#include "textwin/field.h"
#include "textwin/message.h"
#include "textwin/screen.h"
#include "textwin/window.h"

const char kTitleLine[] = "DAWNIX - Sun Rise, Sun Set and Twilight Times";
const char kAddressLine[] = "The Dawnix Project";

namespace {

// Labels, drawn once when the window opens; the date label comes first and
// is the one the start-up formed from the date mode.
char labelText[][49] = {
    "City..................:",
    "Latitude..............:  __ Deg __ Mins  N (N/S)",
    "Longitude.............: ___ Deg __ Mins  W (E/W)",
    "Time Zone/Var from GMT: ___ hhh:mm  Auto DST?: _",
    "Sun Rise:",
    "Sun Set:",
    "Civil Dawn:",
    "Civil Dusk:",
    "Nautical:",
    "Nautical:",
    "Astronomical:",
    "Astronomical:",
    "Time Mode:",
    "Hours of Sun:",
    "Twilight:",
    "Dark:",
};
char* labelTexts[] = {
    program.derived.dateLabel,
    labelText[0],
    labelText[1],
    labelText[2],
    labelText[3],
    labelText[4],
    labelText[5],
    labelText[6],
    labelText[7],
    labelText[8],
    labelText[9],
    labelText[10],
    labelText[11],
    labelText[12],
    labelText[13],
    labelText[14],
    labelText[15],
};
std::uint8_t labelColumns[] = {13, 3, 3, 3, 3, 6, 34, 4, 31, 6, 33, 2, 29, 16, 2, 23, 40};
std::uint16_t labelRows[] = {4, 6, 7, 8, 9, 11, 11, 12, 12, 13, 13, 14, 14, 15, 16, 16, 16};
std::uint8_t labelLengths[17] = {};  // taken from the texts
std::uint8_t labelAttribute;

// Location fields over the slots of the place labels.
char* locationTexts[] = {
    config.cityName,     location.latDegrees, location.latMinutes,    location.latHemisphere,
    location.lonDegrees, location.lonMinutes, location.lonHemisphere, config.zoneCode,
    location.zoneOffset, location.dstFlag,
};
std::uint8_t locationColumns[] = {27, 28, 35, 44, 27, 35, 44, 27, 31, 50};
std::uint16_t locationRows[] = {6, 7, 7, 7, 8, 8, 8, 9, 9, 9};
std::uint8_t locationLengths[] = {24, 2, 2, 1, 3, 2, 1, 3, 6, 1};
std::uint8_t fieldAttribute;

char* resultTexts[] = {
    results.event[0], results.event[4], results.event[1], results.event[5],
    results.event[2], results.event[6], results.event[3], results.event[7],
    results.timeMode, results.sun,      results.twilight, results.dark,
};
std::uint8_t resultColumns[] = {16, 43, 16, 43, 16, 43, 16, 43, 27, 16, 33, 46};
std::uint16_t resultRows[] = {11, 11, 12, 12, 13, 13, 14, 14, 15, 16, 16, 16};
std::uint8_t resultLengths[] = {8, 8, 8, 8, 8, 8, 8, 8, 8, 5, 5, 5};

Form labelForm;
Form locationForm;
Form resultForm;

// The function-key bar on row 18.
std::uint16_t barCodes[] = {KeyF1, KeyF4, KeyF5, KeyEsc};
std::uint8_t barColumns[4];
std::uint8_t barRows[] = {18, 18, 18, 18};
// Labels are writable: a monochrome screen puts brackets at their ends.
char barLabelText[4][12] = {" About: F1 ", " City: F4 ", " Zone: F5 ", " Exit: Esc "};
char* barLabels[] = {barLabelText[0], barLabelText[1], barLabelText[2], barLabelText[3]};
ButtonBar functionBar;

Form makeform(int count, char** texts, std::uint8_t* columns, std::uint16_t* rows,
              std::uint8_t* lengths, std::uint8_t* attribute) {
  Form f{};
  f.count = static_cast<std::int16_t>(count);
  f.texts = texts;
  f.columns = columns;
  f.rows = rows;
  f.lengths = lengths;
  f.attribute = attribute;
  return f;
}

void setupforms() {
  labelAttribute = colourScheme[kSchemeLabel];
  fieldAttribute = colourScheme[kSchemeWindowFill];
  std::memset(labelLengths, 0, sizeof labelLengths);
  labelForm = makeform(17, labelTexts, labelColumns, labelRows, labelLengths, &labelAttribute);
  locationForm =
      makeform(10, locationTexts, locationColumns, locationRows, locationLengths, &fieldAttribute);
  resultForm = makeform(12, resultTexts, resultColumns, resultRows, resultLengths, &fieldAttribute);

  functionBar = ButtonBar{};
  functionBar.count = 4;
  functionBar.selected = 0;
  functionBar.hotKeyMode = kHotKeysBoth;
  functionBar.codes = barCodes;
  std::memset(barColumns, 0, sizeof barColumns);
  functionBar.columns = barColumns;
  functionBar.rows = barRows;
  functionBar.labels = barLabels;
  functionBar.ignoredCodes = nullptr;
}

// Ctrl+C leaves the program as Esc does, from whatever screen it is pressed
// in: that screen takes it as Esc, and the main screen then ends too.
bool interrupted = false;
std::uint16_t interruptkey(std::uint16_t code) {
  if (code != KeyCtrlC) return code;
  interrupted = true;
  return KeyEsc;
}

// The precise method says so on the free end of the Time Mode row; the
// classic one, the default, leaves the screen as it has always been.
void drawmethod() {
  if (configmethod(config) != SunMethod::kPrecise) return;
  wnmsg("Method:", 37, 15, 7, MsgLeft, colourScheme[kSchemeLabel]);
  wnmsg("PRECISE", 45, 15, 7, MsgLeft, colourScheme[kSchemeWindowFill]);
}

// The date field: ten characters in the configured order (date layout 2),
// edited with the date mask; field number 1 in the high byte of its flags.
constexpr int kDateLayout = 2;
constexpr uint16_t kDateFieldFlags = 0x0100 | kDateMaskEntry;

bool datepasses() { return datecheck(location.date, kDateLayout, 31, 0, 0) == 1; }

// Edits the date until it passes the check or the user presses Esc.
void editdate() {
  do {
    fldedit(0, location.date, 32, 4, 10, kDateFieldFlags, colourScheme[kSchemeDateField]);
  } while (lastkey != KeyEsc && !datepasses());
}

void computeandshow() {
  computeresults();
  if (placerulesinuse()) drawlocation();  // code, offset and flag follow the date
  fieldAttribute = colourScheme[kSchemeWindowFill];
  formdraw(&resultForm);
}

}  // namespace

void drawlocation() {
  fieldAttribute = colourScheme[kSchemeWindowFill];
  formdraw(&locationForm);
}

namespace {

// Opens the window at leftColumn, row 3 of the screen, with today's date,
// the lines, labels, location fields and the title lines.
Window openmainwindow() {
  // The console ignores a move to column 0 (or off the screen): the window
  // then opens where the cursor happens to be.
  platform::conio::gotoXY(config.leftColumn, 3);
  Window window = wnopen2(52, 19, kFrameDouble, kPlacePopupAtCursor, 1, "");
  attrset(colourScheme[kSchemeWindowFill] & kAttrBackground);
  clrwin();

  std::memcpy(location.date, dateformat(datetoday(), kDateLayout), sizeof location.date);
  for (int row : {3, 5, 10, 17})
    wnline(1, row, 52, kLineRight, kBoxSingle, colourScheme[kSchemeWindowFrame]);
  formdraw(&labelForm);
  drawmethod();
  drawlocation();
  wnmsg(kTitleLine, 1, 1, 0, MsgCentre, colourScheme[kSchemeWindowFill]);
  wnmsg(kAddressLine, 1, 2, 0, MsgCentre, colourScheme[kSchemeWindowFill]);
  curset(kCursorVisible, kShapeNormal);
  return window;
}

}  // namespace

void mainscreen() {
  setupforms();
  Window window = openmainwindow();
  interrupted = false;
  int interruptSlot = hkregister(window, nullptr, interruptkey);

  if (program.startCity == -1) {
    lastkey = KeyF4;  // no known city: the city list opens first
  } else {
    lastkey = KeyF2;
    usecity(program.startCity);
    drawlocation();
  }

  for (;;) {
    bardraw(&functionBar, window);
    int slot = hkregister(window, &functionBar, nullptr);
    if (lastkey == 0) editdate();
    hkrelease(slot);

    int key = lastkey;
    if (key == KeyEsc) break;
    if (key == KeyF4) {
      lastkey = 0;
      if (choosecity()) drawlocation();
    } else if (key == KeyF5) {
      lastkey = 0;
      if (choosezone()) drawlocation();
    } else if (key == KeyF6) {
      // The times for the date as typed, then more of the sun over them.
      lastkey = 0;
      computeandshow();
      detailsbox();
      continue;
    } else if (key == KeyF7) {
      // The times for the date as typed, then its whole year.
      lastkey = 0;
      computeandshow();
      yearviewbox();
      continue;
    } else if (key == KeyF8) {
      // The times for the date as typed, then the sun at this moment.
      lastkey = 0;
      computeandshow();
      sunnowbox();
      continue;
    } else if (key == KeyF1) {
      aboutbox();
      lastkey = 0;
      if (program.restartPending || interrupted) break;
      continue;
    }
    if (interrupted) break;
    lastkey = 0;
    computeandshow();
  }

  hkrelease(interruptSlot);
  wnclose(window, nullptr);
  lastkey = 0;
}

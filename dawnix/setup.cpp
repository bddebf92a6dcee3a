/*
 * Lets the user edit the configuration in a window, working on copies so that Esc can discard
 * everything. setupscreen fills the copies from config, builds and draws the forms and button bar,
 * and repeats the form editor until F2 or Esc. The editor calls checksetup to accept or refuse a
 * field. F2 writes the copies back to config and requests a restart; the next start-up pass then
 * derives and applies the new settings, so nothing changes on the screen here.
 */
#include "dawnix/setup.h"

#include <cstdint>
#include <cstring>

#include "dawnix/config.h"
#include "dawnix/program.h"
#include "platform/palette.h"
#include "solar/convert.h"
#include "textwin/buttonbar.h"
#include "textwin/event.h"
#include "textwin/message.h"
#include "textwin/screen.h"
#include "textwin/window.h"

namespace {

// The field and label arrays below run in parallel: one index means the same setting in each, so a
// new setting needs an entry in every one, at the same place.
constexpr int kFields = 11;

// Edit copies, filled from ConfigBlock each time the screen opens.
struct SetupCopies {
  // These are bare characters without a terminating zero; code that reads them must go by the
  // lengths in fieldLengths.
  char videoMode[1], resetMode[1], cursorSize[1], clearScreen[1], timeMode[1];
  char timeSeparator[1], dateMode[1], dateSeparator[1], leftColumn[2], colourScheme[1];
  char method[1];  // 'C' classic, 'P' precise
};
SetupCopies copies;

char* fieldTexts[kFields] = {
    copies.videoMode,  copies.resetMode,     copies.cursorSize, copies.clearScreen,
    copies.timeMode,   copies.timeSeparator, copies.dateMode,   copies.dateSeparator,
    copies.leftColumn, copies.colourScheme,  copies.method,
};
std::uint8_t fieldColumns[kFields] = {39, 39, 39, 39, 39, 39, 39, 39, 39, 39, 39};
// The method's line comes below the row of the note on colours (13), with
// the window one row taller than the ten settings need.
std::uint16_t fieldRows[kFields] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14};
std::uint8_t fieldLengths[kFields] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1};
// checksetup chooses its rule by these codes, not by the field's index, so a code changed here
// must be changed in its switch too.
std::uint16_t fieldCodes[kFields] = {0x0210, 0x0310, 0x0410, 0x0510, 0x0610, 0x0700,
                                     0x0810, 0x0900, 0x0A08, 0x0B10, 0x0C10};
std::uint8_t fieldAttribute;

// The dotted labels are 34 characters plus the terminating zero. Starting at column 4 they end at
// column 37, which leaves one blank before the fields at column 39.
char labelText[kFields][35] = {
    "Video Mode (Bias,Direct,Fast)....:", "Reset Mode (Y, N)................:",
    "Cursor Size (Standard, Big)......:", "Clear Screen on Startup (Y/N)....:",
    "Time Mode (2=12Hr, 4=24Hr).......:", "Time Seperator Character.........:",
    "Date Mode (Mdy, Ymd, Dmy)........:", "Date Seperator Character.........:",
    "Left Window Column (1-27)........:", "Color Scheme (Cyan,Blue,White)...:",
    "Method: Classic / Precise",
};
char* labelTexts[kFields] = {labelText[0], labelText[1], labelText[2], labelText[3],
                             labelText[4], labelText[5], labelText[6], labelText[7],
                             labelText[8], labelText[9], labelText[10]};
std::uint8_t labelColumns[kFields] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
// Must equal fieldRows, or a label and its field part company.
std::uint16_t labelRows[kFields] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14};
std::uint8_t labelLengths[kFields];
std::uint8_t labelAttribute;

// Below the colour scheme's field, where the terminal shows no colours.
constexpr char kNoColours[] = "This terminal cannot show colors.";
constexpr int kNoColoursRow = 13;

Form fieldForm;
Form labelForm;

// The same two keys end the edit loop in setupscreen; a further button that should close the
// window needs its code tested there as well.
std::uint16_t barCodes[] = {KeyF2, KeyEsc};
std::uint8_t barColumns[2];
std::uint8_t barRows[] = {15, 15};
char proceedLabel[] = " Proceed: F2 ";
char cancelLabel[] = " Cancel: Esc ";
char* barLabels[] = {proceedLabel, cancelLabel};
ButtonBar setupBar;

// The mouse wheel moves from setting to setting, as Up and Down do.
std::uint16_t wheelkey(std::uint16_t code) {
  if (code == MouseWheelUp) return KeyUp;
  if (code == MouseWheelDown) return KeyDown;
  return code;
}

// strchr also finds the terminating zero of letters, so without the first test an empty character
// would count as a match.
bool oneof(char c, const char* letters) { return c != '\0' && std::strchr(letters, c) != nullptr; }

void fillcopies() {
  copies.videoMode[0] = config.videoMode;
  copies.resetMode[0] = config.resetMode;
  copies.cursorSize[0] = config.cursorSize;
  copies.clearScreen[0] = config.clearScreen;
  copies.timeMode[0] = config.timeMode;
  copies.timeSeparator[0] = config.timeSeparator;
  copies.dateMode[0] = config.dateMode;
  copies.dateSeparator[0] = config.dateSeparator;
  std::memcpy(copies.leftColumn, numtostr(config.leftColumn, 2, 0x10), 2);
  copies.colourScheme[0] = config.colourScheme;
  copies.method[0] = configmethod(config) == SunMethod::kPrecise ? 'P' : 'C';
}

// Copies without checking, so it relies on checksetup having refused bad entries. The column is at
// most 27 there and fits the byte. A method letter other than P is stored as classic.
void storecopies() {
  config.videoMode = copies.videoMode[0];
  config.resetMode = copies.resetMode[0];
  config.cursorSize = copies.cursorSize[0];
  config.clearScreen = copies.clearScreen[0];
  config.timeMode = copies.timeMode[0];
  config.timeSeparator = copies.timeSeparator[0];
  config.dateMode = copies.dateMode[0];
  config.dateSeparator = copies.dateSeparator[0];
  config.leftColumn = static_cast<std::uint8_t>(strtonum(copies.leftColumn, 2, 0));
  config.colourScheme = copies.colourScheme[0];
  setconfigmethod(config, copies.method[0] == 'P' ? SunMethod::kPrecise : SunMethod::kClassic);
}

// Runs at every opening because a restart may have changed the colour scheme. The forms hold
// pointers to the arrays and attribute bytes above, which therefore have to be static.
void setupforms() {
  fieldAttribute = colourScheme[kSchemeWindowFill];
  labelAttribute = colourScheme[kSchemeLabel];
  fieldForm = Form{};
  fieldForm.count = kFields;
  fieldForm.texts = fieldTexts;
  fieldForm.columns = fieldColumns;
  fieldForm.rows = fieldRows;
  fieldForm.lengths = fieldLengths;
  fieldForm.flags = fieldCodes;
  fieldForm.attribute = &fieldAttribute;
  fieldForm.check = checksetup;
  fieldForm.position = 0;

  std::memset(labelLengths, 0, sizeof labelLengths);
  labelForm = Form{};
  labelForm.count = kFields;
  labelForm.texts = labelTexts;
  labelForm.columns = labelColumns;
  labelForm.rows = labelRows;
  labelForm.lengths = labelLengths;
  labelForm.attribute = &labelAttribute;

  setupBar = ButtonBar{};
  setupBar.count = 2;
  setupBar.selected = 0;
  setupBar.hotKeyMode = kHotKeysBoth;
  setupBar.codes = barCodes;
  barColumns[0] = 0;
  setupBar.columns = barColumns;
  setupBar.rows = barRows;
  setupBar.labels = barLabels;
}

}  // namespace

int checksetup(int field, Form* form) {
  // Accepts whatever is in the field on Esc; otherwise a bad entry would keep the user from
  // leaving.
  if (lastkey == KeyEsc) return 0;
  const char* text = form->texts[field];
  char c = text[0];
  switch (form->flags[field]) {
    // The comparison is with capitals, so a small letter that reaches this point is refused.
    case 0x0210: return !oneof(c, "FDB");
    case 0x0310:
    case 0x0510: return !oneof(c, "YN");
    case 0x0410: return !oneof(c, "SB");
    case 0x0610: return !oneof(c, "24");
    case 0x0810: return !oneof(c, "YMD");
    case 0x0B10: return !oneof(c, "CWB");
    case 0x0C10: return !oneof(c, "CP");
    case 0x0700:
    // Any character except a blank will do as a separator.
    case 0x0900: return c == ' ';
    case 0x0A08: {
      std::int32_t column = strtonum(text, 2, 0);
      // "27" is accepted and "28" refused.
      return column < 0 || column > 27;
    }
    default: return 0;
  }
}

void setupscreen() {
  // Remembered so that closing the setup window can name the window to go back to.
  Window previous = windowStack.current;
  Window screen = wnopen2(43, 16, kFrameDouble, kPlaceChildCentred, 1, "");
  attrset(colourScheme[kSchemeWindowFill] & kAttrBackground);
  clrwin();
  // The copies have to be filled before formdraw shows them; this also wipes out edits abandoned
  // with Esc last time.
  fillcopies();
  setupforms();
  wnmsg("Dawnix Configuration", 1, 1, 0, MsgCentre, colourScheme[kSchemeWindowTitle]);
  formdraw(&labelForm);
  formdraw(&fieldForm);
  if (platform::colourDepth() == platform::ColourDepth::None)
    wnmsg(kNoColours, labelColumns[0], kNoColoursRow, sizeof kNoColours - 1, MsgLeft,
          colourScheme[kSchemeLabel]);
  bardraw(&setupBar, screen);
  int slot = hkregister(screen, &setupBar, wheelkey);

  fieldForm.position = 0;
  // checksetup and the loop both read lastkey, so a key left from the previous screen must not be
  // seen as Esc or F2.
  lastkey = 0;
  // formedit may return on some other key; editing then simply starts again with the same copies.
  do {
    formedit(&fieldForm);
  } while (lastkey != KeyF2 && lastkey != KeyEsc);
  hkrelease(slot);
  wnclose(screen, previous);

  if (lastkey == KeyEsc) return;
  storecopies();
  // The start-up saves config once the main screen has returned, then runs another pass. If the
  // save fails, that pass keeps the settings in memory instead of reading the old file.
  program.restartPending = true;
}

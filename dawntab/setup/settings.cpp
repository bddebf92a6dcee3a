/*
 * Reads the configuration in two stages. loadsettingsfile hands out the significant lines by their
 * number, and readsettingsline stores the columns of the first one, mostly as raw characters. Once
 * the file is closed, checksettings rejects bad values and turns the remaining characters into the
 * numbers the chart uses, so the settings are not ready before it has run.
 */
#include "dawntab/setup/settings.h"

#include <cstring>
#include <string_view>

#include "dawntab/failure.h"
#include "dawntab/showntext.h"
#include "solar/convert.h"
#include "solar/linefile.h"

ChartSettings chartSettings;

namespace {

// A minus sign in columns 1-3, which the paging cannot take; "-00" reads as
// page length 0, so the value alone does not show it.
bool pageLengthSigned = false;

bool significant(const char* line, int length) {
  if (length == 0) return false;
  unsigned char first = static_cast<unsigned char>(line[0]);
  return first != '*' && first >= 0x20 && first <= 0x7E;
}

// The line without every carriage return and line feed at its end.
std::string_view withoutlineend(const char* line, int length) {
  while (length > 0 && (line[length - 1] == '\r' || line[length - 1] == '\n')) --length;
  // The view points into the caller's buffer, so it must be used or copied before the next line is
  // read.
  return std::string_view(line, static_cast<size_t>(length));
}

// The settings line by columns; columns past its end count as blanks.
void readsettingsline(std::string_view text) {
  char line[17];
  for (size_t i = 0; i < sizeof line; ++i) line[i] = i < text.size() ? text[i] : ' ';
  auto column = [&](int n) { return line[n - 1]; };

  chartSettings.pageLength = strtonum(line, 3, 0);
  pageLengthSigned = std::memchr(line, '-', 3) != nullptr;
  displaySettings.dateMode = column(5);
  chartSettings.timeMode = column(7);
  chartSettings.twilightMode = column(9);
  // Still the digit's character code; checksettings tests it and then makes it a number.
  chartSettings.newCitySpacing = static_cast<int16_t>(column(11));
  chartSettings.sameCitySpacing = static_cast<int16_t>(column(13));
  // A blank column, or a line that ends before it, keeps the separator already set.
  if (column(15) != ' ') displaySettings.dateSeparator = column(15);
  if (column(17) != ' ') chartSettings.timeSeparator = column(17);
  // Read from text itself, since the padded copy ends at column 17. Nothing here sets the method
  // back to classic.
  if (text.size() >= 19 && text[18] == 'P') chartSettings.method = SunMethod::kPrecise;
}

bool spacingdigit(int16_t c) { return c >= '1' && c <= '9'; }

void checksettings() {
  char dateMode = displaySettings.dateMode;
  if (dateMode != 'Y' && dateMode != 'M' && dateMode != 'D') endrun("Invalid Date Type in CFG\r\n");
  if (chartSettings.timeMode != '2' && chartSettings.timeMode != '4')
    endrun("Invalid Time Format in CFG\r\n");
  if (!spacingdigit(chartSettings.newCitySpacing) || !spacingdigit(chartSettings.sameCitySpacing))
    endrun("Invalid Line Spacing in CFG\r\n");
  // Converted in place, '2' becoming 2, so the checks can run once for each reading: a second pass
  // would find 2 outside '1' to '9' and end the run.
  chartSettings.newCitySpacing -= '0';
  chartSettings.sameCitySpacing -= '0';
  // The evening event's index is the morning's plus 4 in each mode, for example 1 and 5 for 'C'.
  switch (chartSettings.twilightMode) {
    case 'A':
      chartSettings.twilightBegin = 3;
      chartSettings.twilightEnd = 7;
      break;
    case 'C':
      chartSettings.twilightBegin = 1;
      chartSettings.twilightEnd = 5;
      break;
    case 'N':
      chartSettings.twilightBegin = 2;
      chartSettings.twilightEnd = 6;
      break;
    default: endrun("Invalid Twilight Mode in CFG\r\n");
  }
  if (pageLengthSigned) endrun("Invalid Page Length in CFG\r\n");
}

}  // namespace

void loadsettings(const char* programDir) {
  loadsettingsfile(std::string(programDir) + "DAWNTAB.CFG", "DAWNTAB.CFG");
}

void loadsettingsfile(const std::string& path, const std::string& shownName) {
  LineFile file;
  if (!file.openregular(path.c_str())) endrun("Missing File: " + messagetext(shownName) + ".\r\n");

  char line[kChartTextMax];
  int number = 0;  // significant lines so far
  while (int length = file.next(line, kChartTextMax)) {
    if (!significant(line, length)) continue;
    std::string_view text = withoutlineend(line, length);
    ++number;
    if (number == 1)
      readsettingsline(text);
    else if (number == 2)
      chartSettings.formatLine = text;
    else if (number <= 2 + kHeadingCount)
      chartSettings.headings[number - 3] = text;
  }
  file.close();
  // This runs even if no significant line was found; on a first load timeMode is then still '\0',
  // so the run ends here.
  checksettings();
}

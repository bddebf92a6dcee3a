/*
 * Lays the driver table out as pages: headings, chart lines with spacing between cities, blank
 * fill, then a footer and form feed. printchart drives it, while pageState carries the line count
 * and the last city from one record to the next.
 */
#include "dawntab/page.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "dawntab/chartline.h"
#include "dawntab/chartout.h"
#include "dawntab/driver.h"
#include "dawntab/settings.h"
#include "solar/citydb.h"
#include "solar/product.h"

namespace {

struct PageState {
  uint32_t lineCount = 0;                 // headings, spacing and chart lines on this page
  char previousCity[kCityNameWidth] = {}; // 24 NULs before the first line: matches no line
};
PageState pageState;

void writeline(std::string_view text) {
  chartwrite(text);
  chartlineend();
}

void writefooter() {
  std::string notice = std::string("   DAWNTAB - (c) ") + product::kCopyrightYear + " " + product::kMaker;
  writeline(notice);
  chartformfeed();
}

}  // namespace

void pagestart(bool footer) {
  if (footer) writefooter();
  pageState.lineCount = 0;
  for (const std::string& heading : chartSettings.headings) {
    if (heading.empty()) continue;
    writeline(heading);
    pageState.lineCount += 1;
  }
}

void printchart() {
  const uint32_t pageLength = static_cast<uint32_t>(chartSettings.pageLength);
  pagestart(false);
  for (const DriverRecord& record : driverTable.records) {
    if (pageLength != 0 && pageState.lineCount >= pageLength) pagestart(true);
    // A name that starts with five blanks counts as the city before.
    bool sameCity = std::memcmp(record.text, "     ", 5) == 0 ||
                    std::memcmp(record.text, pageState.previousCity, kCityNameWidth) == 0;
    int spacing = sameCity ? chartSettings.sameCitySpacing : chartSettings.newCitySpacing;
    std::memcpy(pageState.previousCity, record.text, kCityNameWidth);

    std::string_view text = chartline(record);
    // The chart line is itself part of the spacing: 2 writes one blank line, 0 or 1 none.
    for (int i = 1; i < spacing; ++i) {
      writeline("");
      pageState.lineCount += 1;
    }
    writeline(text);
    pageState.lineCount += 1;
  }
  // Fills the last page so its footer lands where the others do. A page length of 0 means one
  // endless page: no breaks above and no fill here.
  while (pageState.lineCount < pageLength) {
    writeline("");
    pageState.lineCount += 1;
  }
  writefooter();
  chartfinish();
}

#include "dawntab/chart/page.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "dawntab/chart/chartcores.h"
#include "dawntab/chart/chartjobs.h"
#include "dawntab/chart/chartline.h"
#include "dawntab/chart/chartout.h"
#include "dawntab/failure.h"
#include "dawntab/input/driver.h"
#include "dawntab/input/givenline.h"
#include "dawntab/setup/settings.h"
#include "solar/citydb.h"
#include "solar/product.h"

namespace {

struct PageState {
  uint32_t lineCount = 0;                  // headings, spacing and chart lines on this page
  char previousCity[kCityNameWidth] = {};  // 24 NULs before the first line: matches no line
};
PageState pageState;

void writeline(std::string_view text) {
  chartwrite(text);
  chartlineend();
}

void writefooter() {
  writeline(pagefooter());
  chartformfeed();
}

}  // namespace

std::string pagefooter() {
  return std::string("   DAWNTAB - (c) ") + product::kCopyrightYear + " " + product::kMaker;
}

void pagestart(bool footer) {
  if (footer) writefooter();
  pageState.lineCount = 0;
  for (const std::string& heading : chartSettings.headings) {
    if (heading.empty()) continue;
    writeline(heading);
    pageState.lineCount += 1;
  }
}

namespace {

// The page-full test and the spacing in front of one chart line.
void linestart(const char* name, uint32_t pageLength) {
  if (pageLength != 0 && pageState.lineCount >= pageLength) pagestart(true);
  bool sameCity = std::memcmp(name, "     ", 5) == 0 ||
                  std::memcmp(name, pageState.previousCity, kCityNameWidth) == 0;
  int spacing = sameCity ? chartSettings.sameCitySpacing : chartSettings.newCitySpacing;
  std::memcpy(pageState.previousCity, name, kCityNameWidth);
  for (int i = 1; i < spacing; ++i) {
    writeline("");
    pageState.lineCount += 1;
  }
}

}  // namespace

void printchart(int jobs, bool fillLastPage) {
  const uint32_t pageLength = static_cast<uint32_t>(chartSettings.pageLength);
  pagestart(false);
  // The format is read with the first chart line: an error in it shows
  // after that line's page start.
  const std::string& formatError =
      chartformaterror(givenlinesused() ? givenlinecount() : driverlines());
  if (!formatError.empty()) {
    DriverRecord first;
    if (givenlinesused() ? givenlinecount() > 0 : nextrecords(&first, 1) == 1) {
      if (pageLength != 0 && pageState.lineCount >= pageLength) pagestart(true);
      endrun(formatError);
    }
  } else if (!givenlinesused()) {
    // A driver file: its ranges laid out on every thread.
    pageState.lineCount = printcharted(jobs, pageState.lineCount, pagefooter());
  } else {
    ChartJobs lines(jobs);
    const size_t length = chartlinelength();
    while (const ChartBatch* batch = lines.next()) {
      for (size_t i = 0; i < batch->count; ++i) {
        linestart(givenlinename(batch->lines[i]), pageLength);
        writeline(std::string_view(batch->text.data() + i * length, length));
        pageState.lineCount += 1;
      }
    }
  }
  while (fillLastPage && pageState.lineCount < pageLength) {
    writeline("");
    pageState.lineCount += 1;
  }
  writefooter();
  chartfinish();
}

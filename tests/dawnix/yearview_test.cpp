// F7 on the main screen: the year of the date shown, at a glance, in a
// window that Esc closes.
#include "dawnix/yearview.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "dawnix/config.h"
#include "platform/palette.h"
#include "session.h"
#include "solar/nextevent.h"
#include "solar/sunevents.h"
#include "textwin/screen.h"

using namespace dawnixtest;

namespace {

const TermEvent kF7 = ext(321);

// The window is centred: interior column 1 is screen column 2, row 1 is row 2.
constexpr int kLeft = 1, kTop = 1;

int gridcolumn(int dayIndex, int days) {
  return kLeft + yearview::kGridColumn + yearviewcolumn(dayIndex, days);
}
// The screen row of an hour's half cell, and whether it is the upper half.
int gridrow(int hour) { return kTop + yearview::kGridRow + (23 - hour) / 2; }
bool upperhalf(int hour) { return hour % 2 == 1; }

// The band colour shown for an hour in a cell: the foreground of the upper
// half block, or the background for the lower half.
int shown(int column, int hour) {
  std::uint8_t attr = attrat(column, gridrow(hour));
  return upperhalf(hour) ? attr & 0x0F : attr >> 4;
}

class YearView : public Session {};

TEST_F(YearView, F7ShowsTheYearAndEscClosesIt) {
  // Denver CO, 21 June 1993: day at noon, night at midnight, the date marked;
  // the classic rule's clock changes of 1993 (4 April, 31 October).
  std::string mainScreen;
  then(typed("den") + kEnter + typed("06211993") + kEnter, [&] { mainScreen = screen(); });
  then({kF7}, [] {
    EXPECT_TRUE(shows(" Denver CO 1993 ")) << screen();
    EXPECT_TRUE(shows("Esc: Close"));
    int june21 = gridcolumn(171, 365);
    EXPECT_EQ(shown(june21, 12), yearview::kBandColour[static_cast<int>(SkyBand::kDay)]);
    EXPECT_EQ(shown(june21, 0), yearview::kBandColour[static_cast<int>(SkyBand::kNight)]);
    // Sunrise 5:32, astronomical dawn 3:30 MDT: at 4 the sky is in twilight.
    EXPECT_NE(shown(june21, 4), yearview::kBandColour[static_cast<int>(SkyBand::kNight)]);
    EXPECT_NE(shown(june21, 4), yearview::kBandColour[static_cast<int>(SkyBand::kDay)]);
    // The date under its column, the clock changes and the seasons in the marks row.
    std::string marks = row(kTop + yearview::kGridRow + yearview::kGridRows + 1);
    EXPECT_EQ(marks[static_cast<size_t>(june21 - 1)], '^') << marks;
    EXPECT_EQ(marks[static_cast<size_t>(gridcolumn(93, 365) - 1)], '+') << marks;
    EXPECT_EQ(marks[static_cast<size_t>(gridcolumn(303, 365) - 1)], '-') << marks;
    EXPECT_EQ(marks[static_cast<size_t>(gridcolumn(78, 365) - 1)], '*') << marks;
    // 23 September 1993 00:22 UT is the evening of the 22nd in Denver.
    EXPECT_TRUE(shows("Equinoxes 20 Mar, 22 Sep; solstices 21 Jun, 21 Dec")) << screen();
    EXPECT_TRUE(shows("Clock changes 4 Apr +1:00, 31 Oct -1:00")) << screen();
    EXPECT_FALSE(shows("Midnight sun"));
  });
  // Other keys leave it open; Esc gives back the main screen as it was.
  then(typed("x") + kF4, [] { EXPECT_TRUE(shows(" Denver CO 1993 ")); });
  then({kEsc}, [&] { EXPECT_EQ(screen(), mainScreen); });
  then({kEsc});
  EXPECT_EQ(run(), 0);
}

// The band of a clock second from a day's events, all of which happen (as
// they do every day in Denver): the count of the altitudes the sun is above.
SkyBand bandfromevents(const SunEvents& e, int32_t second) {
  const int order[] = {kAstronomicalDawn, kNauticalDawn, kCivilDawn,    kSunrise,
                       kSunset,           kCivilDusk,    kNauticalDusk, kAstronomicalDusk};
  int passed = 0;
  while (passed < 8 && second >= e[order[passed]]) ++passed;
  return static_cast<SkyBand>(passed <= 4 ? passed : 8 - passed);
}

// The colours of whole columns of the grid, cell by cell: the lower half
// block's background is the even hour, the upper half's foreground the odd
// hour above it, each in its band's colour at the middle of that hour. The
// bands come from the day's own events here, so two halves swapped, a cell
// one hour off, or a colour of the wrong band fails. Columns in winter,
// spring before and after the change of the clock, and summer.
TEST_F(YearView, EachCellShowsItsTwoHoursInTheColoursOfTheirBands) {
  then(typed("den") + kEnter + typed("06211993") + kEnter);
  then({kF7}, [] {
    const int days = 365;
    int halvesDiffer = 0;
    for (int column : {0, 15, 19, 34, 60}) {
      // The column shows the middle day of its five.
      int first = column * days / yearview::kGridColumns;
      int last = (column + 1) * days / yearview::kGridColumns - 1;
      DateParts date = dateafter(DateParts{19, 93, 1, 1}, (first + last) / 2);
      int16_t zone = static_cast<int16_t>(isdst(date) == 1 ? -360 : -420);
      SunEvents e = sunevents(date, 2384, 6299, zone);
      int screenColumn = kLeft + yearview::kGridColumn + column;
      for (int hour = 0; hour < 24; ++hour) {
        int expected =
            yearview::kBandColour[static_cast<int>(bandfromevents(e, hour * 3600 + 1800))];
        EXPECT_EQ(shown(screenColumn, hour), expected)
            << "column " << column << " (" << int{date.month} << "/" << int{date.day} << ") hour "
            << hour;
      }
      for (int hour = 0; hour < 24; hour += 2)
        if (shown(screenColumn, hour) != shown(screenColumn, hour + 1)) ++halvesDiffer;
    }
    // The fixture: cells whose two halves differ, where a swap would show.
    EXPECT_GE(halvesDiffer, 5);
  });
  then({kEsc});
  then({kEsc});
  EXPECT_EQ(run(), 0);
}

// The equinoxes and solstices of 2026 on the dates of the place's clock, ten
// hours west and ten east of Greenwich (UT: 20 Mar 14:46, 21 Jun 08:24,
// 23 Sep 00:05, 21 Dec 20:50): an offset with the wrong sign gives each
// place the other's dates.
TEST_F(YearView, SeasonsOnTheDatesOfThePlacesClock) {
  then(typed("hon") + kEnter + typed("06212026") + kEnter + kF7, [] {
    EXPECT_TRUE(shows(" Honolulu HI 2026 ")) << screen();
    EXPECT_TRUE(shows("Equinoxes 20 Mar, 22 Sep; solstices 20 Jun, 21 Dec")) << screen();
  });
  then(Input{kEsc, kF4} + typed("syd") + kEnter + kF7, [] {
    EXPECT_TRUE(shows(" Sydney AU 2026 ")) << screen();
    EXPECT_TRUE(shows("Equinoxes 21 Mar, 23 Sep; solstices 21 Jun, 22 Dec")) << screen();
  });
  then({kEsc});
  then({kEsc});
  EXPECT_EQ(run(), 0);
}

TEST_F(YearView, TheFarNorthSaysWhatDoesNotHappen) {
  then(typed("anc") + kEnter + typed("06211993") + kEnter);
  then({kF7}, [] {
    EXPECT_TRUE(shows(" Anchorage AK 1993 ")) << screen();
    // 61 N: never fully dark from late April to mid-August, the sun sets every day.
    EXPECT_TRUE(shows("No full night ")) << screen();
    EXPECT_FALSE(shows("Midnight sun"));
    EXPECT_FALSE(shows("Polar night"));
  });
  then({kEsc});
  then({kEsc});
  EXPECT_EQ(run(), 0);
}

}  // namespace

namespace {

// How much of a cell its foreground covers: blank, the three shades, the
// full block.
double coverage(unsigned char ch) {
  switch (ch) {
    case 0xB0: return 0.25;
    case 0xB1: return 0.5;
    case 0xB2: return 0.75;
    case 0xDB: return 1.0;
    default: return 0.0;
  }
}

// The luminance a cell shows: its two colours mixed by the coverage.
double celluminance(int column, int r) {
  const std::uint8_t attr = attrat(column, r);
  const double ink = coverage(static_cast<unsigned char>(row(r)[column - 1]));
  return ink * platform::luminance(platform::pcColour(attr & 0x0F)) +
         (1 - ink) * platform::luminance(platform::pcColour((attr >> 4) & 0x07));
}

}  // namespace

// Each legend swatch shows against the window (3:1 at least), directly or
// through its frame of two half blocks that contrasts with both, in every
// colour scheme and in monochrome.
TEST_F(YearView, EveryLegendSwatchShowsAgainstTheWindow) {
  const char* const names[] = {"Night", "Astronomical twilight", "Nautical", "Civil", "Day"};
  // The built-in scheme's window is the cyan one's.
  EXPECT_EQ(builtinScheme[kSchemeWindowFill], schemeTable[0][kSchemeWindowFill]);
  struct {
    char scheme;
    const char* option;  // "M": monochrome
  } cases[] = {{'C', nullptr}, {'W', nullptr}, {'B', nullptr}, {'C', "M"}};
  for (const auto& c : cases) {
    ConfigBlock b = defaultconfig();
    std::memcpy(b.cityName, "Denver CO               ", 24);
    b.colourScheme = c.scheme;
    ASSERT_TRUE(writeconfig((dir / "DAWNIX.CFG").string(), b));
    then({kF7}, [&] {
      int r = 0;
      for (int i = 1; i <= 25; ++i)
        if (row(i).find("Astronomical twilight") != std::string::npos) r = i;
      ASSERT_NE(r, 0) << screen();
      const std::string text = row(r);
      for (const char* name : names) {
        const int at = static_cast<int>(text.find(name)) + 1;  // 1-based column
        const int swatch = at - 3;
        ASSERT_EQ(static_cast<unsigned char>(text[swatch - 2]), 0xDE) << name << "\n" << text;
        ASSERT_EQ(static_cast<unsigned char>(text[swatch]), 0xDD) << name << "\n" << text;
        const double window = platform::luminance(platform::pcColour((attrat(at, r) >> 4) & 7));
        const double fill = celluminance(swatch, r);
        const double frame = platform::luminance(platform::pcColour(attrat(swatch - 1, r) & 0x0F));
        EXPECT_EQ(attrat(swatch - 1, r), attrat(swatch + 1, r)) << name;
        const double direct = platform::contrastRatio(fill, window);
        const double framed =
            std::min(platform::contrastRatio(fill, frame), platform::contrastRatio(frame, window));
        std::printf("  %s %-22s swatch/window %5.2f  swatch/frame %5.2f  frame/window %5.2f\n",
                    c.option ? "mono" : std::string(1, c.scheme).c_str(), name, direct,
                    platform::contrastRatio(fill, frame), platform::contrastRatio(frame, window));
        EXPECT_TRUE(direct >= 3.0 || framed >= 3.0)
            << c.scheme << (c.option ? " mono " : " ") << name << ": " << direct << " " << framed;
      }
    });
    then({kEsc});
    then({kEsc});
    std::vector<const char*> args;
    if (c.option) args.push_back(c.option);
    EXPECT_EQ(run(args), 0);
  }
}

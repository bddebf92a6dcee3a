// F9 on the main screen: the moon for the date and place shown, in a window
// that Esc closes; the drawing of its phase.
#include "dawnix/moonbox.h"

#include <gtest/gtest.h>

#include "session.h"
#include "textwin/screen.h"

using namespace dawnixtest;

namespace {

const TermEvent kF9 = ext(323);

TEST(MoonDisc, LitPartFollowsThePhaseAndTheHemisphere) {
  struct Case {
    double illumination;
    bool waxing, southern;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {0.0, true, false, {" DDDD ", "DDDDDD", " DDDD "}},
      {1.0, false, false, {" LLLL ", "LLLLLL", " LLLL "}},
      {0.5, true, false, {" DDLL ", "DDDLLL", " DDLL "}},   // first quarter: right half
      {0.5, false, false, {" LLDD ", "LLLDDD", " LLDD "}},  // last quarter: left half
      {0.5, true, true, {" LLDD ", "LLLDDD", " LLDD "}},    // the south sees it mirrored
      {0.2, true, false, {" DDDL ", "DDDDDL", " DDDL "}},   // a waxing crescent
  };
  for (const Case& c : cases) {
    EXPECT_EQ(moondisc(c.illumination, c.waxing, c.southern, 6, 3), c.cells)
        << c.illumination << " " << c.waxing << " " << c.southern;
  }
}

class MoonBox : public Session {};

TEST_F(MoonBox, F9ShowsTheMoonAndEscClosesIt) {
  // Oklahoma City on 21 December 1993 (the default place, today's date in
  // the tests), CST. The ephemeris (astronomy-engine): moonrise 12:34:12,
  // transit 19:06:19, moonset 00:50:23, 57.8 % lit at noon; first quarter
  // 20 December 16:26 local, so the day is waxing gibbous; full moon
  // 28 December 17:05.
  std::string mainScreen;
  then({kEsc}, [&] { mainScreen = screen(); });
  then({kF9}, [] {
    EXPECT_TRUE(shows(" Moon ")) << screen();
    EXPECT_TRUE(shows("Moonrise...: 12:34 PM")) << screen();
    EXPECT_TRUE(shows("Transit....:  7:06 PM"));
    EXPECT_TRUE(shows("Moonset....: 12:50 AM"));
    EXPECT_TRUE(shows("Phase......: Waxing Gibbous"));
    EXPECT_TRUE(shows("Lit at noon: 57.8%"));
    EXPECT_TRUE(shows("Next full moon.....: 12/28/1993  5:05 PM"));
    EXPECT_TRUE(shows("Esc: Close"));
    // The drawing: lit cells full blocks in the scheme's heading colour,
    // dark ones a light shade.
    bool lit = false, dark = false;
    for (int r = 1; r <= 25; ++r) {
      const std::string text = row(r);
      for (std::size_t c = 0; c < text.size(); ++c) {
        auto ch = static_cast<unsigned char>(text[c]);
        if (ch == 0xDB && attrat(static_cast<int>(c) + 1, r) == colourScheme[kSchemeWindowTitle])
          lit = true;
        if (ch == 0xB0) dark = true;
      }
    }
    EXPECT_TRUE(lit && dark) << screen();
  });
  then(typed("x") + kF1 + kEnter, [] { EXPECT_TRUE(shows(" Moon ")); });
  then({kEsc}, [&] { EXPECT_EQ(screen(), mainScreen); });
  then({kEsc});
  EXPECT_EQ(run(), 0);
}

TEST_F(MoonBox, AMonochromeScreenShowsTheDrawingInShades) {
  // The same day with the M option: lit cells full blocks in bright, dark
  // cells a light shade in normal, nothing else between them.
  then({kEsc, kF9}, [] {
    ASSERT_TRUE(shows(" Moon ")) << screen();
    int lit = 0, dark = 0;
    for (int r = 1; r <= 25; ++r) {
      const std::string text = row(r);
      for (std::size_t c = 0; c < text.size(); ++c) {
        auto ch = static_cast<unsigned char>(text[c]);
        const std::uint8_t attr = attrat(static_cast<int>(c) + 1, r);
        if (ch == 0xDB && attr == 0x0F) ++lit;
        if (ch == 0xB0 && attr == 0x07) ++dark;
      }
    }
    // 57.8 % lit: a little more than half of the disc's 56 cells.
    EXPECT_GT(lit, dark) << screen();
    EXPECT_GT(dark, 10) << screen();
  });
  then({kEsc});
  EXPECT_EQ(run({"m"}), 0);
}

}  // namespace

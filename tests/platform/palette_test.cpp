// The PC palette and how its colours are sent to terminals of each depth.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/palette.h"

using platform::ColourDepth;
using platform::Rgb;

namespace {

// The colour adapter's rule, a second derivation of the sixteen: each of the
// blue, green and red bits gives 0xAA of its channel, the intensity bit 0x55
// of all three, and brown (6) has its green lowered to 0x55.
Rgb adapterRule(int pc) {
  auto channel = [&](int bit) {
    return static_cast<uint8_t>((pc & bit ? 0xAA : 0) + (pc & 8 ? 0x55 : 0));
  };
  Rgb c{channel(4), channel(2), channel(1)};
  if (pc == 6) c.g = 0x55;
  return c;
}

int channelGap(Rgb a, Rgb b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace

TEST(Palette, TheSixteenFollowTheColourAdapterRule) {
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(platform::pcColour(pc), adapterRule(pc)) << pc;
  EXPECT_EQ(platform::pcColour(6), (Rgb{0xAA, 0x55, 0x00}));  // brown, not dark yellow
}

TEST(Palette, XtermEntriesFromTheirDefinition) {
  struct Case {
    int index;
    Rgb rgb;
  } cases[] = {
      {16, {0, 0, 0}},     {21, {0, 0, 255}},   {46, {0, 255, 0}},
      {130, {175, 95, 0}}, {196, {255, 0, 0}},  {231, {255, 255, 255}},
      {232, {8, 8, 8}},    {240, {88, 88, 88}}, {255, {238, 238, 238}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::xtermColour(c.index), c.rgb) << c.index;
}

// Worked by hand: each PC level goes to its nearest cube level (0x55 -> 95,
// 0xAA -> 175), and the two greys to the grey ramp (85 -> 88, 170 -> 168),
// which lies closer than the cube's 95 and 175.
TEST(Palette, NearestEntriesOfThe256ColourSet) {
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int pc = 0; pc < 16; ++pc) {
    const Rgb want = platform::pcColour(pc);
    const int got = platform::nearestXtermColour(want);
    EXPECT_EQ(got, expected[pc]) << "PC colour " << pc;
    EXPECT_EQ(platform::terminalColour(ColourDepth::Indexed256, pc), expected[pc]);
    // A second method: plain RGB distance picks the same entries, each
    // within 10 of the PC value in every channel.
    int rgbBest = 16;
    long bestDistance = -1;
    for (int i = 16; i < 256; ++i) {
      const Rgb have = platform::xtermColour(i);
      const long d = (have.r - want.r) * (have.r - want.r) + (have.g - want.g) * (have.g - want.g) +
                     (have.b - want.b) * (have.b - want.b);
      if (bestDistance < 0 || d < bestDistance) {
        bestDistance = d;
        rgbBest = i;
      }
    }
    EXPECT_EQ(rgbBest, expected[pc]) << "PC colour " << pc;
    EXPECT_LE(channelGap(platform::xtermColour(got), want), 10) << "PC colour " << pc;
  }
}

TEST(Palette, NearestNeverPicksTheTerminalsOwnSixteen) {
  for (Rgb c : {Rgb{0, 0, 0}, Rgb{128, 0, 0}, Rgb{192, 192, 192}, Rgb{255, 255, 255}})
    EXPECT_GE(platform::nearestXtermColour(c), 16);
}

// With 8 and 16 colours the mapping is the one these terminals always had:
// the curses numbers red 1, green 2, yellow 3, blue 4, magenta 5, cyan 6,
// white 7, and 8 more for the bright ones where there are sixteen.
TEST(Palette, EightAndSixteenColoursKeepTheCursesNumbers) {
  const int eight[16] = {0, 4, 2, 6, 1, 5, 3, 7, 0, 4, 2, 6, 1, 5, 3, 7};
  const int sixteen[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(platform::terminalColour(ColourDepth::Eight, pc), eight[pc]) << pc;
    EXPECT_EQ(platform::terminalColour(ColourDepth::Sixteen, pc), sixteen[pc]) << pc;
  }
}

TEST(Palette, DirectColourSendsTheValues) {
  const int expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                            0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                            0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int pc = 0; pc < 16; ++pc)
    EXPECT_EQ(platform::terminalColour(ColourDepth::Direct, pc), expected[pc]) << pc;
}

TEST(Palette, DepthOfATerminalDescription) {
  struct Case {
    int colours, pairs;
    ColourDepth depth;
  } cases[] = {
      {-1, -1, ColourDepth::None},                // vt100
      {8, 64, ColourDepth::Eight},                // xterm, linux
      {16, 256, ColourDepth::Sixteen},            // xterm-16color
      {16, 64, ColourDepth::Eight},               // too few pairs for 16 x 8
      {88, 7744, ColourDepth::Sixteen},           // rxvt-unicode: fewer than 256
      {256, 65536, ColourDepth::Indexed256},      // xterm-256color, tmux-256color
      {0x1000000, 0x10000, ColourDepth::Direct},  // xterm-direct
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::colourDepthFor(c.colours, c.pairs), c.depth) << c.colours << " " << c.pairs;
}

TEST(Palette, ColortermAndTheWiderTerminalType) {
  EXPECT_TRUE(platform::colortermSaysDirect("truecolor"));
  EXPECT_TRUE(platform::colortermSaysDirect("24bit"));
  for (const char* other : {"", "yes", "256color", "rxvt-xpm"})
    EXPECT_FALSE(platform::colortermSaysDirect(other)) << other;
  EXPECT_FALSE(platform::colortermSaysDirect(nullptr));

  struct Case {
    const char* type;
    const char* wider;
  } cases[] = {
      {"xterm", "xterm-256color"},         {"xterm-color", "xterm-256color"},
      {"xterm-16color", "xterm-256color"}, {"tmux", "tmux-256color"},
      {"screen", "screen-256color"},       {"rxvt-unicode", "rxvt-unicode-256color"},
      {"rxvt-88color", "rxvt-256color"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::widerTerminalType(c.type), c.wider) << c.type;
}

TEST(Palette, ContrastRatiosAsTheWebGuidelinesCountThem) {
  using platform::contrastRatio;
  using platform::pcColour;
  EXPECT_DOUBLE_EQ(contrastRatio(pcColour(0), pcColour(15)), 21.0);
  EXPECT_DOUBLE_EQ(contrastRatio(pcColour(3), pcColour(3)), 1.0);
  EXPECT_DOUBLE_EQ(contrastRatio(pcColour(15), pcColour(0)),
                   contrastRatio(pcColour(0), pcColour(15)));
  // The date field's white on brown, as the terminal tests measure it.
  EXPECT_NEAR(contrastRatio(pcColour(15), pcColour(6)), 5.24, 0.01);
  EXPECT_NEAR(platform::luminance(pcColour(7)), 0.402, 0.001);
}

/*
 * Turns PC colour numbers into the colour numbers a terminal is sent. terminalColour picks the
 * form by depth: it packs the fixed RGB value, looks up the nearest cube or grey entry, or
 * reorders the basic eight. The nearest entry comes from comparing CIELAB values, with linear and
 * toLab doing the conversion. The current depth and the colour switch are file-level state behind
 * accessors; terminalColour does not read them but takes its depth as an argument.
 */
#include "platform/palette.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/memorybackend.h"

namespace platform {

namespace {

constexpr Rgb kPcColours[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

constexpr uint8_t kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

// PC colour numbers (blue = 1, red = 4) to curses ones (red = 1, blue = 4).
constexpr int kCursesColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Lab {
  double l, a, b;
};

// Undoes the sRGB transfer curve, giving 0 to 1. The weights in luminance and toLab hold only for
// linear light.
double linear(uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab toLab(Rgb c) {
  const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
  // sRGB to XYZ, scaled by the D65 white point.
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  // The cube root grows infinitely steep towards zero, so very dark values use a straight line
  // instead.
  auto f = [](double t) {
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116;
  };
  const double fx = f(x), fy = f(y), fz = f(z);
  return Lab{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

ColourDepth shownDepth = ColourDepth::Direct;
bool colourAllowed = true;

}  // namespace

Rgb pcColour(int pc) { return kPcColours[pc & 0x0F]; }

double luminance(Rgb c) {
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrastRatio(double a, double b) {
  return a > b ? (a + 0.05) / (b + 0.05) : (b + 0.05) / (a + 0.05);
}

double contrastRatio(Rgb a, Rgb b) { return contrastRatio(luminance(a), luminance(b)); }

Rgb xtermColour(int index) {
  if (index < 232) {
    const int n = index - 16;
    // Index 110 gives n = 94, which is 2, 3, 4 in base 6: levels 135, 175, 215.
    return Rgb{kCubeLevels[n / 36], kCubeLevels[n / 6 % 6], kCubeLevels[n % 6]};
  }
  const auto grey = static_cast<uint8_t>(8 + 10 * (index - 232));
  return Rgb{grey, grey, grey};
}

int nearestXtermColour(Rgb c) {
  const Lab want = toLab(c);
  int best = 16;
  double bestDistance = 1e300;
  for (int i = 16; i < 256; ++i) {
    const Lab have = toLab(xtermColour(i));
    const double dl = have.l - want.l, da = have.a - want.a, db = have.b - want.b;
    const double d = dl * dl + da * da + db * db;
    // Squared distances sort the same way as distances, so no root is taken.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

ColourDepth colourDepthFor(int colours, int pairs) {
  if (colours < 8) return ColourDepth::None;
  // Tested before the larger depths: 256 colours with only 64 pairs still give Eight.
  if (pairs <= 128) return ColourDepth::Eight;
  if (colours >= 0x1000000) return ColourDepth::Direct;
  if (colours >= 256) return ColourDepth::Indexed256;
  if (colours >= 16) return ColourDepth::Sixteen;
  return ColourDepth::Eight;
}

bool colortermSaysDirect(const char* colorterm) {
  return colorterm != nullptr &&
         (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0);
}

std::string widerTerminalType(const std::string& type) {
  static const char* const kColourSuffixes[] = {"-color", "-8color", "-16color", "-88color"};
  std::string base = type;
  for (const char* suffix : kColourSuffixes) {
    const size_t n = std::strlen(suffix);
    // Each suffix has its only hyphen at the front, so no name matches two of them and their order
    // does not matter. The size test keeps at least one character of the name.
    if (base.size() > n && base.compare(base.size() - n, n, suffix) == 0) {
      base.resize(base.size() - n);
      break;
    }
  }
  return base + "-256color";
}

int terminalColour(ColourDepth depth, int pc) {
  pc &= 0x0F;
  switch (depth) {
    case ColourDepth::Direct: {
      const Rgb c = pcColour(pc);
      // Brown, PC colour 6, becomes 0xAA5500.
      return c.r << 16 | c.g << 8 | c.b;
    }
    case ColourDepth::Indexed256: {
      // Sixteen searches of 240 entries: worked out once.
      static const auto table = [] {
        struct Table {
          int index[16];
        } t{};
        for (int i = 0; i < 16; ++i) t.index[i] = nearestXtermColour(pcColour(i));
        return t;
      }();
      return table.index[pc];
    }
    // Bright red, 12, has low bits 4, which map to 1; adding 8 gives 9.
    case ColourDepth::Sixteen: return kCursesColour[pc & 7] + (pc & 8);
    // The bright bit is dropped here, so 12 and 4 both give 1.
    default: return kCursesColour[pc & 7];
  }
}

ColourDepth colourDepth() { return shownDepth; }
void setColourDepth(ColourDepth depth) { shownDepth = depth; }

bool colourWanted() { return colourAllowed; }
void setColourWanted(bool wanted) { colourAllowed = wanted; }

bool noColourRequested() {
  const char* value = std::getenv("NO_COLOR");
  // Comparing addresses is enough, since memoryBackend returns the same object on each call.
  return value != nullptr && *value != '\0' && &backend() != &memoryBackend();
}

}  // namespace platform

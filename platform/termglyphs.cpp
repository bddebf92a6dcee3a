#include "platform/termglyphs.h"

#include <climits>
#include <cstdlib>

#include "platform/cp437.h"

namespace platform {

namespace {

// The box characters B3h..DAh by the lines they join, as the line-drawing
// set has them (it knows one weight): x vertical, q horizontal, l k m j the
// corners (upper left, upper right, lower left, lower right), t u the tees
// opening right and left, w v the tees opening down and up, n the cross.
constexpr char kBoxes[] = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";
static_assert(sizeof kBoxes - 1 == 0xDA - 0xB3 + 1, "one letter per box character");

// The line-drawing letter of the characters that make up the screen's
// furniture (frames, shades, blocks, scroll-bar arrows), 0 for the rest.
char furniture(uint8_t ch) {
  if (ch >= 0xB3 && ch <= 0xDA) return kBoxes[ch - 0xB3];
  switch (ch) {
    case 0xB0:
    case 0xB1:
    case 0xB2: return 'a';  // shades: the checker board
    case 0xDB:
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF:
    case 0xFE: return '0';  // full and half blocks, the square: the solid block
    case 0x18:
    case 0x1E: return '-';  // up arrows
    case 0x19:
    case 0x1F: return '.';  // down arrows
    case 0x1A:
    case 0x10: return '+';  // right arrows
    case 0x1B:
    case 0x11: return ',';  // left arrows
    default: return 0;
  }
}

// Other characters the line-drawing set has, for a locale that lacks them.
char symbol(uint8_t ch) {
  switch (ch) {
    case 0x04: return '`';  // diamond
    case 0x07:
    case 0xF9:
    case 0xFA: return '~';  // bullets
    case 0xF8: return 'f';  // degree
    case 0xF1: return 'g';  // plus or minus
    case 0xF3: return 'y';  // less or equal
    case 0xF2: return 'z';  // greater or equal
    case 0xE3: return '{';  // pi
    case 0x9C: return '}';  // pound sterling
    default: return 0;
  }
}

bool localeHas(char32_t cp) {
  char bytes[MB_LEN_MAX];
  return std::wctomb(bytes, static_cast<wchar_t>(cp)) > 0;
}

}  // namespace

Glyph glyphFor(uint8_t ch, bool utf8Locale) {
  const char32_t cp = cp437ToUnicode(ch);
  if (utf8Locale || cp < 0x80) return {Glyph::Text, static_cast<wchar_t>(cp)};
  if (char c = furniture(ch)) return {Glyph::LineDrawing, static_cast<wchar_t>(c)};
  if (localeHas(cp)) return {Glyph::Text, static_cast<wchar_t>(cp)};
  if (char c = symbol(ch)) return {Glyph::LineDrawing, static_cast<wchar_t>(c)};
  if (cp == 0x00A0) return {Glyph::Text, L' '};  // no-break space
  return {Glyph::Text, L'?'};
}

Glyph glyphFor(uint8_t ch, bool utf8Locale, std::string_view set) {
  const Glyph glyph = glyphFor(ch, utf8Locale);
  if (glyph.kind != Glyph::LineDrawing) return glyph;
  const auto has = [&](wchar_t letter) { return set.find(static_cast<char>(letter)) != set.npos; };
  if (glyph.ch != L'0' && glyph.ch != L'a') return glyph;  // lines and arrows: curses' stand-ins
  if (has(glyph.ch)) return glyph;
  if (glyph.ch == L'0') {
    const bool half = ch >= 0xDC && ch <= 0xDF;
    if (half && has(L'a')) return {Glyph::LineDrawing, L'a'};
    return {Glyph::InkBlank, L' '};
  }
  return ch == 0xB2 ? Glyph{Glyph::InkBlank, L' '} : Glyph{Glyph::Text, L' '};
}

std::string lineDrawingLetters(const char* acsc) {
  std::string letters;
  if (acsc == nullptr) return letters;
  for (const char* p = acsc; p[0] != '\0' && p[1] != '\0'; p += 2) letters += p[0];
  return letters;
}

}  // namespace platform

#pragma once
// How a PC character is shown on a terminal in the user's locale.
//
// In a UTF-8 locale every character is its Unicode form. In any other locale
// the frames, shades, blocks and arrows are drawn with the terminal's
// line-drawing set (curses falls back to plain ASCII where the terminal has
// none, and where its set lacks the block or the checker board, see below);
// other characters are shown in the locale's encoding when it has
// them, else by their line-drawing form where there is one, else as '?'.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct Glyph {
  // InkBlank: a blank in the cell's foreground colour (the cell shown in
  // reverse), a solid block made of what every terminal has.
  enum Kind : uint8_t { Text, LineDrawing, InkBlank };
  Kind kind = Text;
  // Text: the character to write; LineDrawing: the letter of the VT100
  // line-drawing set ('q' horizontal line, 'l' upper left corner, ...).
  wchar_t ch = L' ';
};

// The glyph for character byte ch; utf8Locale tells whether the current
// LC_CTYPE encodes UTF-8 (else the locale is asked what it can encode).
Glyph glyphFor(uint8_t ch, bool utf8Locale);

// The same on a terminal whose line-drawing set holds the letters `set`.
// A block or shade it has no letter for takes the nearest it has: a half
// block the checker board (its two colours mixed), else a blank in the
// foreground colour; the full block and the square that blank; the dark
// shade the same, the light ones a plain blank. Never curses' '#' or ':'.
Glyph glyphFor(uint8_t ch, bool utf8Locale, std::string_view set);

// The letters of a terminal's line-drawing set from its terminfo acsc
// string (pairs of a VT100 letter and the terminal's own character).
std::string lineDrawingLetters(const char* acsc);

}  // namespace platform

#pragma once
// How a PC character is shown on a terminal in the user's locale.
//
// In a UTF-8 locale every character is its Unicode form. In any other locale
// the frames, shades, blocks and arrows are drawn with the terminal's
// line-drawing set (curses falls back to plain ASCII where the terminal has
// none); other characters are shown in the locale's encoding when it has
// them, else by their line-drawing form where there is one, else as '?'.

#include <cstdint>

namespace platform {

struct Glyph {
  enum Kind : uint8_t { Text, LineDrawing };
  Kind kind = Text;
  // Text: the character to write; LineDrawing: the letter of the VT100
  // line-drawing set ('q' horizontal line, 'l' upper left corner, ...).
  wchar_t ch = L' ';
};

// The glyph for character byte ch; utf8Locale tells whether the current
// LC_CTYPE encodes UTF-8 (else the locale is asked what it can encode).
Glyph glyphFor(uint8_t ch, bool utf8Locale);

}  // namespace platform

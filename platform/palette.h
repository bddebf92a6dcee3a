#pragma once
// The sixteen colours of the PC's text modes and how they reach a terminal.
//
// A terminal's own sixteen colours are whatever its palette makes of them
// (light grey as #E5E5E5 and brown as #CDCD00 in a default xterm), so where
// a terminal has more colours the PC's are sent as colours of fixed value:
// 24-bit where its description has direct colour, else the nearest entries of
// the xterm 256-colour set, whose entries 16 to 255 every such terminal shows
// alike. With 8 or 16 colours the terminal's own colours are all there is.

#include <cstdint>
#include <string>

namespace platform {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// PC colour number 0 to 15 (0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 brown, 7 light grey, 8 + n the bright ones) as the PC showed it.
Rgb pcColour(int pc);

// Relative luminance (WCAG 2: linear sRGB weighted 0.2126, 0.7152, 0.0722),
// 0 for black to 1 for white.
double luminance(Rgb c);
// The contrast ratio of two luminances, (lighter + 0.05) / (darker + 0.05):
// 1 for equal ones, 21 for black and white.
double contrastRatio(double a, double b);
double contrastRatio(Rgb a, Rgb b);

// Entry 16 to 255 of the xterm 256-colour set: the 6 x 6 x 6 cube of levels
// 0, 95, 135, 175, 215, 255 (16 to 231) and 24 greys 8, 18, ... 238.
Rgb xtermColour(int index);

// The entry of 16 to 255 that looks nearest to c: the smallest CIE76
// difference (Euclidean distance in CIELAB, D65 white), a distance that
// follows what the eye sees rather than the RGB numbers. Entries 0 to 15 are
// the terminal's own palette, unknown here, and never chosen.
int nearestXtermColour(Rgb c);

// How PC colours reach a terminal.
enum class ColourDepth : uint8_t {
  None,        // no colours: bright, reverse, underline and blink only
  Eight,       // the basic eight; bright foregrounds as bold
  Sixteen,     // the terminal's sixteen
  Indexed256,  // the nearest entries of the 256-colour set
  Direct,      // 24-bit values
};

// The depth a terminal description gives: its colour count (terminfo
// `colors`, -1 where it has none) and its colour pairs: 16 foregrounds on 8
// backgrounds need more than 128 pairs, else the eight with bold are used.
ColourDepth colourDepthFor(int colours, int pairs);

// Whether a COLORTERM value says the terminal shows 24-bit colour.
bool colortermSaysDirect(const char* colorterm);

// The 256-colour description of a terminal type's family, for a type that
// describes 8 or 16 colours while COLORTERM says there are more: "xterm" and
// "xterm-16color" give "xterm-256color", "tmux" gives "tmux-256color".
std::string widerTerminalType(const std::string& type);

// The curses colour number for PC colour pc at a depth: the basic eight in
// curses' order (red 1, blue 4), plus 8 for a bright one with Sixteen, the
// nearest 256-colour entry, or 0xRRGGBB for Direct.
int terminalColour(ColourDepth depth, int pc);

// The depth of the terminal in use, set by the terminal backend when it
// starts. The in-memory PC shows its colours exactly: Direct until then.
ColourDepth colourDepth();
void setColourDepth(ColourDepth depth);

// The user asked for no colour: NO_COLOR is set and not empty, and the
// program draws on the terminal (tests on the memory display are not swayed).
bool noColourRequested();

// Whether the terminal backend may send colours at all (on by default). Off,
// it draws the attributes as on a terminal without colours, bright, reverse,
// underline and blink, which is what NO_COLOR asks for.
bool colourWanted();
void setColourWanted(bool wanted);

}  // namespace platform

#pragma once
// Text from the input files and the command line on its way to the console or
// the chart: a terminal must never take any of it for a control. Every C0
// control byte (below 0x20), DEL and C1 control (0x80-0x9F) is shown as '?',
// in place, so every width stays as counted. The chart's own line ends and
// form feeds are written apart from such text.
//
// A well-formed UTF-8 sequence of a character from U+00A0 up passes whole:
// its continuation bytes may lie in 0x80-0x9F, but a terminal decoding UTF-8
// reads them as part of the character. U+0080-U+009F (C2 80 to C2 9F) are
// the C1 controls themselves and become "??". Any other byte from 0xA0 up
// (a Latin-1 or code page 437 letter) passes as it always did.

#include <cstddef>
#include <string>
#include <string_view>

void showcontrols(char* text, size_t n);

// Text from a file or the command line as a message repeats it: control
// characters (escape sequences among them) become '?', so that no file can
// drive the user's terminal through a message.
std::string messagetext(std::string_view text);

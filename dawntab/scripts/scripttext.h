#pragma once
// Names on their way into the outputs for other programs (CSV, JSON,
// iCalendar, SVG), by one rule for all of them, so that each is valid UTF-8
// whatever bytes the files hold:
// - a well-formed UTF-8 sequence (RFC 3629) passes whole;
// - any other byte is a Latin-1 letter (the code page of the data files) and
//   is written as its UTF-8 sequence;
// - a control (C0, DEL, C1, whether as a byte or as a UTF-8 sequence) becomes
//   one '?', as the chart shows it.
// The writers then escape what their own format asks for.

#include <cstddef>
#include <string>
#include <string_view>

std::string scripttext(std::string_view text);

// A name field of `width` bytes (a city's 24 columns): the NULs past a short
// line's end, its line end and the trailing blanks dropped; a NUL inside the
// name is a control. A UTF-8 letter that the field's last column cuts is
// dropped whole (its leading bytes are not read as Latin-1).
std::string scriptfield(const char* field, size_t width);

#include "dawntab/scripts/scripttext.h"

#include <cstdint>

namespace {

// A UTF-8 sequence at the start of `text`: its length when well-formed, 0
// when not; `cut` is set when `text` ends inside what would be one.
size_t sequencelength(std::string_view text, bool& cut) {
  cut = false;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= text.size()) {
      cut = true;
      return 0;
    }
    unsigned char c = byte(i);
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

bool control(unsigned char c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::string scripttext(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    bool cut = false;
    size_t length = c >= 0x80 ? sequencelength(text.substr(i), cut) : 0;
    if (length > 0) {
      // C2 80 to C2 9F are the C1 controls.
      bool c1 = c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
      out += c1 ? std::string_view("?") : text.substr(i, length);
      i += length;
      continue;
    }
    if (control(c)) {
      out += '?';
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {  // Latin-1, U+00A0 to U+00FF
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
    ++i;
  }
  return out;
}

std::string scriptfield(const char* field, size_t width) {
  std::string_view name(field, width);
  while (!name.empty() && name.back() == '\0') name.remove_suffix(1);
  bool full = name.size() == width;
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
    name.remove_suffix(1);
    full = false;
  }
  if (full) {
    // The start of a letter in the last three columns that the field's end cuts.
    for (size_t back = 1; back <= 3 && back <= name.size(); ++back) {
      bool cut = false;
      sequencelength(name.substr(name.size() - back), cut);
      if (cut) {
        name.remove_suffix(back);
        break;
      }
    }
  }
  std::string text = scripttext(name);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

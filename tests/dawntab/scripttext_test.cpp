// The one rule for names in the outputs for other programs: UTF-8 passes,
// other bytes are Latin-1, controls are '?', and a letter cut by the name's
// field is dropped whole.

#include "dawntab/scripts/scripttext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
  std::string in;
  std::string out;
};

TEST(ScriptText, UTF8PassesLatin1IsConvertedControlsAreMarked) {
  const TextCase cases[] = {
      {"Denver CO", "Denver CO"},
      {"Z\xC3\xBCrich", "Z\xC3\xBCrich"},                                  // UTF-8 u-umlaut
      {"Z\xFCrich", "Z\xC3\xBCrich"},                                      // Latin-1 u-umlaut
      {"\xE2\x82\xAC \xF0\x9F\x8C\x85", "\xE2\x82\xAC \xF0\x9F\x8C\x85"},  // three and four bytes
      {"\xC3", "\xC3\x83"},  // a lone lead byte is Latin-1
      {"\xC3(", "\xC3\x83("},
      {"\xE2\x82(", "\xC3\xA2?("},            // a broken sequence: byte by byte
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},       // an overlong form is no UTF-8
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0?"},  // nor is a surrogate
      {"a\tb\x7F"
       "c",
       "a?b?c"},                        // C0 and DEL
      {std::string("a\0b", 3), "a?b"},  // a NUL
      {"\xC2\x85|\x85|\x9F", "?|?|?"},  // C1 as UTF-8 and as Latin-1
      {"\xC2\xA0", "\xC2\xA0"},         // U+00A0 is no control
  };
  for (const TextCase& c : cases) EXPECT_EQ(scripttext(c.in), c.out) << c.in;
}

TEST(ScriptText, AFieldDropsItsLineEndBlanksAndACutLetter) {
  auto field = [](std::string text) { return text + std::string(24 - text.size(), ' '); };
  const TextCase cases[] = {
      {field("Denver CO"), "Denver CO"},
      {"Cuttings Of The Letter \xC3", "Cuttings Of The Letter"},             // 2 bytes, 1 kept
      {"Cuttings Of The Lette \xE2\x82", "Cuttings Of The Lette"},           // 3 bytes, 2 kept
      {"Cuttings Of The Lett \xF0\x9F\x8C", "Cuttings Of The Lett"},         // 4 bytes, 3 kept
      {"Cuttings Of The Letter\xC3\xA9", "Cuttings Of The Letter\xC3\xA9"},  // whole at the end
      {"Latin One At The End   \xFC", "Latin One At The End   \xC3\xBC"},    // no cut letter
      {field("Short\xC3"), "Short\xC3\x83"},  // not at the field's end: Latin-1
      {std::string("Short\r\n", 7) + std::string(17, '\0'), "Short"},  // a short line's end
      {std::string("Nul\0Byte Town", 13) + std::string(11, ' '), "Nul?Byte Town"},
  };
  for (const TextCase& c : cases) {
    ASSERT_EQ(c.in.size(), 24u) << c.in;
    EXPECT_EQ(scriptfield(c.in.data(), 24), c.out) << c.in;
  }
}

}  // namespace

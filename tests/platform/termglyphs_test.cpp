#include "platform/termglyphs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using platform::Glyph;
using platform::glyphFor;

namespace {

// "L:q" for a line-drawing letter, "T:<code point>" for text.
std::string show(const Glyph& g) {
  return (g.kind == Glyph::LineDrawing ? "L:" + std::string(1, static_cast<char>(g.ch))
                                       : "T:" + std::to_string(static_cast<long>(g.ch)));
}

// The C locale for the duration of a test, as a terminal without UTF-8 has.
class TermGlyphsInCLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* now = std::setlocale(LC_CTYPE, nullptr);
    saved_ = now ? now : "C";
    std::setlocale(LC_CTYPE, "C");
  }
  void TearDown() override { std::setlocale(LC_CTYPE, saved_.c_str()); }
  std::string saved_;
};

}  // namespace

// In a UTF-8 locale every character is its Unicode form, frames included.
TEST(TermGlyphs, Utf8LocaleShowsUnicode) {
  const struct {
    uint8_t ch;
    long cp;
  } cases[] = {
      {0xC9, 0x2554}, {0xCD, 0x2550}, {0xB2, 0x2593}, {0x1E, 0x25B2}, {0x82, 0x00E9}, {'A', 'A'},
  };
  for (const auto& c : cases) EXPECT_EQ(show(glyphFor(c.ch, true)), "T:" + std::to_string(c.cp));
}

// Outside UTF-8, the screen's furniture comes from the line-drawing set. The
// letters are the VT100 set's, checked against the shape of each character:
// l k m j the corners (upper left, upper right, lower left, lower right),
// q x the lines, t u w v the tees (line going on right, left, down, up), n
// the cross, a the checker board, 0 the block, - . + , the arrows.
TEST_F(TermGlyphsInCLocale, FramesShadesAndArrowsUseTheLineDrawingSet) {
  const struct {
    uint8_t ch;
    const char* want;
    const char* what;
  } cases[] = {
      {0xDA, "L:l", "single upper left"},
      {0xC9, "L:l", "double upper left"},
      {0xBF, "L:k", "single upper right"},
      {0xBB, "L:k", "double upper right"},
      {0xC0, "L:m", "single lower left"},
      {0xC8, "L:m", "double lower left"},
      {0xD9, "L:j", "single lower right"},
      {0xBC, "L:j", "double lower right"},
      {0xC4, "L:q", "single horizontal"},
      {0xCD, "L:q", "double horizontal"},
      {0xB3, "L:x", "single vertical"},
      {0xBA, "L:x", "double vertical"},
      {0xC3, "L:t", "tee right"},
      {0xCC, "L:t", "double tee right"},
      {0xB4, "L:u", "tee left"},
      {0xB9, "L:u", "double tee left"},
      {0xC2, "L:w", "tee down"},
      {0xCB, "L:w", "double tee down"},
      {0xC1, "L:v", "tee up"},
      {0xCA, "L:v", "double tee up"},
      {0xC5, "L:n", "cross"},
      {0xCE, "L:n", "double cross"},
      {0xD5, "L:l", "double across, single down"},
      {0xB7, "L:k", "single across, double down"},
      {0xD4, "L:m", "single up, double across"},
      {0xBD, "L:j", "double up, single across"},
      {0xB0, "L:a", "light shade"},
      {0xB2, "L:a", "dark shade"},
      {0xDB, "L:0", "full block"},
      {0xDC, "L:0", "lower half block"},
      {0xFE, "L:0", "scroll-bar thumb"},
      {0x1E, "L:-", "up triangle"},
      {0x1F, "L:.", "down triangle"},
      {0x10, "L:+", "right triangle"},
      {0x11, "L:,", "left triangle"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(glyphFor(c.ch, false)), c.want) << c.what;
}

// Other characters: in the locale's encoding when it has them (ASCII in the
// C locale), else a line-drawing symbol where the set has one, else '?'.
TEST_F(TermGlyphsInCLocale, OtherCharactersInTheLocaleOrAsQuestionMarks) {
  const struct {
    uint8_t ch;
    const char* want;
    const char* what;
  } cases[] = {
      {'A', "T:65", "ASCII letter"},
      {' ', "T:32", "blank"},
      {0x00, "T:32", "NUL shows blank"},
      {0x82, "T:63", "e acute"},
      {0x01, "T:63", "smiling face"},
      {0x7F, "T:63", "house"},
      {0xFF, "T:32", "no-break space"},
      {0xF8, "L:f", "degree"},
      {0xF1, "L:g", "plus or minus"},
      {0x9C, "L:}", "pound sign"},
      {0xE3, "L:{", "pi"},
      {0x07, "L:~", "bullet"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(glyphFor(c.ch, false)), c.want) << c.what;
}

// A terminal's line-drawing set without the block or the checker board: the
// nearest it has, never curses' '#' or ':'. "B" is a blank in the
// foreground colour.
TEST_F(TermGlyphsInCLocale, BlocksAndShadesTheLineDrawingSetLacks) {
  const std::string tmux = platform::lineDrawingLetters(
      "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");
  const std::string xterm =
      platform::lineDrawingLetters("``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");
  EXPECT_EQ(xterm, "`afgijklmnopqrstuvwxyz{|}~");
  EXPECT_EQ(platform::lineDrawingLetters(nullptr), "");
  EXPECT_EQ(platform::lineDrawingLetters("a"), "");  // half a pair
  const std::string none;
  auto shown = [](const Glyph& g) {
    return g.kind == Glyph::InkBlank ? std::string("B") : show(g);
  };
  const struct {
    uint8_t ch;
    const std::string& set;
    const char* want;
    const char* what;
  } cases[] = {
      {0xDB, tmux, "L:0", "full block, the set has it"},
      {0xDC, tmux, "L:0", "lower half block, the set has the block"},
      {0xB1, tmux, "L:a", "shade"},
      {0xDB, xterm, "B", "full block without a block"},
      {0xFE, xterm, "B", "square without a block"},
      {0xDC, xterm, "L:a", "lower half block: the checker board"},
      {0xDF, xterm, "L:a", "upper half block"},
      {0xDD, xterm, "L:a", "left half block"},
      {0xDE, xterm, "L:a", "right half block"},
      {0xB2, xterm, "L:a", "dark shade, the set has the checker board"},
      {0xDF, none, "B", "half block, no set"},
      {0xB2, none, "B", "dark shade, no set"},
      {0xB0, none, "T:32", "light shade, no set"},
      {0xB1, none, "T:32", "medium shade, no set"},
      {0xC9, none, "L:l", "a frame keeps curses' own stand-in"},
      {0x1E, none, "L:-", "an arrow too"},
      {'A', none, "T:65", "a letter"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(glyphFor(c.ch, false, c.set)), c.want) << c.what;
  // In a UTF-8 locale the set does not matter.
  EXPECT_EQ(show(glyphFor(0xDB, true, none)), "T:" + std::to_string(0x2588));
}

/*
 * Checks the conversions between 32-bit integers and fixed-width text in both directions, and the
 * routines that group, blank or align a field in place. The number conversions follow the global
 * displaySettings, so the fixture resets it around each test and a test may change the decimal
 * character freely. Most tests run a table of inputs against exact texts, blanks included, because
 * the column positions are part of the result.
 */
#include "solar/convert.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

class Convert : public ::testing::Test {
 protected:
  void SetUp() override { displaySettings = DisplaySettings{}; }
  void TearDown() override { displaySettings = DisplaySettings{}; }
};

TEST_F(Convert, DefaultSettings) {
  DisplaySettings s;
  EXPECT_EQ(s.centuryBase, 1930);
  EXPECT_EQ(s.dateMode, 'M');
  EXPECT_EQ(s.dateSeparator, '/');
  EXPECT_EQ(s.decimalChar, '.');
  // Reads the global displaySettings that SetUp has just reset, not the local s.
  EXPECT_EQ(thousandsseparator(), ',');
}

struct NumberCase {
  int32_t value;
  int width, flags;
  const char* text;
};

TEST_F(Convert, NumberToText) {
  // The low digit of flags counts decimals, 0x10 blanks leading zeros and 0x20 groups thousands.
  // So 1234567 with 0x32 in width 10 gives 12,345.67 behind one blank. A number too long for its
  // width keeps its last digits: 123456 in width 4 gives 3456.
  const NumberCase cases[] = {
      {12345, 9, 0x30, "   12,345"},
      {-12345, 9, 0x30, "  -12,345"},
      {12345, 9, 0x20, "0,012,345"},
      {1234567, 10, 0x32, " 12,345.67"},
      {1234, 6, 2, "012.34"},
      {50, 6, 0x12, "   .50"},
      {0, 5, 0x10, "    0"},
      {123456, 4, 0, "3456"},
      {7, 2, 0, "07"},
      {-7, 3, 0, "-07"},
      {5, 3, 0, "005"},
      {-5, 3, 0x10, " -5"},
      {14, 2, 0x10, "14"},
      {5, 2, 0x10, " 5"},
      {-1234567, 12, 0x32, "  -12,345.67"},
      {999, 7, 0x30, "    999"},
      {1000, 7, 0x30, "  1,000"},
      {0, 1, 0x10, "0"},
      {INT32_MIN, 11, 0, "-2147483648"},
      {INT32_MAX, 19, 0x30, "      2,147,483,647"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_STREQ(numtostr(c.value, c.width, c.flags), c.text)
        << c.value << " width " << c.width << " flags " << std::hex << c.flags;
  }
}

TEST_F(Convert, NumberToTextWithDecimalComma) {
  displaySettings.decimalChar = ',';
  EXPECT_EQ(thousandsseparator(), '.');
  const NumberCase cases[] = {
      {1234567, 10, 0x32, " 12.345,67"},
      {12345, 9, 0x30, "   12.345"},
      {50, 6, 0x12, "   ,50"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_STREQ(numtostr(c.value, c.width, c.flags), c.text) << c.value;
  }
}

TEST_F(Convert, NumberToTextWidthIsBounded) {
  EXPECT_STREQ(numtostr(42, 0, 0), "");
  EXPECT_STREQ(numtostr(42, -3, 0), "");
  // A width of 40 is cut to kNumTextMax.
  EXPECT_EQ(std::string(numtostr(42, 40, 0)).size(), static_cast<size_t>(kNumTextMax));
  EXPECT_STREQ(numtostr(42, 2, 0x13), "42");  // more decimals than room: digits only
}

TEST_F(Convert, NumberIntoField) {
  char field[] = "[xxxxxx]";
  numtofield(field + 1, -1250, 6, 0x12);
  EXPECT_STREQ(field, "[-12.50]");
  // Builds on the field left by the call above: three characters are replaced and its .50 remains.
  numtofield(field + 1, 7, 3, 0);
  EXPECT_STREQ(field, "[007.50]");  // no terminator written
}

// Width 0 reads the whole text. Decimals scale the value only when a decimal character is present:
// with two, "12." gives 1200 but "12" stays 12. Surplus decimals are dropped, not rounded.
TEST_F(Convert, TextToNumber) {
  struct {
    const char* text;
    int width, decimals;
    int32_t value;
  } cases[] = {
      {" -6", 3, 0, -6},  {"12.345", 0, 2, 1234}, {"12.5", 0, 2, 1250}, {"12.", 0, 2, 1200},
      {"12", 0, 2, 12},   {"1,234", 0, 0, 1234},  {"12-", 0, 0, -12},   {"", 0, 0, 0},
      {"  7  ", 0, 0, 7}, {"+5", 0, 0, 5},        {"12345", 3, 0, 123}, {"1.2.3", 0, 3, 1230},
      {"N 35", 0, 0, 35}, {".5", 0, 1, 5},        {"3.99", 0, 0, 3},
  };
  for (auto c : cases) {
    EXPECT_EQ(strtonum(c.text, c.width, c.decimals), c.value)
        << '"' << c.text << "\" " << c.decimals;
  }
  displaySettings.decimalChar = ',';
  EXPECT_EQ(strtonum("12,5", 0, 2), 1250);
  // The point is now the thousands separator, so it is skipped.
  EXPECT_EQ(strtonum("1.234", 0, 0), 1234);
}

TEST_F(Convert, TextToNumberWrapsInThirtyTwoBits) {
  EXPECT_EQ(strtonum("2147483647", 0, 0), INT32_MAX);
  EXPECT_EQ(strtonum("-2147483648", 0, 0), INT32_MIN);
  // 4294967296 is 2^32, which leaves zero in the low 32 bits.
  EXPECT_EQ(strtonum("4294967296", 0, 0), 0);
}

TEST_F(Convert, ThousandsAndZeroBlanking) {
  char a[] = "0001234";
  // The length stays at seven: the separator takes the place of a leading zero.
  EXPECT_STREQ(strcommas(a, 0), "001,234");
  char b[] = "-001234";
  EXPECT_STREQ(strcommas(b, 0), "-01,234");  // the sign stays in place
  char c[] = "-0012";
  EXPECT_STREQ(strzeroblank(c, 0), "  -12");
  char d[] = "0,012";
  EXPECT_STREQ(strzeroblank(d, 0), "   12");
  char e[] = "000.5";
  EXPECT_STREQ(strzeroblank(e, 0), "   .5");
  char f[] = "0000";
  // Width 3 blanks its three zeros entirely and leaves the fourth character alone.
  EXPECT_STREQ(strzeroblank(f, 3), "   0");
}

TEST_F(Convert, Alignment) {
  struct {
    const char* text;
    char op;
    const char* result;
  } cases[] = {
      {"abc       ", 'c', "    abc   "}, {"  abc     ", 'c', "    abc   "}, {"ab  ", 'c', " ab "},
      {"ab   ", 'r', "   ab"},           {"   ab", 'l', "ab   "},           {"     ", 'r', "     "},
      {"     ", 'l', "     "},           {"     ", 'c', "     "},           {"abcde", 'c', "abcde"},
      {"a b  ", 'r', "  a b"},           {" a b ", 'l', "a b  "},           {"", 'c', ""},
  };
  for (auto c : cases) {
    // The functions write in place, so each case works on a copy of its literal. When centering
    // leaves an odd number of blanks, the extra one goes left: seven split as four and three.
    std::string s = c.text;
    switch (c.op) {
      case 'l': strleft(s.data(), 0); break;
      case 'r': strright(s.data(), 0); break;
      default: strcenter(s.data(), 0); break;
    }
    EXPECT_EQ(s, c.result) << c.op << " \"" << c.text << '"';
  }
  // An explicit width limits the work to the field.
  char field[] = "ab  |";
  strright(field, 4);
  EXPECT_STREQ(field, "  ab|");
}

}  // namespace

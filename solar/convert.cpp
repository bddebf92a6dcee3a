/*
 * Converts between 32-bit integers and fixed-width text, with decimal places implied by a count.
 * numtostr builds the digits in one shared buffer, then passes it through strcommas and
 * strzeroblank in that order; numtofield copies the result out. The alignment routines shift
 * characters inside the caller's field, so its width stays the same. The decimal character is read
 * from displaySettings at each use, and the thousands separator follows from it.
 */
#include "solar/convert.h"

#include <cstring>

DisplaySettings displaySettings;

namespace {

// numtostr's result, one more than its largest width for the terminator.
char numberText[kNumTextMax + 1];

int fieldwidth(const char* text, int width) {
  return width == 0 ? static_cast<int>(std::strlen(text)) : width;
}

bool isdigitchar(char c) { return c >= '0' && c <= '9'; }

}  // namespace

char thousandsseparator() { return displaySettings.decimalChar == ',' ? '.' : ','; }

int32_t strtonum(const char* text, int width, int decimals) {
  width = fieldwidth(text, width);
  // Unsigned accumulation: overflow wraps as 32-bit arithmetic does, without
  // undefined behaviour.
  uint32_t result = 0;
  bool negative = false;
  int places = -1;  // digits after the decimal point; -1 while none seen
  for (int i = 0; i < width; ++i) {
    char c = text[i];
    if (c == displaySettings.decimalChar && places < 0) {
      places = 0;
    } else if (isdigitchar(c)) {
      if (places >= 0) ++places;
      // Digits past the wanted places are dropped, not rounded: "1.239" with 2 decimals gives 123.
      if (places <= decimals) result = result * 10 + static_cast<uint32_t>(c - '0');
    } else if (c == '-') {
      negative = true;
    }
  }
  if (places >= 0) {
    for (int i = places; i < decimals; ++i) result *= 10;
  }
  if (negative) result = 0u - result;
  return static_cast<int32_t>(result);
}

// Each separator pushes the characters before it one place left and drops the leading one, so the
// field needs a spare leading zero per separator: "0001234567" becomes "01,234,567".
char* strcommas(char* text, int width) {
  int n = fieldwidth(text, width);
  int start = text[0] == '-' ? 1 : 0;
  char separator = thousandsseparator();
  for (int q = n - 4; q > 0 && isdigitchar(text[q]); q -= 4) {
    // A '-' at the front stays put; the digit after it is the one lost.
    std::memmove(text + start, text + start + 1, static_cast<size_t>(q - start));
    text[q] = separator;
  }
  return text;
}

char* strzeroblank(char* text, int width) {
  int n = fieldwidth(text, width);
  char separator = thousandsseparator();
  bool minus = false;
  int i = 0;
  for (; i < n; ++i) {
    char c = text[i];
    if (c != '0' && c != separator && c != ' ' && c != '-') break;
    if (c == '-') minus = true;
    text[i] = ' ';
  }
  // Position i - 1 was just blanked, so the sign overwrites no digit: "-005" becomes "  -5".
  if (i > 0 && minus) text[i - 1] = '-';
  return text;
}

char* numtostr(int32_t value, int width, int flags) {
  if (width < 0) width = 0;
  if (width > kNumTextMax) width = kNumTextMax;
  int decimals = flags & kNumDecimalsMask;
  std::memset(numberText, '0', static_cast<size_t>(width));
  numberText[width] = '\0';

  // |value| without overflow for the most negative value.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  for (int i = width - 1; i >= 0 && magnitude != 0; --i) {
    numberText[i] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }

  int point = width - 1 - decimals;  // position of the decimal character
  if (decimals > 0 && point >= 0) {
    // Makes room for the decimal character by dropping the first digit: 1234 in width 6 with 2
    // decimals goes from "001234" to "012.34".
    std::memmove(numberText, numberText + 1, static_cast<size_t>(point));
    numberText[point] = displaySettings.decimalChar;
  }
  // The sign replaces the leading character, so -123 in width 3 gives "-23".
  if (value < 0 && width > 0) numberText[0] = '-';
  if ((flags & kNumThousands) && width > 0) {
    int integerPart = decimals > 0 ? point : width;
    if (integerPart > 0) strcommas(numberText, integerPart);
  }
  // The last character is left out so that zero still shows one digit.
  if ((flags & kNumBlankZeros) && width > 1) strzeroblank(numberText, width - 1);
  return numberText;
}

char* numtofield(char* field, int32_t value, int width, int flags) {
  const char* text = numtostr(value, width, flags);
  // numtostr may have clamped the width, so the length comes from its text.
  std::memcpy(field, text, std::strlen(text));
  return field;
}

char* strleft(char* text, int width) {
  int n = fieldwidth(text, width);
  int blanks = 0;
  while (blanks < n && text[blanks] == ' ') ++blanks;
  if (blanks > 0 && blanks < n) {
    std::memmove(text, text + blanks, static_cast<size_t>(n - blanks));
    std::memset(text + n - blanks, ' ', static_cast<size_t>(blanks));
  }
  return text;
}

char* strright(char* text, int width) {
  int n = fieldwidth(text, width);
  int last = n - 1;
  while (last >= 0 && text[last] == ' ') --last;
  if (last >= 0 && last < n - 1) {
    int shift = n - 1 - last;
    std::memmove(text + shift, text, static_cast<size_t>(last) + 1);
    std::memset(text, ' ', static_cast<size_t>(shift));
  }
  return text;
}

char* strcenter(char* text, int width) {
  int n = fieldwidth(text, width);
  strleft(text, n);
  int trailing = 0;
  while (trailing < n - 1 && text[n - 1 - trailing] == ' ') ++trailing;
  if (trailing > 0) {
    // "ab   " has 3 trailing blanks and shifts by 2.
    int shift = trailing - trailing / 2;
    std::memmove(text + shift, text, static_cast<size_t>(n - shift));
    std::memset(text, ' ', static_cast<size_t>(shift));
  }
  return text;
}

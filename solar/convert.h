#pragma once
// Numbers to fixed-width text fields and back, alignment inside blank-padded
// fields, and the display settings shared by the whole library.
//
// A text field is a run of characters whose width the caller gives; width 0
// means "up to the terminating zero". Routines that change a field do so in
// place and return it. numtostr returns a static buffer, valid until its next
// call.

#include <cstdint>

struct DisplaySettings {
  int16_t centuryBase = 1930;  // two-digit years 30..99 are 1930..1999, 00..29 are 2000..2029
  char dateMode = 'M';         // 'M' month first, 'D' day first, 'Y' year first
  char dateSeparator = '/';
  char decimalChar = '.';
};

// The library's one settings record; the programs set dateMode and
// dateSeparator from their configuration at start-up.
extern DisplaySettings displaySettings;

// Number format flags.
constexpr int kNumDecimalsMask = 0x07;  // decimal places, 0..7
constexpr int kNumBlankZeros = 0x10;    // blank the leading zeros
constexpr int kNumThousands = 0x20;     // insert thousands separators

// Size of numtostr's buffer: widths up to 19 characters.
constexpr int kNumTextMax = 19;

// ',' normally, '.' when the decimal character is ','.
char thousandsseparator();

// Reads digits, the decimal character and '-' from the field, skipping every
// other character. `decimals` is the number of implied decimal places of the
// result: "12.5" with 2 decimals is 1250; digits beyond them are truncated.
// Without a decimal point the digits are taken unscaled ("12" gives 12).
int32_t strtonum(const char* text, int width, int decimals);

// `value` as exactly `width` characters (clamped to 0..19), zero-filled,
// formatted per the flags, terminated. Overlong numbers lose leading digits.
char* numtostr(int32_t value, int width, int flags);

// numtostr's `width` characters copied into `field`, without a terminator.
char* numtofield(char* field, int32_t value, int width, int flags);

// Thousands separators before every third digit from the right end.
char* strcommas(char* text, int width);
// Leading zeros, separators and blanks become blanks; a '-' among them moves
// to just before the first significant character.
char* strzeroblank(char* text, int width);

char* strleft(char* text, int width);
char* strright(char* text, int width);
char* strcenter(char* text, int width);  // odd spare blank goes to the left

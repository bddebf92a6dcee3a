#pragma once
// A city name as people type it, found in a city table: the exact name in any
// letter case first; else the one name that begins with the text; else the
// names it comes nearest to, for a "did you mean". Letter case is ASCII's, as
// in the table's own lookup; runs of blanks count as one blank, and blanks
// before the text and after a name are not counted.

#include <string>
#include <string_view>
#include <vector>

#include "solar/citydb.h"

enum class CityMatchKind {
  exact,      // the 24 name characters equal the text's, in any case
  prefix,     // one name, and only that one, begins with the text
  ambiguous,  // several names begin with it
  none,       // none does
};

struct CityMatch {
  CityMatchKind kind = CityMatchKind::none;
  // exact, prefix: the city (the first of that name, as the table's lookup
  // finds it).
  int city = -1;
  // ambiguous: how many different names begin with the text, and the first
  // of each of the first kMatchesShown of them in table order. none: the
  // nearest names (first of each), up to kNearestShown, nearest first.
  int count = 0;
  std::vector<int> cities;
};

constexpr int kMatchesShown = 8;
constexpr int kNearestShown = 3;

CityMatch matchcity(const CityTable& cities, std::string_view typed);

// The edit distance (insertions, deletions, substitutions) between two texts,
// compared as they are.
int editdistance(std::string_view a, std::string_view b);

// A name slot's 24 characters without the blanks after the name.
std::string trimmedname(const char* slot);

#include "solar/citymatch.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Upper-cased, without leading and trailing blanks, each run of blanks one.
// keepTrailing keeps one blank at the end: a typed "San " has ended its word.
std::string folded(std::string_view text, bool keepTrailing) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += upper(c);
  }
  if (blank && keepTrailing) out += ' ';
  return out;
}

// The distance of the typed text from a name: from the name's first word,
// its first two, ..., or the whole of it, whichever is nearest, so that a
// typed "Denvr" is near "DENVER CO".
int namedistance(const std::string& typed, const std::string& name) {
  int best = editdistance(typed, name);
  for (std::size_t at = name.find(' '); at != std::string::npos; at = name.find(' ', at + 1))
    best = std::min(best, editdistance(typed, std::string_view(name).substr(0, at)));
  return best;
}

}  // namespace

int editdistance(std::string_view a, std::string_view b) {
  std::vector<int> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      int above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string trimmedname(const char* slot) {
  std::size_t length = kCityNameWidth;
  while (length > 0 && slot[length - 1] == ' ') --length;
  return std::string(slot, length);
}

CityMatch matchcity(const CityTable& cities, std::string_view typed) {
  CityMatch match;
  // The exact name, as the table's lookup compares it: 24 characters,
  // upper-cased, blank-padded.
  char wanted[kCityNameWidth];
  std::memset(wanted, ' ', sizeof wanted);
  for (std::size_t i = 0; i < typed.size() && i < sizeof wanted; ++i) wanted[i] = upper(typed[i]);
  for (int i = 0; i < cities.count; ++i) {
    const char* name = cities.name(i);
    int k = 0;
    while (k < kCityNameWidth && upper(name[k]) == wanted[k]) ++k;
    if (k == kCityNameWidth && typed.size() <= sizeof wanted) {
      match.kind = CityMatchKind::exact;
      match.city = i;
      return match;
    }
  }

  const std::string text = folded(typed, true);
  if (text.empty()) return match;
  // The first city of each name, folded; a user's city of a bundled city's
  // name is one name.
  std::vector<std::pair<std::string, int>> names;
  std::unordered_set<std::string> seen;
  for (int i = 0; i < cities.count; ++i) {
    std::string name = folded(std::string_view(cities.name(i), kCityNameWidth), false);
    if (seen.insert(name).second) names.emplace_back(std::move(name), i);
  }

  for (const auto& [name, city] : names) {
    // "SAN " begins "SAN JOSE CA", and "DENVER CO " (a blank typed last)
    // is "DENVER CO".
    bool begins = name.compare(0, text.size(), text) == 0 ||
                  (text.back() == ' ' && name.size() + 1 == text.size() &&
                   text.compare(0, name.size(), name) == 0);
    if (!begins) continue;
    if (match.count < kMatchesShown) match.cities.push_back(city);
    ++match.count;
  }
  if (match.count == 1) {
    match.kind = CityMatchKind::prefix;
    match.city = match.cities.front();
    match.cities.clear();
    match.count = 0;
    return match;
  }
  if (match.count > 1) {
    match.kind = CityMatchKind::ambiguous;
    return match;
  }

  // Nothing begins with it: the nearest names within a third of its length
  // (one edit at least), nearest first, in table order among equals.
  const std::string bare = folded(typed, false);
  const int most = std::max<int>(1, static_cast<int>(bare.size()) / 3);
  std::vector<std::pair<int, int>> near;  // distance, city
  for (const auto& [name, city] : names) {
    int distance = namedistance(bare, name);
    if (distance <= most) near.emplace_back(distance, city);
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < near.size() && i < static_cast<std::size_t>(kNearestShown); ++i)
    match.cities.push_back(near[i].second);
  match.count = static_cast<int>(match.cities.size());
  return match;
}

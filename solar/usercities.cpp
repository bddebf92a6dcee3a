/*
 * Loads a user's city list with the shared loader and weaves it into the bundled table by name.
 * mergeusercities finds a place for each user city, orders the places, copies both tables into
 * freshly allocated arrays and moves these over the bundled table at the end, so a failed
 * allocation leaves its cities as they were. findstartcity looks up a starting city by its exact
 * bytes.
 */
#include "solar/usercities.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Compares two name slots' 24 characters upper-cased.
int comparenames(const char* a, const char* b) {
  for (int i = 0; i < kCityNameWidth; ++i) {
    // Unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
    unsigned char x = static_cast<unsigned char>(upper(a[i]));
    unsigned char y = static_cast<unsigned char>(upper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Where a user city goes: the first bundled index whose name is not below
// `name`. A sorted table is searched by halves, any other one in order.
int placefor(const CityTable& bundled, bool sorted, const char* name) {
  if (sorted) {
    int low = 0, high = bundled.count;
    // Names before low are below name, those from high on are not; when all are below, low ends at
    // count.
    while (low < high) {
      int mid = (low + high) / 2;
      if (comparenames(bundled.name(mid), name) < 0)
        low = mid + 1;
      else
        high = mid;
    }
    return low;
  }
  for (int i = 0; i < bundled.count; ++i)
    if (comparenames(bundled.name(i), name) >= 0) return i;
  return bundled.count;
}

}  // namespace

int findstartcity(const CityTable& cities, const char* startName) {
  if (startName == nullptr) return -1;
  for (int i = 0; i < cities.count; ++i)
    if (std::memcmp(cities.name(i), startName, kCityNameWidth) == 0) return i;
  return -1;
}

// Every table index of a merged table fits the programs' 16-bit signed
// city numbers.
static_assert(kOwnCitiesMax + kCityFileCap / 48 < 32767);

CityLoad loadusercities(const char* userDir, const DbFileRules& rules) {
  NoProgress quiet;
  DbFileRules own = rules;
  own.ownFile = true;
  return loadcitydb(userDir, nullptr, own, quiet);
}

bool mergeusercities(CityTable& bundled, const CityTable& user) {
  // Set even when there is nothing to merge; the move below replaces the whole table, so the value
  // is copied into merged as well.
  bundled.ownDropped = user.dropped;
  if (user.count == 0) return true;

  bool sorted = true;
  for (int i = 1; i < bundled.count && sorted; ++i)
    sorted = comparenames(bundled.name(i - 1), bundled.name(i)) <= 0;

  struct Placed {
    int at;    // bundled index the user city goes in front of
    int from;  // its index in the user's table
  };
  std::vector<Placed> placed;
  placed.reserve(user.count);
  for (int u = 0; u < user.count; ++u)
    placed.push_back({placefor(bundled, sorted, user.name(u)), u});
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.at < b.at; });

  const int slot = bundled.nameSlot;
  const int total = bundled.count + user.count;
  CityTable merged;
  merged.nameSlot = slot;
  merged.names.reset(new (std::nothrow) char[std::size_t(total) * slot + 1]);
  merged.coords.reset(new (std::nothrow) CityCoords[total + 1]);
  const bool readNames = bundled.readNames && user.readNames;
  if (readNames)
    merged.readNames.reset(new (std::nothrow) char[std::size_t(total) * kCityNameWidth + 1]);
  if (!merged.names || !merged.coords || (readNames && !merged.readNames)) return false;
  merged.capacity = static_cast<uint16_t>(total);

  auto take = [&](const CityTable& from, int index) {
    // The bundled slot width is used for both tables, so user must have the same nameSlot.
    std::memcpy(merged.name(merged.count), from.name(index), slot);
    if (readNames)
      std::memcpy(merged.readNames.get() + std::size_t(merged.count) * kCityNameWidth,
                  from.readname(index), kCityNameWidth);
    merged.coords[merged.count] = from.coords[index];
    merged.count += 1;
  };
  std::size_t next = 0;
  // b runs one past the last city so that user cities above every bundled name still go in. With
  // bundled A, C and user B, B has place 1 and the result is A, B, C.
  for (int b = 0; b <= bundled.count; ++b) {
    while (next < placed.size() && placed[next].at == b) take(user, placed[next++].from);
    if (b < bundled.count) take(bundled, b);
  }
  merged.dropped = bundled.dropped;
  merged.ownDropped = bundled.ownDropped;
  // Noted before the move overwrites bundled; positions have shifted, so an old index would no
  // longer fit.
  const bool indexed = bundled.index != nullptr;
  bundled = std::move(merged);
  if (indexed) buildcityindex(bundled);
  return true;
}

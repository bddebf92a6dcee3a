// A city name as typed, found in a table of either program's name slots.
#include "solar/citymatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A table of 24-byte name slots as read (dawnix's form).
CityTable tableof(const std::vector<std::string>& names) {
  CityTable cities;
  cities.names.reset(new char[names.size() * kCityNameWidth + 1]);
  cities.coords.reset(new CityCoords[names.size() + 1]);
  for (const std::string& name : names) {
    std::memset(cities.name(cities.count), ' ', kCityNameWidth);
    std::memcpy(cities.name(cities.count), name.data(), name.size());
    cities.count += 1;
  }
  cities.capacity = cities.count;
  return cities;
}

}  // namespace

TEST(CityMatch, ExactThenTheOneBeginningThenTheNearest) {
  // A user's Denver CO before the bundled one is one name.
  const CityTable cities = tableof({"Denver CO", "Denver CO", "Dover DE", "Kansas City",
                                    "Kansas City MO", "San Jose CA", "San Juan PR"});
  struct {
    const char* typed;
    CityMatchKind kind;
    int city;
    int count;
    std::vector<int> cities;
  } cases[] = {
      {"kansas city", CityMatchKind::exact, 3, 0, {}},  // exact before the longer name
      {"Kansas City M", CityMatchKind::prefix, 4, 0, {}},
      {"denver", CityMatchKind::prefix, 0, 0, {}},  // the first of the two
      {"DENVER CO ", CityMatchKind::exact, 0, 0, {}},
      {"denver  co  ", CityMatchKind::prefix, 0, 0, {}},
      {"kansas", CityMatchKind::ambiguous, -1, 2, {3, 4}},
      {"san j", CityMatchKind::ambiguous, -1, 2, {5, 6}},
      {"san jose ", CityMatchKind::prefix, 5, 0, {}},
      {"Dever", CityMatchKind::none, -1, 2, {0, 2}},
      {"San Juan PX", CityMatchKind::none, -1, 1, {6}},
      {"Xyzzy", CityMatchKind::none, -1, 0, {}},
      {"   ", CityMatchKind::none, -1, 0, {}},
  };
  for (const auto& c : cases) {
    CityMatch match = matchcity(cities, c.typed);
    EXPECT_EQ(match.kind, c.kind) << c.typed;
    EXPECT_EQ(match.city, c.city) << c.typed;
    EXPECT_EQ(match.count, c.count) << c.typed;
    EXPECT_EQ(match.cities, c.cities) << c.typed;
  }
}

TEST(CityMatch, EditDistance) {
  EXPECT_EQ(editdistance("", ""), 0);
  EXPECT_EQ(editdistance("DENVR", "DENVER"), 1);
  EXPECT_EQ(editdistance("KITTEN", "SITTING"), 3);
  EXPECT_EQ(editdistance("ABC", ""), 3);
  EXPECT_EQ(editdistance("", "AB"), 2);
}

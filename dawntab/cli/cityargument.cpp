/*
 * Replaces the typed name of each --city place by the spelling of the database, or ends the run at
 * the first name that fits no city or several.
 */
#include "dawntab/cli/cityargument.h"

#include <string>

#include "dawntab/cli/argumenterror.h"
#include "dawntab/failure.h"
#include "dawntab/setup/databases.h"
#include "dawntab/showntext.h"
#include "solar/citymatch.h"

namespace {

std::string shownname(int city) { return messagetext(trimmedname(chartCities.readname(city))); }

// "A, B, C" or "A, B or C".
std::string listed(const std::vector<int>& cities, const char* lastJoin) {
  std::string text;
  for (std::size_t i = 0; i < cities.size(); ++i) {
    // The last join goes only before the final name: two cities with " or " give "A or B", one
    // city gives its name alone.
    if (i > 0) text += i + 1 == cities.size() ? lastJoin : ", ";
    text += shownname(cities[i]);
  }
  return text;
}

}  // namespace

void resolvecityarguments(CommandLine& line) {
  for (GivenPlace& place : line.places) {
    if (!place.fromDatabase) continue;
    const CityMatch match = matchcity(chartCities, place.text);
    const std::string typed = "--city: '" + messagetext(place.text) + "'";
    // The two failing cases need no break, since argumenterror does not return.
    switch (match.kind) {
      case CityMatchKind::exact:
      case CityMatchKind::prefix: place.text = trimmedname(chartCities.readname(match.city)); break;
      case CityMatchKind::ambiguous:
        // The count may exceed the names listed; the message then ends its list with ", ...".
        argumenterror(typed + " matches " + std::to_string(match.count) +
                      " cities: " + listed(match.cities, ", ") +
                      (match.count > static_cast<int>(match.cities.size()) ? ", ..." : "") +
                      " (type more of the name)");
      case CityMatchKind::none:
        argumenterror(
            typed + " is not in CITIES.DAT" +
            (chartOwnPlaces.empty() ? "" : " or " + messagetext(chartOwnPlaces)) +
            (match.cities.empty() ? "" : "; did you mean " + listed(match.cities, " or ") + "?"));
    }
  }
}

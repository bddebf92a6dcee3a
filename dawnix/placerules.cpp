#include "dawnix/placerules.h"

#include <cstring>

#include "dawnix/program.h"
#include "solar/citydb.h"

namespace {

struct PlaceRulesInUse {
  PlaceZones zones;
  int rules = -1;                   // of the city in use; -1: the classic rule
  char cityCode[3];                 // the code usezone showed for the city
  char cityFlag = ' ';              // the city's own daylight-saving flag
  PlaceZones::ZoneProblem problem;  // the city's zone that the zoneinfo cannot give
};
PlaceRulesInUse inUse;
// The first such zone of the run, for the line after the screen.
std::string zoneNotice;

}  // namespace

void loadplacerules(const char* programDir) {
  inUse.zones.load(programDir);
  inUse.rules = -1;
}

void enterplacerules(int cityIndex, const char* zoneCode, char dstFlag) {
  std::memcpy(inUse.cityCode, zoneCode, 3);
  inUse.cityFlag = dstFlag;
  const int key = cityzonekey(program.cities.coords[cityIndex]);
  inUse.rules = inUse.zones.rulesfor(key);
  inUse.problem = inUse.rules < 0 ? inUse.zones.zoneproblem(key) : PlaceZones::ZoneProblem{};
  if (inUse.problem.any() && zoneNotice.empty())
    zoneNotice = "Zone rules not read from " + inUse.problem.file + " (" + inUse.problem.zone +
                 "): the classic rule was used\r\n";
}

void leaveplacerules(char* zoneCode, char& dstFlag) {
  inUse.problem = {};
  if (inUse.rules < 0) return;
  std::memcpy(zoneCode, inUse.cityCode, 3);
  dstFlag = inUse.cityFlag;
  inUse.rules = -1;
}

bool placerulesinuse() { return inUse.rules >= 0; }

Place placerulesplace(std::int16_t latitudeMinutes, std::int16_t longitudeMinutes) {
  return rulesplace(latitudeMinutes, longitudeMinutes, inUse.zones, inUse.rules, inUse.cityCode);
}

bool zoneinfomissing() { return inUse.zones.zoneinfomissing(); }

std::string unreadzoneline() {
  return inUse.problem.any() ? "No zone rules: " + inUse.problem.zone : std::string();
}

const std::string& unreadzonenotice() { return zoneNotice; }

#include "dawnix/placerules.h"

#include <cstdlib>
#include <cstring>

#include "dawnix/config.h"
#include "dawnix/program.h"
#include "dawnix/suntimes.h"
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

// The offset as the zone offset field holds it: hours in 3 characters with
// the sign on them, the separator, 2 digits of minutes (" -5:00", "  5:30",
// " -0:45").
void showoffset(int minutes) {
  int whole = std::abs(minutes);
  char* field = location.zoneOffset;
  int hours = whole / 60;
  field[0] = ' ';
  field[1] = minutes < 0 ? '-' : ' ';
  if (hours >= 10) {
    field[0] = minutes < 0 ? '-' : ' ';
    field[1] = static_cast<char>('0' + hours / 10);
  }
  field[2] = static_cast<char>('0' + hours % 10);
  field[3] = config.timeSeparator;
  field[4] = static_cast<char>('0' + whole % 60 / 10);
  field[5] = static_cast<char>('0' + whole % 10);
}

}  // namespace

void loadplacerules(const char* programDir) {
  inUse.zones.load(programDir);
  inUse.rules = -1;
}

void enterplacerules(int cityIndex) {
  std::memcpy(inUse.cityCode, config.zoneCode, 3);
  inUse.cityFlag = location.dstFlag[0];
  const int key = cityzonekey(program.cities.coords[cityIndex]);
  inUse.rules = inUse.zones.rulesfor(key);
  inUse.problem = inUse.rules < 0 ? inUse.zones.zoneproblem(key) : PlaceZones::ZoneProblem{};
  if (inUse.problem.any() && zoneNotice.empty())
    zoneNotice = "Zone rules not read from " + inUse.problem.file + " (" + inUse.problem.zone +
                 "): the classic rule was used\r\n";
}

void leaveplacerules() {
  inUse.problem = {};
  if (inUse.rules < 0) return;
  std::memcpy(config.zoneCode, inUse.cityCode, 3);
  location.dstFlag[0] = inUse.cityFlag;
  inUse.rules = -1;
}

bool placerulesinuse() { return inUse.rules >= 0; }

PlaceTime placetimeon(const DateParts& date) {
  PlaceTime t = inUse.zones.placetime(inUse.rules, date);
  std::memcpy(config.zoneCode, inUse.cityCode, 3);
  if (t.daylight) config.zoneCode[1] = 'D';
  showoffset(t.offsetMinutes);
  location.dstFlag[0] = t.daylight ? 'Y' : 'N';
  return t;
}

bool zoneinfomissing() { return inUse.zones.zoneinfomissing(); }

std::string unreadzoneline() {
  return inUse.problem.any() ? "No zone rules: " + inUse.problem.zone : std::string();
}

const std::string& unreadzonenotice() { return zoneNotice; }

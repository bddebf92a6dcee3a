#include "dawntab/zonelookup.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

// The C library's zone rules, read from the system zone database through TZ.
// dawntab computes a chart in one thread, and nothing else reads TZ.

namespace {

std::string zonedir() {
  const char* dir = std::getenv("TZDIR");
  return dir && *dir ? dir : "/usr/share/zoneinfo";
}

void usezone(const std::string& name) {
  static std::string current;
  if (current == name) return;
  setenv("TZ", (":" + name).c_str(), 1);
  tzset();
  current = name;
}

}  // namespace

bool zoneknown(const std::string& name) {
  // A name is a relative path of letters, digits and "_-+/", as the database writes them.
  if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || std::strchr("_-+/", c))) return false;
  std::ifstream file(zonedir() + "/" + name, std::ios::binary);
  char magic[4] = {};
  return file.read(magic, 4) && std::memcmp(magic, "TZif", 4) == 0;
}

ZoneAt zoneat(const std::string& name, const CivilDate& date) {
  usezone(name);
  std::tm local{};
  local.tm_year = date.year - 1900;
  local.tm_mon = date.month - 1;
  local.tm_mday = date.day;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  ZoneAt zone;
  if (std::mktime(&local) == static_cast<std::time_t>(-1)) return zone;
  zone.minutes = static_cast<int16_t>(local.tm_gmtoff / 60);
  zone.daylight = local.tm_isdst > 0;
  const char* abbreviation = local.tm_zone ? local.tm_zone : "";
  size_t length = std::strlen(abbreviation);
  if (length == 0) return zone;
  for (size_t i = 0; i < 3; ++i) zone.code[i] = i < length ? abbreviation[i] : ' ';
  return zone;
}

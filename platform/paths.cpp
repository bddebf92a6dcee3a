#include "platform/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

constexpr char kAppDir[] = "dawnix/";
// The installed bundled data's own sub-folder of share/dawnix/. The user's
// directories always end in kAppDir, so they can never be this one.
constexpr char kBundledDir[] = "bundled/";
constexpr char kMarkerFile[] = "CITIES.DAT";  // the data file every run needs

bool isRegular(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "<prefix>/bin/" -> "<prefix>/share/dawnix/bundled/".
std::string shareDir(const std::string& programDir) {
  if (programDir.empty()) return std::string("../share/") + kAppDir + kBundledDir;
  std::string dir = programDir;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  const auto slash = dir.rfind('/');
  std::string parent = slash == std::string::npos ? std::string() : dir.substr(0, slash + 1);
  return parent + "share/" + kAppDir + kBundledDir;
}

// Same size and bytes: a copy of the bundled file an older install left in
// the user's data directory, no places of the user's.
bool sameContent(const std::string& a, const std::string& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  if (!fa || !fb) return false;
  return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

std::string homeDir() {
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return home;
  // The entry belongs to the C library and a later lookup may overwrite it, so the directory is
  // returned as a copy.
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir == '/')
    return pw->pw_dir;
  return {};
}

std::string withSlash(std::string dir) {
  // An empty name stays empty; a slash added to it would name the root directory.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// The XDG rule: the variable when it holds an absolute path, else the
// default under the home directory.
std::string xdgDir(const char* variable, const char* underHome) {
  const char* value = std::getenv(variable);
  if (value && *value == '/') return withSlash(value) + kAppDir;
  std::string home = homeDir();
  if (home.empty()) return {};
  return withSlash(home) + underHome + "/" + kAppDir;
}

}  // namespace

std::string dataDir(const std::string& programDir) {
  if (isRegular(programDir + kMarkerFile)) return programDir;
  std::string share = shareDir(programDir);
  if (isRegular(share + kMarkerFile)) return share;
  // With the marker file in neither place the answer is programDir, so isInstalledCopy is false
  // and settings follow the private copy's rules.
  return programDir;
}

bool isInstalledCopy(const std::string& programDir) { return dataDir(programDir) != programDir; }

std::string userConfigDir() { return xdgDir("XDG_CONFIG_HOME", ".config"); }
std::string userDataDir() { return xdgDir("XDG_DATA_HOME", ".local/share"); }

std::string existingFile(const std::string& dir, const char* name) {
  // Without this test the bare name would be looked up in the current directory.
  if (dir.empty()) return {};
  std::string path = dir + name;
  return isRegular(path) ? path : std::string();
}

std::string userPlacesFile(const std::string& programDir) {
  std::string own = existingFile(userDataDir(), kMarkerFile);
  if (own.empty()) return own;
  struct stat mine, bundled;
  const std::string shipped = dataDir(programDir) + kMarkerFile;
  if (::stat(own.c_str(), &mine) != 0 || ::stat(shipped.c_str(), &bundled) != 0) return own;
  if (mine.st_dev == bundled.st_dev && mine.st_ino == bundled.st_ino) return {};
  if (mine.st_size == bundled.st_size && sameContent(own, shipped)) return {};
  return own;
}

SettingsPlace settingsPlace(const std::string& programDir, const char* name) {
  const std::string userDir = userConfigDir();
  const std::string userFile = userDir.empty() ? std::string() : userDir + name;
  SettingsPlace place;
  if (isInstalledCopy(programDir)) {
    // The share directory belongs to the system, never to one user.
    place.readFrom = existingFile(userDir, name);
    place.writeTo = userFile;
    return place;
  }
  place.readFrom = existingFile(userDir, name);
  if (place.readFrom.empty()) place.readFrom = existingFile(programDir, name);
  const std::string beside = programDir + name;
  place.writeTo = place.readFrom.empty() ? beside : place.readFrom;
  // When only the file beside the program exists, it is read and written and the user's file is
  // the fallback. When the user's file was read, both names are equal and fallback stays empty.
  if (place.writeTo != userFile) place.fallback = userFile;
  return place;
}

std::string chartConfigFile(const std::string& programDir) {
  std::string own = existingFile(userConfigDir(), "DAWNTAB.CFG");
  return own.empty() ? dataDir(programDir) + "DAWNTAB.CFG" : own;
}

bool makeUserDir(const std::string& dir) {
  if (dir.empty()) return false;
  // Each missing part in turn, from the top: mkdir -p with mode 0700.
  for (std::size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
    std::string part = dir.substr(0, end);
    // EEXIST also comes back when a plain file has the name, so the stat after the loop decides
    // whether dir really is a directory.
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos || end + 1 >= dir.size()) break;
  }
  struct stat st;
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string dirOfFile(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string shownPath(const std::string& path) {
  std::string home = homeDir();
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  // The slash after the home part must be there, or "/home/abc" would match a home of "/home/ab".
  // A home of "/" is never shortened.
  if (home.size() > 1 && path.size() > home.size() && path.compare(0, home.size(), home) == 0 &&
      path[home.size()] == '/')
    return "~" + path.substr(home.size());
  return path;
}

}  // namespace platform

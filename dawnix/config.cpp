#include "dawnix/config.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/exitcleanup.h"
#include "platform/linkrule.h"
#include "platform/writeall.h"

ConfigBlock config = defaultconfig();

namespace {
// mkstemp's pattern after the file's name.
constexpr char kTempSuffix[] = ".XXXXXX";
constexpr std::size_t kTempSuffixLength = sizeof kTempSuffix - 1;
}  // namespace

ConfigBlock defaultconfig() {
  ConfigBlock b;
  std::memset(&b, 0, sizeof b);
  // "Oklahoma City OK", 7 blanks and a zero byte: a name no city line has,
  // so that a first start opens the city list.
  std::memcpy(b.cityName, "Oklahoma City OK       ", 23);
  b.cityName[23] = '\0';
  std::memcpy(b.zoneCode, "CST", 3);
  b.videoMode = 'F';
  b.resetMode = 'N';
  b.cursorSize = 'S';
  b.clearScreen = 'Y';
  b.timeMode = '2';
  b.timeSeparator = ':';
  b.dateMode = 'M';
  b.dateSeparator = '/';
  b.leftColumn = 14;
  b.colourScheme = 'C';
  return b;
}

SunMethod configmethod(const ConfigBlock& block) {
  return block.reserved[kMethodByte] == 'P' ? SunMethod::kPrecise : SunMethod::kClassic;
}

void setconfigmethod(ConfigBlock& block, SunMethod method) {
  if (method == SunMethod::kPrecise) {
    block.reserved[kMethodByte] = 'P';
  } else if (block.reserved[kMethodByte] == 'P') {
    block.reserved[kMethodByte] = 0;
  }
}

int readconfig(const std::string& path, ConfigBlock& block) {
  // Only a regular file is read: a FIFO or device in its place would make the
  // start wait, or read without end. O_NONBLOCK keeps the open itself from
  // waiting for a FIFO's writer.
  // Read through the links a save would follow, and no others.
  const std::string file = platform::followlinks(path);
  if (file.empty()) return 0;
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return 0;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return 0;
  }
  unsigned char bytes[kConfigSize];
  std::size_t n = 0;
  while (n < sizeof bytes) {
    ssize_t got = ::read(fd, bytes + n, sizeof bytes - n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    n += static_cast<std::size_t>(got);
  }
  ::close(fd);
  std::memcpy(&block, bytes, n);
  return static_cast<int>(n);
}

namespace {

// Mode for the new file: that of the file it replaces, else what a plain
// create would give under the current umask.
mode_t newfilemode(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool writeall(int fd, const unsigned char* p, std::size_t n) {
  return platform::writeall(fd, p, n) == 0;
}

}  // namespace

bool writeconfig(const std::string& name, const ConfigBlock& block) {
  // A link is followed, so that the file it names is the one replaced, or
  // made when it is not there yet; not one that another user may have
  // planted in a shared directory (platform/linkrule.h).
  std::string path = platform::followlinks(name);
  if (path.empty()) return false;
  struct stat st, dir;
  if (::lstat(path.c_str(), &st) == 0) {
    // Only a regular file is replaced: a link to a device (/dev/null) or
    // any other special file is left as it is.
    if (!S_ISREG(st.st_mode)) return false;
    // A file the user may not write stays as it is, as it would with a
    // plain overwrite; so does another user's file outside the user's own
    // directories, though the directory would let it be replaced.
    if (::access(path.c_str(), W_OK) != 0) return false;
    if (::stat(platform::directoryof(path).c_str(), &dir) != 0 ||
        !platform::mayreplace(st, dir, ::geteuid()))
      return false;
  }

  std::string temp = path + kTempSuffix;
  // Signals wait while the file is made and registered, so that from its
  // first moment a signal that ends the program removes it.
  sigset_t all, before;
  sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &before);
  int fd = ::mkstemp(temp.data());
  if (fd >= 0 && !platform::setExitFile(temp.c_str())) {
    ::close(fd);
    ::unlink(temp.c_str());
    fd = -1;
  }
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  if (fd < 0) return false;
  unsigned char bytes[kConfigSize];
  std::memcpy(bytes, &block, sizeof bytes);
  bool ok =
      ::fchmod(fd, newfilemode(path)) == 0 && writeall(fd, bytes, sizeof bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  platform::clearExitFile();
  return ok;
}

namespace {

// A name writeconfig's mkstemp may have made: the file's name, a dot and six
// letters or digits. Six small letters only ("backup", "before") are more
// likely a name the user gave a copy, and are left alone.
bool tempname(const std::string& name, const std::string& file) {
  if (name.size() != file.size() + kTempSuffixLength || !name.starts_with(file + ".")) return false;
  bool mixed = false;
  for (size_t i = file.size() + 1; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    bool lowerLetter = c >= 'a' && c <= 'z';
    bool other = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!lowerLetter && !other) return false;
    mixed = mixed || other;
  }
  return mixed;
}

}  // namespace

int removestaletemps(const std::string& name, long olderThanSeconds) {
  std::string path = platform::followlinks(name);
  if (path.empty()) return 0;
  std::size_t slash = path.rfind('/');
  std::string dirPath = platform::directoryof(path);
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only in the user's own directories: what lies in a shared one is left
  // to its owners.
  struct stat dirInfo;
  if (::stat(dirPath.c_str(), &dirInfo) != 0 || !platform::owndirectory(dirInfo, ::geteuid()))
    return 0;
  DIR* dir = ::opendir(dirPath.c_str());
  if (dir == nullptr) return 0;
  const std::time_t now = std::time(nullptr);
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    std::string entryName = entry->d_name;
    if (!tempname(entryName, file)) continue;
    // Only what a save leaves: a small regular file of this user's that
    // nothing has touched for a while.
    struct stat st;
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_size > kConfigSize) continue;
    if (now - st.st_mtime < olderThanSeconds) continue;
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

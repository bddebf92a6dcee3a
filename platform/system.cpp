/*
 * Tells where the program runs from, what it is called and what day it is, and writes messages or
 * ends the program once the screen is stopped. setProgramPath has to run before programName can
 * give the real name, and before programDir when /proc/self/exe cannot be read. today gives the
 * date stored by setToday, if there is one, before it asks the clock.
 */
#include "platform/system.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/backend.h"

namespace platform {

namespace {
std::string& programPath() {
  static std::string path;
  return path;
}

SystemDate& fixedToday() {
  static SystemDate date;
  return date;
}

std::string dirOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

void setProgramPath(const char* argv0) { programPath() = argv0 ? argv0 : ""; }

std::string programDir() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  // readlink adds no terminating zero, hence the byte kept free in the buffer.
  if (n > 0) {
    buf[n] = '\0';
    std::string dir = dirOf(buf);
    if (!dir.empty()) return dir;
  }
  return dirOf(programPath());
}

std::string programName() {
  const std::string& path = programPath();
  const auto slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.empty() ? std::string("dawnix") : name;
}

SystemDate today() {
  if (fixedToday().month != 0) return fixedToday();
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm counts years from 1900 and months from 0: 126 and 0 become 2026 and 1.
  return SystemDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

void setToday(const SystemDate& date) { fixedToday() = date; }

void consoleWrite(const char* text, size_t n) {
  stopScreen();
  std::fwrite(text, 1, n, stderr);
  std::fflush(stderr);
}

void consoleWrite(const char* text) { consoleWrite(text, std::strlen(text)); }

void exitProgram(int code) {
  stopScreen();
  std::fflush(nullptr);
  std::exit(code);
}

}  // namespace platform

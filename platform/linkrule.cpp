/*
 * Resolves a chain of symbolic links one hop at a time, checking ownership before each hop is
 * taken. followlinks gathers the stats of the link and its directory; the three predicates make no
 * system calls and judge only what they are handed.
 */
#include "platform/linkrule.h"

#include <unistd.h>

#include <climits>

#include "platform/paths.h"

namespace platform {

namespace {
constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;
constexpr int kMostHops = 40;  // as the kernel's limit of links in a chain
}  // namespace

bool owndirectory(const struct stat& dir, uid_t user) {
  return dir.st_uid == user && (dir.st_mode & kOthersWrite) == 0;
}

bool linkfollowable(const struct stat& link, const struct stat& dir, uid_t user) {
  if (link.st_uid == user) return true;
  return link.st_uid == dir.st_uid && (dir.st_mode & kOthersWrite) == 0;
}

bool mayreplace(const struct stat& file, const struct stat& dir, uid_t user) {
  return file.st_uid == user || owndirectory(dir, user);
}

std::string directoryof(const std::string& path) {
  std::string dir = dirOfFile(path);
  return dir.empty() ? "./" : dir;
}

std::string followlinks(const std::string& name) {
  const uid_t user = ::geteuid();
  std::string path = name;
  for (int hops = 0; hops < kMostHops; ++hops) {
    struct stat link, dir;
    // A name that does not exist ends the chain too, so a dangling link yields its target.
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    if (::stat(directoryof(path).c_str(), &dir) != 0 || !linkfollowable(link, dir, user)) return {};
    char target[PATH_MAX];
    ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    // readlink cuts a long target silently, so a completely filled buffer counts as truncated.
    if (n <= 0 || n == static_cast<ssize_t>(sizeof target)) return {};
    std::string next(target, static_cast<std::size_t>(n));
    // A relative link counts from the directory the link is in.
    std::size_t slash = path.rfind('/');
    // With path /a/b/link, the target ../c becomes /a/b/../c.
    if (next[0] != '/' && slash != std::string::npos) next.insert(0, path, 0, slash + 1);
    path = next;
  }
  return {};
}

}  // namespace platform

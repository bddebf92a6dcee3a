#pragma once
// Which links a program follows to the user's files, and which files it may
// replace: the kernel's rule for links in shared directories (protected
// symlinks), kept in user space for every directory that others can write,
// so that a link planted there cannot turn a save into a write elsewhere.
//
// A link is followed when the user owns it, or when its directory's owner
// owns it and no one else may write that directory. An existing file is
// replaced only when it is the user's, or when it lies in one of the user's
// own directories (owned by the user, writable by no one else).

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace platform {

// `dir` is the directory's stat, `user` the effective user.
bool owndirectory(const struct stat& dir, uid_t user);
// `link` is the link's lstat, `dir` that of the directory it is in.
bool linkfollowable(const struct stat& link, const struct stat& dir, uid_t user);
// `file` is the existing file's stat, `dir` that of its directory.
bool mayreplace(const struct stat& file, const struct stat& dir, uid_t user);

// The path a chain of links from `path` ends in (path itself when it is no
// link), which need not exist; each link counts from its own directory.
// Empty when a link of the chain may not be followed (linkfollowable), for
// a loop, or for a link that cannot be read.
std::string followlinks(const std::string& path);

// The directory part of a path as dirOfFile gives it, "./" when it has
// none (for stat and opendir).
std::string directoryof(const std::string& path);

}  // namespace platform

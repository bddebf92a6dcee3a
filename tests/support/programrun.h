#pragma once
// What the tests share: where the build and the fixtures are, and a built
// program run whole, from a fresh directory that holds a copy of it and of
// the bundled data files, with how it ended (its exit code or the signal that
// killed it) and what it wrote.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace programrun {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;  // -1 when the program did not exit by itself
  int signal = 0;     // the signal that ended it, 0 when it exited
  std::string out;
  std::string err;
};

// Where the build put the programs and, beside them, the bundled data
// files; from DAWN_BUILD_DIR, which CMake sets in every test's environment.
inline std::string builddir() {
  const char* dir = std::getenv("DAWN_BUILD_DIR");
  if (dir == nullptr || *dir == '\0') {
    std::fprintf(stderr, "DAWN_BUILD_DIR is not set: run the tests through ctest\n");
    std::abort();
  }
  return dir;
}

// A bundled data file (data/ of the sources), as the build copies it.
inline std::string bundledfile(const std::string& name) { return builddir() + "/" + name; }

// A fixture of tests/data, through the build's link tests-data to it (a
// golden file written there lands in the sources).
inline std::string testdata(const std::string& relative) {
  return builddir() + "/tests-data/" + relative;
}

// The lines of a table fixture of tests/data, blank lines and '#' comments left out.
inline std::vector<std::string> fixturelines(const std::string& relative) {
  std::ifstream in(testdata(relative));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

inline std::string readall(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of a text, each with its line end (the last as the text ends).
inline std::vector<std::string> linesof(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size() - 1;
    lines.push_back(text.substr(at, end + 1 - at));
    at = end + 1;
  }
  return lines;
}

// A CITIES.DAT with columns 45-48 (the zone keys) blank, as the classic
// files have them; comment lines as they are.
inline std::string withoutkeys(const std::string& text) {
  std::string out;
  for (std::string line : linesof(text)) {
    if (line[0] != '*' && line.size() >= 50) line.replace(44, 4, "    ");
    out += line;
  }
  return out;
}

// chdir one directory at a time, for a directory deeper than one path can
// name.
inline bool chdirbyparts(const fs::path& dir) {
  for (const fs::path& part : dir)
    if (::chdir(part.c_str()) != 0) return false;
  return true;
}

// Bytes of a fixed pseudo-random sequence: the same "random" file every run.
inline std::string randombytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(gen() & 0xFF);
  return bytes;
}

// A sanitizer build notes on standard error that it cannot name a program
// that lies too deep; that note is the sanitizer's, not the program's.
inline std::string withoutsanitizernotes(std::string err) {
  const std::string note = "WARNING: reading executable name failed";
  size_t at = err.find(note);
  if (err.starts_with("==") && at != std::string::npos && at < 20)
    err.erase(0, err.find('\n', at) + 1);
  return err;
}

// No program a test runs takes this long; one that does is killed with its
// process group and the test fails, so that a hanging build leaves no
// process behind.
constexpr int kRunLimitSeconds = 120;

// Waits for `pid` to end, up to `seconds`; false when it still runs then.
// (A kernel without pidfd_open waits without a limit.)
inline bool waitwithin(pid_t pid, int& status, int seconds) {
  int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (fd >= 0) {
    pollfd ready{fd, POLLIN, 0};
    int n;
    do n = ::poll(&ready, 1, seconds * 1000);
    while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n == 0) return false;
  }
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

// Ends a process with its process group (a group of its own) and reaps it.
inline void killgroup(pid_t pid) {
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// A child the test started (fork), ended and reaped when the guard goes,
// however the test leaves its scope.
class ChildGuard {
 public:
  explicit ChildGuard(pid_t pid) : pid_(pid) {}
  ChildGuard(const ChildGuard&) = delete;
  ChildGuard& operator=(const ChildGuard&) = delete;
  ~ChildGuard() {
    if (pid_ > 0) killgroup(pid_);
  }

 private:
  pid_t pid_;
};

// Runs `program` with `args` in the working directory `cwd`. Standard input
// is /dev/null, or a pipe that carries `input` when it is given; standard
// output goes to `outPath` (a file beside the captures unless given, e.g.
// /dev/full). With withoutArgv the program is started with no command-line
// words at all, not even its own name. The program runs in a process group
// of its own, killed after kRunLimitSeconds.
inline Outcome runprogram(const std::string& program, const std::vector<std::string>& args,
                          const fs::path& cwd, const fs::path& captures,
                          const std::string& outPath = "", bool withoutArgv = false,
                          const std::string* input = nullptr) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  if (!withoutArgv)
    for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  std::string out = outPath.empty() ? (captures / "stdout.txt").string() : outPath;
  std::string err = (captures / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  int feed[2] = {-1, -1};
  if (input != nullptr && ::pipe2(feed, O_CLOEXEC) != 0) return Outcome{};
  if (input != nullptr)
    posix_spawn_file_actions_adddup2(&actions, feed[0], 0);
  else
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The working directory may lie deeper than one path can name: change
  // into it here and spawn from it.
  int home = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  Outcome outcome;
  if (chdirbyparts(cwd)) {
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    if (input != nullptr) {
      ::close(feed[0]);
      // Written in pieces, as a pipe delivers them; a reader that stops
      // early only ends the writing.
      std::signal(SIGPIPE, SIG_IGN);
      for (size_t at = 0; spawned == 0 && at < input->size();) {
        ssize_t n =
            ::write(feed[1], input->data() + at, std::min<size_t>(4096, input->size() - at));
        if (n <= 0) break;
        at += static_cast<size_t>(n);
      }
      ::close(feed[1]);
    }
    if (spawned == 0) {
      int status = 0;
      if (!waitwithin(pid, status, kRunLimitSeconds)) {
        killgroup(pid);
        ADD_FAILURE() << program << " still ran after " << kRunLimitSeconds << " s: killed";
        outcome.signal = SIGKILL;
      } else {
        if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
      }
    }
  }
  if (::fchdir(home) != 0) ADD_FAILURE() << "cannot return to the test's directory";
  ::close(home);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (outPath.empty()) outcome.out = readall(captures / "stdout.txt");
  outcome.err = withoutsanitizernotes(readall(err));
  return outcome;
}

// A fresh directory with a copy of `program` and the bundled data files.
class ProgramDir : public ::testing::Test {
 protected:
  explicit ProgramDir(std::string program) : program_(std::move(program)) {}

  void SetUp() override {
    char pattern[] = "/tmp/dawn_robust.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    for (const char* name : {program_.c_str(), "CITIES.DAT", "TIMEZONE.DAT", "DAWNTAB.CFG"})
      if (fs::exists(fs::path(builddir()) / name))
        fs::copy_file(fs::path(builddir()) / name, dir_ / name);
    // No settings or places of the user who runs the tests.
    ::setenv("XDG_CONFIG_HOME", (dir_ / "home-config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir_ / "home-data").c_str(), 1);
  }
  // rm copes with trees deeper than one path can name.
  void TearDown() override { std::system(("rm -rf '" + dir_.string() + "'").c_str()); }

  void write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }
  std::string read(const std::string& name) { return readall(dir_ / name); }
  void remove(const std::string& name) { fs::remove_all(dir_ / name); }

  // Runs the program of this directory from it.
  Outcome run(const std::vector<std::string>& args, const std::string& outPath = "") {
    return runprogram((dir_ / program_).string(), args, dir_, dir_, outPath);
  }

  std::string program_;
  fs::path dir_;
};

}  // namespace programrun

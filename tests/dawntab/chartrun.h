#pragma once
// Runs the built dawntab whole, in a fresh directory that holds a copy of the
// program and its data files, and captures what it writes.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace chartrun {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string out;  // standard output: the chart
  std::string err;  // the console: banner and messages
};

inline std::string readall(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string builddir() {
  const char* dir = std::getenv("DAWN_BUILD_DIR");
  return dir ? dir : ".";
}
inline std::string sourcedir() {
  const char* dir = std::getenv("DAWN_SOURCE_DIR");
  return dir ? dir : DAWN_TEST_SOURCE_DIR;
}

// The banner dawntab writes in front of everything on the console.
inline const std::string kBanner =
    "DAWNTAB 1.2 - (c) 2026 The Dawnix Project\r\n"
    "Sunrise, sunset and twilight charts - The Dawnix Project\r\n"
    "\r\n";

// The page footer: the notice line, its line end and a form feed.
inline const std::string kFooter = "   DAWNTAB - (c) 2026 The Dawnix Project\n\f";

class ChartDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/dawntab_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::copy_file(builddir() + "/dawntab", dir_ / "dawntab");
    usefixture("CITIES.DAT");
    usefixture("TIMEZONE.DAT");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Copies a file of tests/data/dawntab into the directory.
  void usefixture(const std::string& name) {
    fs::copy_file(sourcedir() + "/tests/data/dawntab/" + name, dir_ / name,
                  fs::copy_options::overwrite_existing);
  }
  void write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }
  void remove(const std::string& name) { fs::remove(dir_ / name); }

  // Runs the program in its directory with the given arguments; standard
  // input is /dev/null, or a pipe that carries `input` when it is given.
  RunResult run(const std::vector<std::string>& args, const std::string* input = nullptr) {
    std::vector<std::string> words = {(dir_ / "dawntab").string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    std::string outPath = (dir_ / "stdout.txt").string();
    std::string errPath = (dir_ / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int feed[2] = {-1, -1};
    if (input != nullptr && pipe2(feed, O_CLOEXEC) != 0) return RunResult{};
    if (input != nullptr)
      posix_spawn_file_actions_adddup2(&actions, feed[0], 0);
    else
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(dir_);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    std::filesystem::current_path(cwd);
    posix_spawn_file_actions_destroy(&actions);
    RunResult result;
    if (input != nullptr) {
      ::close(feed[0]);
      // Written in pieces, as a pipe delivers them; a reader that stops
      // early only ends the writing.
      std::signal(SIGPIPE, SIG_IGN);
      for (size_t at = 0; spawned == 0 && at < input->size();) {
        ssize_t n = ::write(feed[1], input->data() + at, std::min<size_t>(4096, input->size() - at));
        if (n <= 0) break;
        at += static_cast<size_t>(n);
      }
      ::close(feed[1]);
    }
    if (spawned != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readall(outPath);
    result.err = readall(errPath);
    return result;
  }

  // Runs with a configuration file and a driver file of the given contents.
  RunResult chart(const std::string& cfg, const std::string& driver) {
    write("DAWNTAB.CFG", cfg);
    write("TEST.DRV", driver);
    return run({"TEST.DRV"});
  }

  fs::path dir_;
};

// A driver line: the city in columns 1-24, the date in 27-36 and, when given,
// the zone in 38-40.
inline std::string driverline(std::string city, const std::string& date, const std::string& zone = "") {
  city.resize(26, ' ');
  std::string line = city + date;
  if (!zone.empty()) line += " " + zone;
  return line + "\r\n";
}

}  // namespace chartrun

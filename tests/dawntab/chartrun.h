#pragma once
// Runs the built dawntab whole, in a fresh directory that holds a copy of the
// program and its data files, and captures what it writes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "programrun.h"

namespace chartrun {

namespace fs = std::filesystem;

using RunResult = programrun::Outcome;
using programrun::readall;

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
    fs::copy_file(programrun::builddir() + "/dawntab", dir_ / "dawntab");
    usefixture("CITIES.DAT");
    usefixture("TIMEZONE.DAT");
    // The user's own chart set-up and places of this test alone, none at first.
    userConfig_ = dir_ / "home" / "config" / "dawnix";
    userData_ = dir_ / "home" / "data" / "dawnix";
    ::setenv("XDG_CONFIG_HOME", (dir_ / "home" / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir_ / "home" / "data").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Copies a file of tests/data/dawntab into the directory.
  void usefixture(const std::string& name) {
    fs::copy_file(programrun::testdata("dawntab/" + name), dir_ / name,
                  fs::copy_options::overwrite_existing);
  }
  void write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }
  void remove(const std::string& name) { fs::remove(dir_ / name); }

  // Runs the program in its directory with the given arguments; standard
  // input is /dev/null, or a pipe that carries `input` when it is given.
  RunResult run(const std::vector<std::string>& args, const std::string* input = nullptr) {
    return programrun::runprogram((dir_ / "dawntab").string(), args, dir_, dir_, "", false, input);
  }

  // Runs with a configuration file and a driver file of the given contents.
  RunResult chart(const std::string& cfg, const std::string& driver) {
    write("DAWNTAB.CFG", cfg);
    write("TEST.DRV", driver);
    return run({"TEST.DRV"});
  }

  fs::path dir_;
  fs::path userConfig_, userData_;  // $XDG_CONFIG_HOME/dawnix, $XDG_DATA_HOME/dawnix
};

// A driver line: the city in columns 1-24, the date in 27-36 and, when given,
// the zone in 38-40.
inline std::string driverline(std::string city, const std::string& date,
                              const std::string& zone = "") {
  city.resize(26, ' ');
  std::string line = city + date;
  if (!zone.empty()) line += " " + zone;
  return line + "\r\n";
}

}  // namespace chartrun

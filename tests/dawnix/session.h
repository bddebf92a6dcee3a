#pragma once
// Runs dawnix on the memory backend from a scripted session: stages of input,
// each followed by checks of the screen as it stands when the program waits
// for more input.

#include <gtest/gtest.h>

#include "programrun.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "dawnix/startup.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/machinereset.h"
#include "platform/memorybackend.h"
#include "platform/mouse.h"
#include "platform/termdecode.h"
#include "solar/calendar.h"
#include "textwin/reset.h"

namespace dawnixtest {

namespace fs = std::filesystem;
using platform::TermEvent;

// Keys as the keyboard BIOS gives them.
inline TermEvent key(std::uint8_t ch, std::uint8_t scan = 0) {
  TermEvent ev;
  ev.kind = TermEvent::Key;
  ev.ch = ch;
  ev.scan = scan;
  return ev;
}
inline TermEvent ext(std::uint16_t code) { return key(0, static_cast<std::uint8_t>(code - 256)); }
inline const TermEvent kEsc = key(27, 0x01);
inline const TermEvent kEnter = key(13, 0x1C);
inline const TermEvent kF1 = ext(315), kF2 = ext(316), kF4 = ext(318), kF5 = ext(319);
inline const TermEvent kUp = ext(328), kDown = ext(336), kPgDn = ext(337);
inline const TermEvent kCtrlY = key(25, 0x15);

using Input = std::vector<TermEvent>;

inline Input typed(const std::string& text) {
  Input in;
  for (char c : text) in.push_back(key(static_cast<std::uint8_t>(c)));
  return in;
}
inline Input repeat(const TermEvent& ev, int n) { return Input(n, ev); }
inline Input operator+(Input a, const Input& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
inline Input operator+(Input a, const TermEvent& b) {
  a.push_back(b);
  return a;
}
inline Input operator+(const TermEvent& a, const Input& b) { return Input{a} + b; }

// A left click (press and release) on a 1-based screen cell.
inline Input click(int column, int row) {
  TermEvent press;
  press.kind = TermEvent::Mouse;
  press.button = 0;
  press.pressed = true;
  press.col = static_cast<std::int16_t>(column - 1);
  press.row = static_cast<std::int16_t>(row - 1);
  TermEvent release = press;
  release.pressed = false;
  release.released = true;
  return {press, release};
}

// One screen row (1-based) as text: code page 437 bytes.
inline std::string row(int r) { return platform::display().textRow(r - 1); }
// The whole screen, for failure messages.
inline std::string screen() {
  std::string s;
  for (int r = 1; r <= platform::kScreenRows; ++r) s += row(r) + "\n";
  return s;
}
inline bool shows(const std::string& text) { return screen().find(text) != std::string::npos; }
// Attribute of a 1-based cell.
inline std::uint8_t attrat(int column, int r) {
  return platform::display().attrAt(r - 1, column - 1);
}

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A directory with the fixture databases, and the program's session in it.
class Session : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/dawnix_screens_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    fs::path data = programrun::testdata("dawnix");
    fs::copy_file(data / "CITIES.DAT", dir / "CITIES.DAT");
    fs::copy_file(data / "TIMEZONE.DAT", dir / "TIMEZONE.DAT");
    // The user's own settings and places of this test alone, none at first.
    userConfig = dir / "home" / "config" / "dawnix";
    userData = dir / "home" / "data" / "dawnix";
    ::setenv("XDG_CONFIG_HOME", (dir / "home" / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir / "home" / "data").c_str(), 1);
    platform::useMemoryBackend();
    platform::resetMachine();
    resetToolkit();
    platform::mouseDriver().setInstalled(true);
    settodaysource([](int& y, int& m, int& d) { y = 1993, m = 12, d = 21; });
  }
  void TearDown() override {
    settodaysource(nullptr);
    platform::resetMachine();
    resetToolkit();
    fs::remove_all(dir);
  }

  // Input for the program, then checks once it waits for more; stages run in order.
  void then(const Input& input, std::function<void()> check = nullptr) {
    stages.push_back({input, std::move(check)});
  }

  // Runs the program through all stages; after the last one Esc is pressed
  // until it ends. Returns the exit code.
  int run(std::vector<const char*> args = {}) {
    std::size_t next = 0;
    int spare = 0;
    std::function<void()> pendingCheck;
    auto feed = [&]() {
      if (pendingCheck) {
        auto check = std::move(pendingCheck);
        pendingCheck = nullptr;
        check();
      }
      if (next < stages.size()) {
        for (const TermEvent& ev : stages[next].input) platform::memoryBackend().push(ev);
        pendingCheck = stages[next].check;
        ++next;
      } else if (++spare <= 20) {
        platform::memoryBackend().push(kEsc);
      } else {
        ADD_FAILURE() << "the program does not end with Esc\n" << screen();
        std::exit(3);
      }
    };
    platform::memoryBackend().onScriptEnd(feed);
    std::string programDir = programAt.empty() ? dir.string() + "/" : programAt.string() + "/";
    int code = runpasses(programDir, static_cast<int>(args.size()), args.data());
    platform::memoryBackend().onScriptEnd(nullptr);
    EXPECT_EQ(next, stages.size()) << "the program ended before all input was used";
    EXPECT_FALSE(pendingCheck) << "the program ended before the last check";
    stages.clear();
    return code;
  }

  std::string config() const { return slurp(dir / "DAWNIX.CFG"); }

  struct Stage {
    Input input;
    std::function<void()> check;
  };
  std::vector<Stage> stages;
  fs::path dir;
  fs::path userConfig, userData;  // $XDG_CONFIG_HOME/dawnix, $XDG_DATA_HOME/dawnix
  fs::path programAt;             // the program's directory when not dir
};

}  // namespace dawnixtest

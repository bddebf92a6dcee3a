#pragma once
// A machine on the memory backend for toolkit tests: scripted keys and mouse
// reports, a clock that moves one tick whenever the toolkit finds no input
// waiting, and the screen read back as text.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/machinereset.h"
#include "platform/memorybackend.h"
#include "platform/mouse.h"
#include "screen_fixture.h"
#include "textwin/event.h"
#include "textwin/reset.h"
#include "textwin/screen.h"
#include "textwin/window.h"

// Thrown when the toolkit keeps waiting after the script has run out.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("the toolkit is still waiting for input") {}
};

// The screen fixture's fresh machine and toolkit, with the input side too.
class ToolkitTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    platform::setTickSource([this] { return now; });
    platform::memoryBackend().onScriptEnd([this] {
      ++now;
      ++idlePumps;
      if (whenIdle) whenIdle();
      if (idlePumps > idleLimit) throw ScriptEnded();
    });
  }
  void TearDown() override {
    platform::memoryBackend().onScriptEnd(nullptr);
    platform::resetMachine();
    resetToolkit();
  }

  // Installs and shows the mouse, as the programs do at start.
  void withMouse() {
    platform::mouseDriver().setInstalled(true);
    ASSERT_EQ(msdriver(0), 3);
    msdriver(1);
  }

  // A key by its event code: 1..255 a character, 256 + scan code otherwise.
  static void key(uint16_t code) {
    if (code < 256)
      platform::memoryBackend().pushKey(static_cast<uint8_t>(code), 0);
    else
      platform::memoryBackend().pushKey(0, static_cast<uint8_t>(code - 256));
  }
  static void keys(const std::string& text) {
    for (char c : text) key(static_cast<uint8_t>(c));
  }

  // Mouse reports at 1-based screen cells.
  static void mouse(int col, int row, int8_t button, bool pressed, bool released, bool motion) {
    platform::TermEvent ev;
    ev.kind = platform::TermEvent::Mouse;
    ev.col = static_cast<int16_t>(col - 1);
    ev.row = static_cast<int16_t>(row - 1);
    ev.button = button;
    ev.pressed = pressed;
    ev.released = released;
    ev.motion = motion;
    platform::memoryBackend().push(ev);
  }
  static void press(int col, int row) { mouse(col, row, 0, true, false, false); }
  static void release(int col, int row) { mouse(col, row, 0, false, true, false); }
  static void dragTo(int col, int row) { mouse(col, row, 0, false, false, true); }
  static void click(int col, int row) {
    press(col, row);
    release(col, row);
  }
  static void rightClick(int col, int row) {
    mouse(col, row, 1, true, false, false);
    mouse(col, row, 1, false, true, false);
  }

  // Screen text of a 1-based row, or n cells of it from a 1-based column.
  static std::string row(int r) { return platform::display().textRow(r - 1); }
  static std::string cells(int col, int r, int n) { return row(r).substr(col - 1, n); }
  static uint8_t attrAt(int col, int r) { return platform::display().attrAt(r - 1, col - 1); }
  static uint8_t charAt(int col, int r) { return platform::display().charAt(r - 1, col - 1); }
  // Hardware cursor, 1-based screen cell.
  static int cursorCol() { return platform::display().cursorCol() + 1; }
  static int cursorRow() { return platform::display().cursorRow() + 1; }

  uint32_t now = 1000;             // the clock, in 18.2 Hz ticks
  int idlePumps = 0;               // reads of input that found nothing
  int idleLimit = 2000;            // more than this ends the test with ScriptEnded
  std::function<void()> whenIdle;  // called on every read that found nothing
};

/*
 * Feeds hand-made terminal events to the mouse driver through report() and checks what its polling
 * calls then answer. Events carry screen cells counted from 0, while positions come back in units
 * of eight to a cell. The driver builds up its state from one report to the next, so the order of
 * the events matters. Asking for releases or wheel notches uses them up, but asking for the status
 * does not. A driver must be marked as installed before it takes reports, which readyDriver() does
 * before it resets the driver.
 */
#include "platform/mousedriver.h"

#include <gtest/gtest.h>

#include <vector>

using platform::MouseDriver;
using platform::TermEvent;

namespace {

constexpr int L = MouseDriver::Left, R = MouseDriver::Right, M = MouseDriver::Middle;

// Columns and rows are signed and are not limited here, so a test can report a place off the
// screen. Button -1 stands for none.
TermEvent mouse(int button, int col, int row, bool pressed, bool released, bool motion) {
  TermEvent ev;
  ev.kind = TermEvent::Mouse;
  ev.button = static_cast<int8_t>(button);
  ev.pressed = pressed;
  ev.released = released;
  ev.motion = motion;
  ev.col = static_cast<int16_t>(col);
  ev.row = static_cast<int16_t>(row);
  return ev;
}
TermEvent down(int b, int col, int row) { return mouse(b, col, row, true, false, false); }
TermEvent up(int b, int col, int row) { return mouse(b, col, row, false, true, false); }
// A drag differs from a plain move only in naming its button; the driver relies on this to tell
// held buttons from released ones.
TermEvent drag(int b, int col, int row) { return mouse(b, col, row, false, false, true); }
TermEvent move(int col, int row) { return mouse(-1, col, row, false, false, true); }

MouseDriver readyDriver() {
  MouseDriver m;
  m.setInstalled(true);
  m.reset();
  return m;
}

// The expected answer for one button: the number of releases and the place of the last one, all
// zero if there was none.
struct Releases {
  uint16_t count, x, y;
};

}  // namespace

TEST(MouseDriver, ResetAndPointer) {
  MouseDriver absent;
  EXPECT_FALSE(absent.installed());
  EXPECT_EQ(absent.reset(), 0);
  // Without an installed driver this press must leave no trace, so the status below still has no
  // button bit.
  absent.report(down(L, 3, 3));
  uint16_t x, y;
  EXPECT_EQ(absent.status(x, y), 0);

  MouseDriver m;
  m.setInstalled(true);
  EXPECT_EQ(m.reset(), 3);
  // A reset leaves the pointer hidden until show() is called.
  EXPECT_FALSE(m.shown());
  m.show();
  EXPECT_TRUE(m.shown());
  m.hide();
  EXPECT_FALSE(m.shown());
  // Reset leaves the pointer in the middle of the screen, buttons up.
  EXPECT_EQ(m.status(x, y), 0);
  EXPECT_EQ(x, 40 * 8);
  EXPECT_EQ(y, 12 * 8);
}

// Reports in, then the button bits and the position the driver gives.
TEST(MouseDriver, ButtonStatusWhileHeld) {
  struct Case {
    const char* name;
    std::vector<TermEvent> reports;
    uint16_t buttons, x, y;
  };
  // The button bits are left 1, right 2 and middle 4, and they add up: left and right give 3.
  // Positions are cells times 8, so column 79, row 24 gives 632, 192. A drag sets the bit of its
  // button even if the press was never reported, and a move without a button clears them all. The
  // empty event is not a mouse report, so the pointer stays at the centre.
  const Case cases[] = {
      {"left held", {down(L, 4, 2)}, 1, 32, 16},
      {"right held", {down(R, 0, 0)}, 2, 0, 0},
      {"middle held", {down(M, 79, 24)}, 4, 632, 192},
      {"left and right held", {down(L, 1, 1), down(R, 2, 2)}, 3, 16, 16},
      {"released again", {down(L, 4, 2), up(L, 5, 2)}, 0, 40, 16},
      {"one of two released", {down(L, 1, 1), down(M, 1, 1), up(L, 1, 1)}, 4, 8, 8},
      {"dragging moves the pointer", {down(L, 4, 2), drag(L, 9, 7)}, 1, 72, 56},
      {"drag without its press is held", {drag(R, 3, 3)}, 2, 24, 24},
      {"motion with no button: all up", {down(L, 4, 2), move(6, 6)}, 0, 48, 48},
      {"off the screen: at its edge", {move(200, -3)}, 0, 632, 0},
      {"keys are no mouse reports", {TermEvent{}}, 0, 320, 96},
  };
  for (const Case& c : cases) {
    MouseDriver m = readyDriver();
    for (const TermEvent& ev : c.reports) m.report(ev);
    // The start value 1 is no multiple of 8, so an output that the call fails to write cannot pass
    // for a position.
    uint16_t x = 1, y = 1;
    EXPECT_EQ(m.status(x, y), c.buttons) << c.name;
    EXPECT_EQ(x, c.x) << c.name;
    EXPECT_EQ(y, c.y) << c.name;
  }
}

TEST(MouseDriver, ReleaseCountsPerButton) {
  struct Case {
    const char* name;
    std::vector<TermEvent> reports;
    Releases left, right, middle;
  };
  // A release counts where the button goes up, not where it went down: the middle button pressed
  // at cell 5 and released at cell 6 gives 48. Each button keeps its own count and place.
  const Case cases[] = {
      {"none", {}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {"one click", {down(L, 4, 2), up(L, 4, 2)}, {1, 32, 16}, {0, 0, 0}, {0, 0, 0}},
      {"two clicks: the last place",
       {down(L, 1, 1), up(L, 1, 1), down(L, 3, 4), up(L, 3, 4)},
       {2, 24, 32},
       {0, 0, 0},
       {0, 0, 0}},
      {"left and right",
       {down(L, 1, 1), down(R, 2, 2), up(L, 3, 3), up(R, 4, 4)},
       {1, 24, 24},
       {1, 32, 32},
       {0, 0, 0}},
      {"middle", {down(M, 5, 5), up(M, 6, 6)}, {0, 0, 0}, {0, 0, 0}, {1, 48, 48}},
      {"a press alone is no release", {down(R, 5, 5)}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    MouseDriver m = readyDriver();
    for (const TermEvent& ev : c.reports) m.report(ev);
    const std::pair<MouseDriver::Button, Releases> expect[] = {{MouseDriver::Left, c.left},
                                                               {MouseDriver::Right, c.right},
                                                               {MouseDriver::Middle, c.middle}};
    for (const auto& [button, want] : expect) {
      // For a button without releases the driver must write 0, 0 here, not the pointer's position.
      uint16_t x = 1, y = 1;
      EXPECT_EQ(m.releases(button, x, y), want.count) << c.name << " button " << button;
      EXPECT_EQ(x, want.x) << c.name << " button " << button;
      EXPECT_EQ(y, want.y) << c.name << " button " << button;
      // The count is cleared by the query; the place of the last release stays.
      EXPECT_EQ(m.releases(button, x, y), 0) << c.name << " button " << button;
      EXPECT_EQ(x, want.x) << c.name << " button " << button;
      EXPECT_EQ(y, want.y) << c.name << " button " << button;
    }
  }
}

TEST(MouseDriver, RangesHoldThePointer) {
  MouseDriver m = readyDriver();
  uint16_t x, y;
  // Restricted to one column (cell 20) and rows 3 to 10, as when a thumb is dragged.
  m.setXRange(160, 160);
  m.setYRange(80, 24);  // given the wrong way round
  // No event has been reported yet: setting the ranges moves the pointer at once, from 320, 96 to
  // 160, 80.
  m.status(x, y);
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 80);  // the centre row 12 is clamped to row 10
  // The column never leaves 160. Row 0 is raised to 24, row 6 (48) lies inside the range, and row
  // 24 (192) is lowered to 80.
  const struct {
    TermEvent ev;
    uint16_t x, y;
  } moves[] = {
      {drag(L, 0, 0), 160, 24},
      {drag(L, 30, 6), 160, 48},
      {drag(L, 20, 24), 160, 80},
  };
  for (const auto& mv : moves) {
    m.report(mv.ev);
    m.status(x, y);
    EXPECT_EQ(x, mv.x);
    EXPECT_EQ(y, mv.y);
  }
  // The place of a release is held in the ranges too: cell 79, 24 would otherwise give 632, 192.
  m.report(up(L, 79, 24));
  EXPECT_EQ(m.releases(MouseDriver::Left, x, y), 1);
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 80);

  // Reset gives back the whole screen and forgets counts and buttons.
  m.report(down(R, 1, 1));
  m.report(up(M, 1, 1));
  m.reset();
  // The far corner can be reached only if the reset has lifted both ranges.
  m.report(move(79, 24));
  EXPECT_EQ(m.status(x, y), 0);
  EXPECT_EQ(x, 632);
  EXPECT_EQ(y, 192);
  EXPECT_EQ(m.releases(MouseDriver::Middle, x, y), 0);
  // The place of the last release is forgotten as well; without the reset it would be 8.
  EXPECT_EQ(x, 0);
}

// Wheel notches add up, are taken one at a time (up -1, down 1), leave the
// buttons alone and are forgotten by a reset.
TEST(MouseDriver, WheelNotchesAreCountedAndTakenOneByOne) {
  // A notch names no button and is not marked as motion. With the motion flag it would look like a
  // move without buttons, which releases whatever is held.
  auto notch = [](int dir, int col, int row) {
    TermEvent ev = mouse(-1, col, row, false, false, false);
    ev.wheel = static_cast<int8_t>(dir);
    return ev;
  };
  MouseDriver m = readyDriver();
  EXPECT_EQ(m.wheelNotch(), 0);
  m.report(down(L, 1, 1));
  m.report(notch(1, 5, 6));
  m.report(notch(1, 5, 6));
  m.report(notch(1, 5, 6));
  m.report(notch(-1, 5, 6));
  uint16_t x, y;
  EXPECT_EQ(m.status(x, y), 1) << "the left button is still held";
  // The buttons stay as they were, but the pointer does follow the notch to its cell.
  EXPECT_EQ(x, 5 * 8);
  EXPECT_EQ(y, 6 * 8);
  std::vector<int> taken;
  // Opposite notches cancel out before they are taken: 1 + 1 + 1 - 1 leaves 2, handed out as two
  // single steps and then zeros.
  for (int i = 0; i < 4; ++i) taken.push_back(m.wheelNotch());
  EXPECT_EQ(taken, (std::vector<int>{1, 1, 0, 0})) << "three down, one up: two down left";
  m.report(notch(-1, 0, 0));
  m.report(notch(-1, 0, 0));
  m.reset();
  EXPECT_EQ(m.wheelNotch(), 0);
  MouseDriver absent;
  // Notches are not stored for a driver that is not installed.
  absent.report(notch(1, 0, 0));
  EXPECT_EQ(absent.wheelNotch(), 0);
}

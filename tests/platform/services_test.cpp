// Keyboard queue, scripted input, mouse services, clock and system services.

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/conio.h"
#include "platform/machinereset.h"
#include "platform/memorybackend.h"
#include "platform/mouse.h"
#include "platform/system.h"

namespace {

// The arguments are narrowed to the event's small fields, so button must fit in 8 bits and col and
// row in 16; they count text cells, not mouse units.
platform::TermEvent mouseEvent(int button, int col, int row, bool pressed, bool released) {
  platform::TermEvent ev;
  ev.kind = platform::TermEvent::Mouse;
  ev.button = static_cast<int8_t>(button);
  ev.pressed = pressed;
  ev.released = released;
  ev.col = static_cast<int16_t>(col);
  ev.row = static_cast<int16_t>(row);
  return ev;
}

TEST(Services, ScriptedKeysArriveOneReadAtATime) {
  platform::resetMachine();
  platform::memoryBackend().pushKey('a', 0x1E);
  platform::memoryBackend().pushKey(0, 0x3B);  // F1
  EXPECT_FALSE(platform::keyboard::available());
  // Unlike available(), this call takes an event from the script: 'a' moves to the keyboard queue
  // and pending() drops from 2 to 1, so the order of these checks matters.
  EXPECT_TRUE(platform::conio::keyWaiting());
  EXPECT_EQ(platform::memoryBackend().pending(), 1u);
  auto k = platform::keyboard::read();
  EXPECT_EQ(k.ch, 'a');
  EXPECT_EQ(k.scan, 0x1E);
  k = platform::keyboard::read();  // reads the script on its own
  EXPECT_EQ(k.ch, 0);
  EXPECT_EQ(k.scan, 0x3B);
  EXPECT_FALSE(platform::conio::keyWaiting());
}

TEST(Services, ScriptEndHandlerRunsWhenInputRunsDry) {
  platform::resetMachine();
  int dry = 0;
  // The key is pushed only on the third call, so read() has to keep calling the handler while the
  // script stays empty, and stop once a key is there.
  platform::memoryBackend().onScriptEnd([&] {
    if (++dry == 3) platform::memoryBackend().pushKey(27, 0x01);
  });
  EXPECT_EQ(platform::keyboard::read().ch, 27);
  EXPECT_EQ(dry, 3);
}

TEST(Services, MouseStatusSeesHeldButtonAndRelease) {
  platform::resetMachine();
  platform::mouseDriver().setInstalled(true);
  ASSERT_EQ(platform::mouse::reset(), 3);
  platform::memoryBackend().script(
      {mouseEvent(0, 5, 2, true, false), mouseEvent(0, 5, 2, false, true)});
  uint16_t x, y;
  // Each query reads one scripted report first: the press, then the release.
  EXPECT_EQ(platform::mouse::status(x, y), 1);
  // A text cell is 8 mouse units each way: column 5 gives 40, row 2 gives 16.
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 16);
  EXPECT_EQ(platform::mouse::releases(platform::MouseDriver::Left, x, y), 1);
  // Both reports are used up by now, so this shows the state the release left: no button held.
  EXPECT_EQ(platform::mouse::status(x, y), 0);
}

TEST(Services, ClockTicksAndCanBeReplaced) {
  platform::resetMachine();
  uint32_t fake = 100;
  // The source reads fake by reference, so it has to be removed before the test returns and fake
  // is gone.
  platform::setTickSource([&] { return fake; });
  EXPECT_EQ(platform::ticks(), 100u);
  fake = 110;
  EXPECT_EQ(platform::ticks(), 110u);
  platform::setTickSource(nullptr);
  // Holds only while the process is younger than 100 ticks.
  EXPECT_LT(platform::ticks(), 100u);  // the real clock counts from the program's start
}

TEST(Services, ProgramDirectoryEndsInASlash) {
  platform::setProgramPath("/nowhere/dawnix");
  const std::string dir = platform::programDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_NE(dir, "/nowhere/");  // /proc/self/exe wins over the command line
  // The name is the last part of the path set above, though the directory is not taken from it.
  EXPECT_EQ(platform::programName(), "dawnix");
}

TEST(Services, TodayCanBeFixed) {
  platform::resetMachine();
  platform::setToday({2026, 3, 8, 0});
  EXPECT_EQ(platform::today().year, 2026);
  EXPECT_EQ(platform::today().day, 8);
  // An empty date lifts the fixed one; the real year varies, hence only a lower bound.
  platform::setToday({});
  EXPECT_GE(platform::today().year, 2024);
}

TEST(Services, ConsoleMessagesGoToStandardErrorAsGiven) {
  testing::internal::CaptureStderr();
  platform::consoleWrite("Missing File CITIES.DAT.\r\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Missing File CITIES.DAT.\r\n");
  // The exit runs in a child process, so the test program itself goes on.
  EXPECT_EXIT(platform::exitProgram(7), testing::ExitedWithCode(7), "");
}

}  // namespace

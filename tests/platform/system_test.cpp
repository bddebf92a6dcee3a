// The system services: the program's directory, today's date, console
// messages and the exit.

#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
#include "platform/machinereset.h"
#include "platform/system.h"

namespace {

TEST(System, ProgramDirectoryEndsInASlash) {
  // This directory differs from the running test's own, so the checks below can tell which source
  // programDir() used.
  platform::setProgramPath("/nowhere/dawnix");
  const std::string dir = platform::programDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_NE(dir, "/nowhere/");  // /proc/self/exe wins over the command line
  EXPECT_EQ(platform::programName(), "dawnix");
}

TEST(System, TodayCanBeFixed) {
  platform::resetMachine();
  platform::setToday({2026, 3, 8, 0});
  EXPECT_EQ(platform::today().year, 2026);
  EXPECT_EQ(platform::today().day, 8);
  // Back to the real date, which also keeps the fixed day from outliving this test.
  platform::setToday({});
  EXPECT_GE(platform::today().year, 2024);
}

TEST(System, ConsoleMessagesGoToStandardErrorAsGiven) {
  // Capturing has to begin before the write, and reading the captured text ends it.
  testing::internal::CaptureStderr();
  platform::consoleWrite("Missing File CITIES.DAT.\r\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Missing File CITIES.DAT.\r\n");
  // Needs a normal exit with status 7; death by a signal would fail.
  EXPECT_EXIT(platform::exitProgram(7), testing::ExitedWithCode(7), "");
}

}  // namespace

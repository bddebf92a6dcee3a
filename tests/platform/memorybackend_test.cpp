// The memory backend: scripted keys reach the keyboard BIOS one read at a
// time, and the handler for a script that runs dry.

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/conio.h"
#include "platform/machinereset.h"
#include "platform/memorybackend.h"

namespace {

TEST(MemoryBackend, ScriptedKeysArriveOneReadAtATime) {
  platform::resetMachine();
  platform::memoryBackend().pushKey('a', 0x1E);
  platform::memoryBackend().pushKey(0, 0x3B);  // F1
  EXPECT_FALSE(platform::keyboard::available());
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

TEST(MemoryBackend, ScriptEndHandlerRunsWhenInputRunsDry) {
  platform::resetMachine();
  int dry = 0;
  platform::memoryBackend().onScriptEnd([&] {
    if (++dry == 3) platform::memoryBackend().pushKey(27, 0x01);
  });
  EXPECT_EQ(platform::keyboard::read().ch, 27);
  EXPECT_EQ(dry, 3);
}

}  // namespace

// The tick clock and its replacement in tests.

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/machinereset.h"

namespace {

TEST(Clock, ClockTicksAndCanBeReplaced) {
  platform::resetMachine();
  uint32_t fake = 100;
  platform::setTickSource([&] { return fake; });
  EXPECT_EQ(platform::ticks(), 100u);
  fake = 110;
  EXPECT_EQ(platform::ticks(), 110u);
  platform::setTickSource(nullptr);
  EXPECT_LT(platform::ticks(), 100u);  // the real clock counts from the program's start
}

}  // namespace

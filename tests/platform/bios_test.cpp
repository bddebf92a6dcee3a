// The video BIOS services: scrolling, reading cells, adapter detection.

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/display.h"
#include "platform/machinereset.h"

namespace bios = platform::bios;
using platform::display;

namespace {

TEST(Bios, ScrollUpAndReadCell) {
  platform::resetMachine();
  for (int r = 0; r < 5; ++r) display().put(r, 2, static_cast<uint8_t>('0' + r), 0x07);
  bios::scrollUp(2, 0x5A, 1, 2, 3, 2);  // rows 1-3 of column 2 up by two
  EXPECT_EQ(display().charAt(0, 2), '0');
  EXPECT_EQ(display().charAt(1, 2), '3');
  EXPECT_EQ(display().charAt(2, 2), ' ');
  EXPECT_EQ(display().attrAt(3, 2), 0x5A);
  EXPECT_EQ(display().charAt(4, 2), '4');
  bios::setCursorPos(1, 2);
  EXPECT_EQ(bios::readCell(), 0x0733);
}

// What each adapter answers to the two detection questions.
TEST(Bios, AdaptersAnswerDetection) {
  struct Case {
    platform::Adapter adapter;
    uint16_t videoBits;  // equipment bits 4-5
    uint16_t egaBx;      // BX after the EGA query with FF10h
    uint8_t mode;
  };
  for (const Case& c : {Case{platform::Adapter::ColourVga, 0x20, 0x0003, 3},
                        Case{platform::Adapter::MonoVga, 0x30, 0x0103, 7},
                        Case{platform::Adapter::Mono, 0x30, 0xFF10, 7},
                        Case{platform::Adapter::Cga, 0x20, 0xFF10, 3}}) {
    platform::resetMachine();
    platform::setAdapter(c.adapter);
    EXPECT_EQ(bios::equipment() & 0x30, c.videoBits);
    EXPECT_EQ(bios::egaInfo(0xFF10), c.egaBx);
    EXPECT_EQ(bios::mode(), c.mode);
  }
}

}  // namespace

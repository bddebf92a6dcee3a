#pragma once
// A fresh machine and toolkit for every test, and the screen read back as
// text rows and attribute rows.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/machinereset.h"
#include "textwin/reset.h"
#include "textwin/screen.h"
#include "textwin/window.h"

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::resetMachine();
    resetToolkit();
    vidinit(kVideoDirect, 3);
  }

  // Screen row (1-based), columns from..to (1-based, inclusive).
  static std::string text(int row, int from = 1, int to = 80) {
    return platform::display().textRow(row - 1).substr(from - 1, to - from + 1);
  }

  // The attributes of a row as letters: each attribute in the legend shows as
  // its letter, any other as '?'.
  static std::string attrs(int row, int from, int to, const std::map<uint8_t, char>& legend) {
    std::string s;
    for (int c = from; c <= to; ++c) {
      const auto it = legend.find(platform::display().attrAt(row - 1, c - 1));
      s += it == legend.end() ? '?' : it->second;
    }
    return s;
  }

  // Fills the screen with a pattern in which every cell differs from its
  // neighbours, so that a misplaced restore shows.
  static void pattern() {
    for (int r = 0; r < 25; ++r)
      for (int c = 0; c < 80; ++c)
        platform::display().put(r, c, static_cast<uint8_t>('A' + (r * 3 + c) % 58),
                                static_cast<uint8_t>(r * 16 + c));
  }

  static std::vector<uint8_t> snapshot() {
    const uint8_t* m = platform::display().memory();
    return std::vector<uint8_t>(m, m + 80 * 25 * 2);
  }
};

// appendprintffixed writes its digits by integer arithmetic; it must give
// exactly what printf's "%.*f" gives, ties and the doubles beside them
// included, and appendfixed what the outputs' shortest form was by printf.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "dawntab/scripts/fixeddecimals.h"

namespace {

std::string byprintf(double value, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string shortestbyprintf(double value, int decimals) {
  std::string s = byprintf(value, decimals);
  if (s.rfind("-0.", 0) == 0 && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  return s;
}

// Every value, its neighbours a few ulps off, and its negative.
void expectasprintf(double value, int& checked) {
  double around = value;
  for (int i = 0; i < 3; ++i) around = std::nextafter(around, -INFINITY);
  for (int i = 0; i < 7; ++i, around = std::nextafter(around, INFINITY)) {
    for (double v : {around, -around}) {
      for (int decimals = 0; decimals <= 6; ++decimals) {
        std::string ours;
        appendprintffixed(ours, v, decimals);
        ASSERT_EQ(ours, byprintf(v, decimals)) << "%.17g " << v << " decimals " << decimals;
        std::string shortest;
        appendfixed(shortest, v, decimals);
        ASSERT_EQ(shortest, shortestbyprintf(v, decimals)) << v << " decimals " << decimals;
        ++checked;
      }
    }
  }
}

TEST(FixedDecimals, AgreesWithPrintf) {
  int checked = 0;
  std::vector<double> values = {0.0,      0.5,    1.5,   2.5,      0.25,      0.125,
                                0.375,    0.05,   0.15,  0.45,     1e-7,      1e-20,
                                1e-300,   5e-324, 9.5,   99.95,    359.95,    1e15,
                                9.007e15, 1e17,   1e300, 123456.5, 0.0000005, 0.00000049999};
  // The latitudes and longitudes of the outputs: minutes over 60.
  for (int minutes = -32768; minutes <= 32767; minutes += 7) values.push_back(minutes / 60.0);
  // Exact ties at each count of decimals, and decimal midpoints near them.
  for (int k = 0; k < 2000; ++k) {
    values.push_back(k / 8.0);
    values.push_back(k / 1024.0);
    for (double scale : {10.0, 100.0, 1e4, 1e6}) values.push_back((k + 0.5) / scale);
  }
  std::mt19937_64 random(20270103);
  std::uniform_real_distribution<double> degrees(-360.0, 360.0);
  std::uniform_real_distribution<double> percent(0.0, 100.0);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(degrees(random));
    values.push_back(percent(random));
    values.push_back(std::ldexp(degrees(random), static_cast<int>(random() % 80) - 60));
  }
  for (double v : values) expectasprintf(v, checked);
  for (double v : {INFINITY, -INFINITY, NAN}) {
    std::string ours;
    appendprintffixed(ours, v, 1);
    EXPECT_EQ(ours, byprintf(v, 1));
  }
  EXPECT_GT(checked, 1000000);
}

TEST(FixedDecimals, AppendsToWhatIsThere) {
  std::string text = "x,";
  appendfixed(text, -0.04, 1);
  appendfixed(text, 60.0, 4);
  EXPECT_EQ(text, "x,0.060.0");
}

}  // namespace

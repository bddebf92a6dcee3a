#pragma once
// One chart line of the driver as the chart reads it: its first 41 columns
// and the city they name (see driver.h for the columns).

#include <cstdint>

constexpr int kDriverTextWidth = 41;

struct DriverRecord {
  char text[kDriverTextWidth];  // columns 1-41 as read; NUL past the line's end
  uint16_t cityIndex;           // into chartCities
};

#pragma once
// The chart fields of the sun's details, on letters the format line left
// free: M solar noon, H the sun's altitude then, G and E the morning and
// evening golden hour, U and V the morning and evening blue hour, A and P the
// sun's azimuth at sunrise and at sunset, I the day length's change from the
// day before. Each is blank where the value does not exist.

#include "dawntab/input/driver.h"
#include "solar/method.h"

constexpr char kDetailLetters[] = "MHGEUVAPI";
constexpr int kDetailFieldCount = 9;
constexpr int kDetailFieldMax = 24;  // bytes kept for each field

// Fills the nine fields, in the order of kDetailLetters, for the place, zone
// and date of `values` (as lineevents left them). Safe on several threads.
void filldetailfields(SunMethod method, const LineValues& values, char (*fields)[kDetailFieldMax]);

#pragma once
// DAWNTAB.CFG: the chart's settings line, format line and headings.
//
// The file is read as lines of at most 149 bytes. Lines beginning with '*'
// or with a byte outside space..tilde are skipped; of the others the first is
// the settings line (read by columns), the second the format line, the third
// to sixth the headings; later lines are ignored. The date mode and date
// separator go to the library's displaySettings. Column 19 of the settings
// line, past the columns of the classic format, holds 'P' for the precise
// method; anything else there, or a shorter line, keeps the classic one.

#include <cstdint>
#include <string>

#include "solar/method.h"

constexpr int kChartTextMax = 149;  // bytes a configuration or driver line is read in
constexpr int kHeadingCount = 4;

struct ChartSettings {
  int32_t pageLength = 0;       // lines a page before its footer; 0: one endless page
  char timeMode = '\0';         // '2' 12-hour, '4' 24-hour; unset until read
  char twilightMode = '\0';     // 'A', 'C' or 'N'
  int16_t twilightBegin = 0;    // SunEvents index of the morning twilight event
  int16_t twilightEnd = 0;      // SunEvents index of the evening twilight event
  int16_t newCitySpacing = 0;   // line pitch before a line that begins a new city
  int16_t sameCitySpacing = 0;  // line pitch before a line that continues a city
  char timeSeparator = ':';
  // 'P' in column 19 of the settings line, or --precise: the precise method.
  SunMethod method = SunMethod::kClassic;
  // --elevation: degrees the horizon of sunrise and sunset lies lower (0: none).
  double horizonDip = 0;
  std::string formatLine;
  std::string headings[kHeadingCount];
};

extern ChartSettings chartSettings;

// Reads programDir + "DAWNTAB.CFG" into chartSettings and displaySettings and
// checks it; ends the run with the message of the first failed check.
void loadsettings(const char* programDir);
// The same for the file at path; a file that cannot be opened is reported
// as "Missing File: <shownName>.\r\n".
void loadsettingsfile(const std::string& path, const std::string& shownName);

#pragma once
// What dawntab's command line asks for, as its one reader (cli.h) found it:
// the value every later step of the run reads in place of argv.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dawntab/cli/sunrequest.h"
#include "dawntab/isodate.h"
#include "solar/method.h"

enum class OutputForm { kChart, kCsv, kJson, kIcs };

// One place of the command line, in the order given.
struct GivenPlace {
  bool fromDatabase = true;     // --city: looked up in CITIES.DAT
  std::string text;             // the name, or the LAT,LON as typed
  int16_t latitude = 0;         // --at: minutes, north positive
  int16_t longitude = 0;        // --at: minutes, WEST positive
  std::string zoneName;         // --zone for this --at; empty: the nominal zone of the longitude
  double latitudeDegrees = 0;   // --at as typed: north positive
  double longitudeDegrees = 0;  // --at as typed: EAST positive
};

struct CommandLine {
  std::string programWord;  // the first word, where the program finds its directory
                            // when the system does not say
  std::string driverFile;   // the driver file, empty when places are given
  bool usage = false;       // the old form without a driver file: show the usage text
  std::vector<GivenPlace> places;
  CivilDate from;  // first and last date of the places' rows
  CivilDate to;
  int every = 1;  // days from one row to the next
  OutputForm form = OutputForm::kChart;
  SunMethod method = SunMethod::kClassic;
  std::optional<std::string> jobs;   // --jobs as written, checked (jobsvalue)
  std::string configFile;            // --config; empty: the user's or the bundled DAWNTAB.CFG
  SunRequest sun;                    // --svg, --next, --wait and their options
  std::vector<AngleRequest> angles;  // --angle, in the order given
  double elevationMetres = 0;        // --elevation
};

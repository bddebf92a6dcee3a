#pragma once
// The small databases that dawntab's driver and chart-line targets run on,
// loaded once by dawntab's own loaders from files written at start: cities
// in both hemispheres, one near the pole, one whose zone is not in
// TIMEZONE.DAT, zones with half and three-quarter hours.

#include "dawntab/setup/databases.h"
#include "fuzz_reporter.h"
#include "fuzz_support.h"

inline const ScratchDir& chartfixture() {
  static ScratchDir dir;
  static bool loaded = false;
  if (!loaded) {
    static const char kCities[] =
        "* fixture cities\r\n"
        "Oklahoma City OK        N35 28 W 97 31 CST Y    \r\n"
        "Quito EC                S 0 14 W 78 31 ECT N    \r\n"
        "Sydney AU               S33 52 E151 12 AET N    \r\n"
        "Tromso NO               N69 39 E 18 57 CET Y    \r\n"
        "Kathmandu NP            N27 42 E 85 19 NPT N    \r\n"
        "Delhi IN                N28 39 E 77 13 IST N    \r\n"
        "Nowhere XX              N89 59 W179 59 ZZZ Y    \r\n"
        "McMurdo AQ              S77 51 E166 40 NZT Y    \r\n";
    static const char kZones[] =
        "* fixture zones\r\n"
        "CST Central Standard Time   -06:00\r\n"
        "ECT Ecuador Time            -05:00\r\n"
        "AET Australian Eastern Time  10:00\r\n"
        "CET Central European Time    01:00\r\n"
        "NPT Nepal Time               05:45\r\n"
        "IST India Time               05:30\r\n"
        "NZT New Zealand Time         12:00\r\n";
    dir.write("CITIES.DAT", kCities, sizeof kCities - 1);
    dir.write("TIMEZONE.DAT", kZones, sizeof kZones - 1);
    RecordingReporter reporter;
    loadchartcities(dir.path().c_str(), reporter);
    loadchartzones(dir.path().c_str());
    FUZZ_CHECK(!reporter.open && chartCities.count == 8 && chartZones.count == 7);
    FUZZ_CHECK(zoneminutes(chartZones.records[0]) == -6 * 60 &&
               zoneminutes(chartZones.records[4]) == 5 * 60 + 45);
    loaded = true;
  }
  return dir;
}

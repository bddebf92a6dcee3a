// Whole charts compared byte for byte with golden files written by an earlier
// build of dawntab: every format letter, both clock forms, all three
// twilights, the three date orders, page lengths 0 and small, several line
// spacings and separators, format errors after headings, and driver errors in
// the last line. The files in tests/data/dawntab/golden/ hold, for each case,
// the exit code, the console and the chart; the chart must not change when
// the program is made faster or reorganised.
//
// DAWN_GOLDEN_WRITE=1 rewrites the files from the program under test instead
// of comparing (only ever to record a deliberate change of output).

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "chartrun.h"

namespace {

using chartrun::ChartDir;
using chartrun::RunResult;

// One driver line as the user writes it; the date goes in the order of the
// date mode of the case.
struct Entry {
  const char* city;  // columns 1-24 (shorter: blank-padded)
  int year, month, day;
  const char* zone;  // columns 38-40, or null for none
  const char* tail;  // what follows the zone, or null
};

// Places on both sides of the equator and of Greenwich, a midnight sun and a
// polar night, a place without astronomical twilight, unknown zones (the
// nominal zone of the longitude, on and next to a boundary), a zone given in
// the driver, continuation lines, a name in other letter case, a 30 February.
constexpr Entry kEntries[] = {
    {"Oklahoma City OK", 1993, 12, 21, nullptr, nullptr},
    {"     continued", 1993, 12, 22, nullptr, nullptr},
    {"oklahoma city ok", 1993, 6, 21, nullptr, nullptr},
    {"Oklahoma City OK", 1993, 6, 21, "CST", nullptr},
    {"Oklahoma City OK", 1993, 6, 21, "EST", "  remark"},
    {"Chicago IL", 2024, 3, 9, nullptr, nullptr},
    {"Chicago IL", 2024, 3, 10, nullptr, nullptr},
    {"Chicago IL", 2024, 11, 3, nullptr, nullptr},
    {"London GB", 2000, 2, 30, nullptr, nullptr},
    {"London GB", 2000, 6, 21, "XAM", nullptr},
    {"London GB", 1999, 9, 23, "   ", nullptr},
    {"Tromso NO", 1993, 6, 21, nullptr, nullptr},
    {"Tromso NO", 1993, 12, 21, nullptr, nullptr},
    {"TROMSO NO", 1993, 4, 20, nullptr, nullptr},
    {"Tromso NO", 1993, 2, 1, "XAM", nullptr},
    {"Fifty North", 1993, 6, 21, nullptr, nullptr},
    {"Fifty North", 1993, 3, 20, nullptr, nullptr},
    {"Lost Town OK", 1993, 7, 1, nullptr, nullptr},
    {"Lost Town OK", 1993, 1, 1, "QQQ", nullptr},
    {"Boundary Town", 1993, 1, 1, nullptr, nullptr},
    {"Ninety West", 2030, 8, 15, nullptr, nullptr},
    {"Sydney AU", 2029, 12, 31, nullptr, nullptr},
    {"     ", 1950, 1, 1, nullptr, nullptr},
    {"Sydney AU", 2012, 6, 21, "GMT", nullptr},
    {"Oklahoma City OK", 1900, 5, 31, nullptr, nullptr},
    {"London GB", 1993, 12, 31, nullptr, nullptr},
};

std::string datetext(const Entry& e, char mode, char separator) {
  char text[16];
  if (mode == 'M')
    std::snprintf(text, sizeof text, "%02d%c%02d%c%04d", e.month, separator, e.day, separator,
                  e.year);
  else if (mode == 'D')
    std::snprintf(text, sizeof text, "%02d%c%02d%c%04d", e.day, separator, e.month, separator,
                  e.year);
  else
    std::snprintf(text, sizeof text, "%04d%c%02d%c%02d", e.year, separator, e.month, separator,
                  e.day);
  return text;
}

std::string driverfor(char mode, char separator) {
  std::string driver =
      "* A driver for the golden charts\r\n\r\n\tan indented line is no chart line\r\n";
  for (size_t i = 0; i < std::size(kEntries); ++i) {
    const Entry& e = kEntries[i];
    std::string line = e.city;
    line.resize(26, ' ');
    line += datetext(e, mode, separator);
    if (e.zone) line += std::string(" ") + e.zone;
    if (e.tail) line += e.tail;
    // Most lines end in CR LF, some in LF alone.
    driver += line + (i % 5 == 4 ? "\n" : "\r\n");
  }
  return driver;
}

// Every field at its full width, the bundled layout, lengths beyond a
// field's width, and formats that ask for only some of the events.
constexpr const char* kFormats[] = {
    "C24 Z3 D8 W8 R8 S8 K8 L5 T5 B5 N5",
    "C17 Z3 D8 W5 R5 S5 K5 L5 T5 B5 N5",
    "C1 Z10 D10 R24 L9",
    "R8 S8",
    "W8  K8 N5",
    "T5 B5",
    "L5",
    "C24 D8 Z3",
    "N5 R2 K7 C4",
    "",
};

struct Case {
  std::string name;
  std::string cfg;     // DAWNTAB.CFG
  char dateMode;       // the driver's date order
  char dateSeparator;  // the driver's separator
};

std::string settingsline(int pageLength, char date, char time, char twilight, int newSpacing,
                         int sameSpacing, char dateSeparator, char timeSeparator) {
  char line[32];
  std::snprintf(line, sizeof line, "%03d %c %c %c %d %d %c %c", pageLength, date, time, twilight,
                newSpacing, sameSpacing, dateSeparator, timeSeparator);
  return line;
}

std::vector<Case> cases() {
  std::vector<Case> all;
  const char dates[] = {'M', 'D', 'Y'};
  const char times[] = {'2', '4'};
  const char twilights[] = {'A', 'C', 'N'};
  const int pageLengths[] = {0, 7, 12};
  const int spacings[][2] = {{1, 1}, {2, 1}, {3, 2}, {9, 1}, {1, 3}};
  const char* headingSets[] = {"", "H1\r\n", "  Title\r\n \r\nColumns\r\n----\r\n"};
  const char separators[][2] = {{'/', ':'}, {'-', '.'}, {' ', ' '}, {'.', 'h'}};
  // Every date order, clock form and twilight together, with the full format.
  int n = 0;
  for (char date : dates) {
    for (char time : times) {
      for (char twilight : twilights) {
        const int* spacing = spacings[n % 5];
        const char* sep = separators[n % 4];
        Case c;
        c.name = std::string("settings_") + date + time + twilight;
        c.cfg = settingsline(pageLengths[n % 3], date, time, twilight, spacing[0], spacing[1],
                             sep[0], sep[1]) +
                "\r\n" + kFormats[0] + "\r\n" + headingSets[n % 3];
        c.dateMode = date;
        c.dateSeparator = sep[0] == ' ' ? '/' : sep[0];
        all.push_back(c);
        ++n;
      }
    }
  }
  // Every format under two settings each.
  for (size_t f = 0; f < std::size(kFormats); ++f) {
    for (int v = 0; v < 2; ++v) {
      char time = v == 0 ? '2' : '4';
      char twilight = twilights[(f + static_cast<size_t>(v)) % 3];
      const int* spacing = spacings[(f + 2 * static_cast<size_t>(v)) % 5];
      Case c;
      c.name = "format" + std::to_string(f) + "_" + time + twilight;
      c.cfg = settingsline(v == 0 ? 0 : 5, 'M', time, twilight, spacing[0], spacing[1], '/', ':') +
              "\r\n";
      // An empty line is no line at all: no format line means the settings alone.
      if (*kFormats[f] != '\0')
        c.cfg += kFormats[f] + std::string("\r\n") + headingSets[(f + 1) % 3];
      c.dateMode = 'M';
      c.dateSeparator = '/';
      all.push_back(c);
    }
  }
  return all;
}

std::string goldendir() { return programrun::testdata("dawntab/golden/"); }

// What a run gave, as the golden file holds it: lengths in front of the
// console and the chart keep every byte exact.
std::string record(const RunResult& r) {
  return "exit " + std::to_string(r.exitCode) + "\nconsole " + std::to_string(r.err.size()) + "\n" +
         r.err + "\nchart " + std::to_string(r.out.size()) + "\n" + r.out;
}

bool writing() {
  const char* w = std::getenv("DAWN_GOLDEN_WRITE");
  return w != nullptr && std::string(w) == "1";
}

void comparewithgolden(const std::string& name, const std::string& got) {
  std::string path = goldendir() + name + ".golden";
  if (writing()) {
    std::ofstream(path, std::ios::binary) << got;
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  std::string want = chartrun::readall(path);
  // On a difference, show where it starts rather than two whole charts.
  if (got != want) {
    size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    ADD_FAILURE() << name << ": differs from " << path << " at byte " << at << ":\n  got  \""
                  << got.substr(at > 40 ? at - 40 : 0, 120) << "\"\n  want \""
                  << want.substr(at > 40 ? at - 40 : 0, 120) << "\"";
  }
}

class Golden : public ChartDir {
 protected:
  // Runs with the case's files; `args` after the driver name.
  RunResult runcase(const Case& c, const std::vector<std::string>& extra = {}) {
    write("DAWNTAB.CFG", c.cfg);
    write("TEST.DRV", driverfor(c.dateMode, c.dateSeparator));
    std::vector<std::string> args = {"TEST.DRV"};
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args);
  }
};

TEST_F(Golden, EverySettingGivesTheRecordedChart) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    RunResult result = runcase(c);
    EXPECT_EQ(result.exitCode, 0);
    comparewithgolden(c.name, record(result));
    if (writing()) continue;
    // One thread or several: the same chart.
    for (const char* jobs : {"1", "3"}) {
      SCOPED_TRACE(jobs);
      comparewithgolden(c.name, record(runcase(c, {"--jobs", jobs})));
    }
  }
}

// Format errors are found while the first chart line is built: after the
// headings (and, when they fill the page, a footer and the headings again).
// Driver errors in the last line stop the run before any chart line.
TEST_F(Golden, ErrorsComeWhereTheyCameBefore) {
  struct ErrorCase {
    const char* name;
    std::string cfg;
    std::string driverTail;  // appended to the M-order driver
  };
  const std::string headings = "H1\r\nH2\r\nH3\r\n";
  const ErrorCase errors[] = {
      {"error_formatcharacter", "002 M 2 C 2 1 / :\r\nC24 R8 X3 S8\r\n" + headings, ""},
      {"error_formatlength", "000 M 4 A 1 1 / :\r\nC24 D 8\r\n" + headings, ""},
      {"error_formatnolength", "010 M 4 N 3 1 / :\r\nR8 S\r\n", ""},
      {"error_citylast", "000 M 2 C 1 1 / :\r\nC24 R8\r\nH1\r\n",
       "Nowhere Land            12/21/1993\r\n"},
      {"error_datelast", "000 M 2 C 1 1 / :\r\nC24 R8\r\nH1\r\n",
       "London GB               21/12/1993\r\n"},
  };
  for (const ErrorCase& e : errors) {
    SCOPED_TRACE(e.name);
    write("DAWNTAB.CFG", e.cfg);
    write("TEST.DRV", driverfor('M', '/') + e.driverTail);
    RunResult result = run({"TEST.DRV"});
    EXPECT_EQ(result.exitCode, 1);
    comparewithgolden(e.name, record(result));
  }
}

// A driver that arrives through a pipe, which cannot be read twice, charts
// the same as the file.
TEST_F(Golden, APipedDriverGivesTheSameChart) {
  for (const Case& c : cases()) {
    if (c.name != "settings_M2A" && c.name != "format1_4A" && c.name != "settings_Y4N") continue;
    SCOPED_TRACE(c.name);
    write("DAWNTAB.CFG", c.cfg);
    std::string driver = driverfor(c.dateMode, c.dateSeparator);
    for (const char* name : {"/dev/stdin", "-"}) {
      RunResult result = run({name}, &driver);
      EXPECT_EQ(result.exitCode, 0);
      if (!writing()) comparewithgolden(c.name, record(result));
    }
  }
}

// A long driver (many times what the chart computes in one piece), every
// line a new date and most a new city or zone: its chart's digest as the
// earlier build gave it.
std::string longdriver() {
  const char* names[] = {"Oklahoma City OK", "Chicago IL",   "London GB",     "Tromso NO",
                         "Fifty North",      "Lost Town OK", "Boundary Town", "Ninety West",
                         "Sydney AU",        "     "};
  const char* zones[] = {nullptr, nullptr, nullptr, "CST", "XAM", "QQQ", nullptr, "   "};
  std::string driver;
  unsigned state = 12345;
  for (int i = 0; i < 30000; ++i) {
    state = state * 1103515245u + 12345u;
    unsigned r = state >> 8;
    Entry e{names[r % 10],
            1900 + static_cast<int>(r / 10 % 200),
            static_cast<int>(r / 2000 % 12) + 1,
            static_cast<int>(r / 24000 % 31) + 1,
            zones[r / 744000 % 8],
            nullptr};
    if (i == 0) e.city = names[0];
    std::string line = e.city;
    line.resize(26, ' ');
    line += datetext(e, 'D', '.');
    if (e.zone) line += std::string(" ") + e.zone;
    driver += line + "\r\n";
  }
  return driver;
}

std::string digest(const std::string& text) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a, 64 bits
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

TEST_F(Golden, ALongDriverGivesTheRecordedChart) {
  const std::string cfgs[] = {
      "060 D 4 C 2 1 . :\r\nC24 Z3 D8 W8 R8 S8 K8 L5 T5 B5 N5\r\nHeading\r\n",
      "000 D 2 A 1 3 . .\r\nR5 K8 N5\r\n"};
  write("TEST.DRV", longdriver());
  for (size_t i = 0; i < std::size(cfgs); ++i) {
    SCOPED_TRACE(i);
    write("DAWNTAB.CFG", cfgs[i]);
    // Thirty thousand lines are many batches: on one thread, on several,
    // and read from a pipe.
    for (const char* jobs : {"1", "2", "7", "64"}) {
      SCOPED_TRACE(jobs);
      RunResult result = run({"--jobs", jobs, "TEST.DRV"});
      EXPECT_EQ(result.exitCode, 0);
      EXPECT_EQ(result.err, chartrun::kBanner);
      comparewithgolden("long" + std::to_string(i),
                        std::to_string(result.out.size()) + " " + digest(result.out) + "\n");
      if (writing()) break;
    }
    if (writing()) continue;
    std::string driver = longdriver();
    RunResult piped = run({"-", "--jobs=5"}, &driver);
    comparewithgolden("long" + std::to_string(i),
                      std::to_string(piped.out.size()) + " " + digest(piped.out) + "\n");
  }
}

}  // namespace

// dawntab run whole on hostile files and arguments: each run ends by itself
// with exit code 0 or 1 (never a signal), with the banner and the one
// message that fits on the console, and with no chart after a failure.

#include <sys/stat.h>

#include "programrun.h"

namespace {

using programrun::Outcome;
using programrun::randombytes;

const std::string kBanner =
    "DAWNTAB 1.2 - (c) 2026 The Dawnix Project\r\n"
    "Sunrise, sunset and twilight charts - The Dawnix Project\r\n"
    "\r\n";
const std::string kFooter = "   DAWNTAB - (c) 2026 The Dawnix Project\n\f";
const std::string kUsage =
    "Usage:\n\r"
    "   DAWNTAB  driv_file { >red_file } \n\r"
    "      driv_file: driver file of cities/dates to print\n\r"
    "      red_file:  file or port for DOS redirection\n\r"
    "   See DAWNTAB.DOC file for further information.\n\r";
const std::string kDateMessage = "\n\r...date type must match that specified in DAWNTAB.CFG\n\r";

// One endless page, no headings: the chart is its lines and the footer.
const std::string kSettings = "000 M 4 C 1 1 / :\r\n";
const std::string kCfg = kSettings + "C24 Z3 D8 R8\r\n";
const std::string kOklahomaLine = "Oklahoma City OK         CST 01/21/26  7:37:14\n";
const std::string kChicagoLine = "Chicago IL               CST 01/21/26  7:13:09\n";
const std::string kOklahoma = "Oklahoma City OK          01/21/2026";
const std::string kChicago = "Chicago IL                01/21/2026";

class DawntabHostile : public programrun::ProgramDir {
 protected:
  DawntabHostile() : ProgramDir("dawntab") {}
  void SetUp() override {
    ProgramDir::SetUp();
    write("DAWNTAB.CFG", kCfg);
  }
  Outcome chart(const std::string& driver) {
    write("TEST.DRV", driver);
    return run({"TEST.DRV"});
  }
};

// The run ended by itself, with the banner first on the console.
void expectcleanend(const Outcome& result) {
  EXPECT_EQ(result.signal, 0);
  EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode;
  EXPECT_EQ(result.err.substr(0, kBanner.size()), kBanner);
}

void expectfailure(const Outcome& result, const std::string& message) {
  expectcleanend(result);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, kBanner + message);
  EXPECT_EQ(result.out, "");
}

// A chart made; `warning` is what the console shows after the banner.
void expectchart(const Outcome& result, const std::string& lines, const std::string& warning = "") {
  expectcleanend(result);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, kBanner + warning);
  EXPECT_EQ(result.out, lines + kFooter);
}

TEST_F(DawntabHostile, DriverFiles) {
  const std::string hundredK(100000, 'A');
  struct Case {
    const char* what;
    std::string driver;
    std::string chart;    // the chart lines of a run that succeeds
    std::string message;  // or the message of one that fails
  };
  const Case cases[] = {
      {"no final line end", kOklahoma + "\r\n" + kChicago, kOklahomaLine + kChicagoLine, ""},
      {"line feeds only", kOklahoma + "\n" + kChicago + "\n", kOklahomaLine + kChicagoLine, ""},
      // Without line feeds the file is one long line read in pieces of 149
      // bytes: the first piece is the Oklahoma line, whose zone columns then
      // hold the start of the next line, a code no zone has.
      {"carriage returns only", kOklahoma + "\r" + kChicago + "\r",
       "Oklahoma City OK         ??? 01/21/26  6:37:14\n", ""},
      {"NULs behind the date", kOklahoma + std::string(5, '\0') + "\r\n", kOklahomaLine, ""},
      {"NUL in the city name",
       "Oklahoma City OK" + std::string(1, '\0') + kOklahoma.substr(17) + "\r\n", "",
       "City Not Found in CITIES.DAT: Oklahoma City OK?       \n\r"},
      {"escape sequence in the city name", "Okla\x1b]0;owned\x07" + kOklahoma.substr(14) + "\r\n",
       "", "City Not Found in CITIES.DAT: Okla?]0;owned?OK        \n\r"},
      {"a line of 100 kB", hundredK + "\r\n", "",
       "City Not Found in CITIES.DAT: " + std::string(24, 'A') + "\n\r"},
      // The pieces after the first begin with blanks: the city of the line
      // before, with no date.
      {"a chart line padded to 100 kB", kOklahoma + std::string(100000, ' ') + "\r\n", "",
       "Invalid Date in Driver: " + std::string(24, ' ') + kDateMessage},
      {"only comments", "* a driver file\r\n* of comments only\r\n", "", ""},
      {"empty", "", "", ""},
      {"only blank lines and tabs", "\r\n\n\t" + kOklahoma + "\r\n", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome result = chart(c.driver);
    if (c.message.empty())
      expectchart(result, c.chart);
    else
      expectfailure(result, c.message);
  }
}

TEST_F(DawntabHostile, RandomDriverFile) {
  // Whatever the bytes, the first chart line's city is looked up first; the
  // message repeats it with its control characters shown as '?'.
  for (unsigned seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    Outcome result = chart(randombytes(100000, seed));
    expectcleanend(result);
    EXPECT_EQ(result.exitCode, 1);
    std::string message = result.err.substr(kBanner.size());
    EXPECT_TRUE(message.starts_with("City Not Found in CITIES.DAT: ")) << message;
    std::string name = message.substr(30, message.size() - 32);
    for (char c : name) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(DawntabHostile, DriverThatIsNoFile) {
  std::filesystem::create_directory(dir_ / "DRIVERS");
  expectfailure(run({"DRIVERS"}), "Can't Open Driver File: DRIVERS\r\n");
  if (geteuid() != 0) {  // root reads any file
    write("LOCKED.DRV", kOklahoma + "\r\n");
    chmod((dir_ / "LOCKED.DRV").c_str(), 0);
    expectfailure(run({"LOCKED.DRV"}), "Can't Open Driver File: LOCKED.DRV\r\n");
  }
}

TEST_F(DawntabHostile, CityDatabases) {
  const std::string bundled = read("CITIES.DAT");
  const std::string chicago = "Chicago IL              N41 51 W 87 39 CST Y    ";
  std::string tenMegabytes;
  while (tenMegabytes.size() < 10'000'000) tenMegabytes += bundled;
  struct Case {
    const char* what;
    std::string cities;
    std::string message;       // empty: the chart is made
    std::string warning = "";  // what a chart that is made warns of
  };
  // 80 copies of the 2500 bundled cities: the table takes its largest size.
  const std::string tableFull =
      "Warning: 197326 cities not loaded from CITIES.DAT: the table is full (2674 cities).\r\n";
  ASSERT_EQ(tenMegabytes.size(), 80 * bundled.size());
  const Case cases[] = {
      // Only the first 131050 bytes count; the cities are found there, and
      // the rest is said to be left out.
      {"10 MB", tenMegabytes, "", tableFull},
      {"10 MB of random bytes", randombytes(10'000'000, 7), "Invalid File: CITIES.DAT\r\n"},
      {"NUL bytes before the cities", std::string(3, '\0') + "\r\n" + bundled, ""},
      {"the last city without its line end", bundled + chicago, ""},
      {"carriage returns only",
       [&] {
         std::string s = bundled;
         std::erase(s, '\n');
         return s;
       }(),
       "Invalid File: CITIES.DAT\r\n"},
      {"a line of 100 kB", bundled + std::string(100000, 'A') + "\r\n",
       "Invalid File: CITIES.DAT\r\n"},
      {"empty", "", "City Not Found in CITIES.DAT: Oklahoma City OK        \n\r"},
  };
  write("TEST.DRV", kOklahoma + "\r\n" + kChicago + "\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("CITIES.DAT", c.cities);
    Outcome result = run({"TEST.DRV"});
    if (c.message.empty())
      expectchart(result, kOklahomaLine + kChicagoLine, c.warning);
    else
      expectfailure(result, c.message);
  }
}

TEST_F(DawntabHostile, ZoneDatabases) {
  const std::string bundled = read("TIMEZONE.DAT");
  const std::string unknownZone = "Oklahoma City OK         ??? 01/21/26  6:37:14\n";
  struct Case {
    const char* what;
    std::string zones;
    std::string chart;
  };
  const Case cases[] = {
      {"random bytes", randombytes(100000, 3), unknownZone},
      {"10 MB of random bytes", randombytes(10'000'000, 4), unknownZone},
      {"NUL bytes in every line",
       [&] {
         std::string s = bundled;
         for (size_t at = s.find('\n'); at != std::string::npos && at + 5 < s.size();
              at = s.find('\n', at + 1))
           s[at + 5] = '\0';
         return s;
       }(),
       "Oklahoma City OK         CST 01/21/26  7:37:14\n"},
      {"a line of 100 kB first", std::string(100000, 'A') + "\r\n" + bundled, kOklahomaLine},
  };
  write("TEST.DRV", kOklahoma + "\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("TIMEZONE.DAT", c.zones);
    expectchart(run({"TEST.DRV"}), c.chart);
  }
}

TEST_F(DawntabHostile, DataFilesThatAreNoFiles) {
  write("TEST.DRV", kOklahoma + "\r\n");
  const std::pair<const char*, const char*> cases[] = {
      {"DAWNTAB.CFG", "Missing File: DAWNTAB.CFG.\r\n"},
      {"CITIES.DAT", "Missing File: CITIES.DAT.\r\n"},
      {"TIMEZONE.DAT", "Missing File: TIMEZONE.DAT.\r\n"},
  };
  for (const auto& [name, message] : cases) {
    SCOPED_TRACE(name);
    const std::string kept = read(name);
    remove(name);
    std::filesystem::create_directory(dir_ / name);
    expectfailure(run({"TEST.DRV"}), message);
    remove(name);
    if (geteuid() != 0) {  // root reads any file
      write(name, kept);
      chmod((dir_ / name).c_str(), 0);
      expectfailure(run({"TEST.DRV"}), message);
      remove(name);
    }
    write(name, kept);
  }
  expectchart(run({"TEST.DRV"}), kOklahomaLine);
}

TEST_F(DawntabHostile, ConfigurationFiles) {
  struct Case {
    const char* what;
    std::string cfg;
    std::string chart;    // the chart lines of a run that succeeds
    std::string message;  // or the message of one that fails
    std::string out;      // what a format error leaves on standard output
  };
  std::string hundredKFormat;
  while (hundredKFormat.size() < 100000) hundredKFormat += "C24 ";
  // Pieces 2 to 5 of the long line are the four headings.
  std::string headings;
  for (size_t piece = 1; piece <= 4; ++piece)
    headings += hundredKFormat.substr(piece * 149, 149) + "\n";
  const Case cases[] = {
      // One line to its end: the settings are read, there is no format line.
      {"carriage returns only", "000 M 4 C 1 1 / :\rC24 Z3\r", "\n", "", ""},
      {"no final line end", kSettings + "C24 Z3 D8 R8", kOklahomaLine, "", ""},
      {"NUL in the format", kSettings + "C24" + std::string(1, '\0') + "D8\r\n", "",
       "\r\nInvalid Format Character: ?D8\r\n", ""},
      {"escape sequence in the format", kSettings + "C24 \x1b[2J\r\n", "",
       "\r\nInvalid Format Character: ?[2J\r\n", ""},
      // The format is the first 149 bytes, which end in a letter without
      // its length; the error comes after the first page's headings.
      {"a format line of 100 kB", kSettings + hundredKFormat + "\r\n", "",
       "\r\nInvalid Length in Format: C\r\n", headings},
      {"empty", "", "", "Invalid Time Format in CFG\r\n", ""},
  };
  write("TEST.DRV", kOklahoma + "\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("DAWNTAB.CFG", c.cfg);
    Outcome result = run({"TEST.DRV"});
    if (c.message.empty()) {
      expectchart(result, c.chart);
      continue;
    }
    expectcleanend(result);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, kBanner + c.message);
    EXPECT_EQ(result.out, c.out);
  }

  // Random bytes fail one of the checks of the settings line.
  write("DAWNTAB.CFG", randombytes(10000, 5));
  Outcome result = run({"TEST.DRV"});
  expectcleanend(result);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.err.ends_with(" in CFG\r\n")) << result.err;
  EXPECT_EQ(result.out, "");
}

TEST_F(DawntabHostile, LongArguments) {
  write("TEST.DRV", kOklahoma + "\r\n");
  const std::string longName(100000, 'x');
  expectfailure(run({longName}), "Can't Open Driver File: " + longName + "\r\n");
  expectfailure(run({"?" + longName}), kUsage);
  expectfailure(run({"NO\x1b[31mSUCH"}), "Can't Open Driver File: NO?[31mSUCH\r\n");
  expectfailure(run({""}), "Can't Open Driver File: \r\n");
  // Not even the program's own name: the usage text.
  Outcome bare = programrun::runprogram((dir_ / "dawntab").string(), {}, dir_, dir_, "", true);
  expectfailure(bare, kUsage);
  // Further arguments are ignored, however many.
  std::vector<std::string> many = {"TEST.DRV"};
  for (int i = 0; i < 10000; ++i) many.push_back(std::to_string(i));
  expectchart(run(many), kOklahomaLine);
}

// Makes `depth` directories of 200-character names below `top`, one inside
// the next, and returns the deepest; no single path names it when it is
// deeper than the system's limit.
std::filesystem::path deeptree(const std::filesystem::path& top, int depth, char letter) {
  std::filesystem::path deep = top;
  int home = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  EXPECT_EQ(::chdir(top.c_str()), 0);
  const std::string part(200, letter);
  for (int i = 0; i < depth; ++i) {
    EXPECT_EQ(::mkdir(part.c_str(), 0755), 0);
    EXPECT_EQ(::chdir(part.c_str()), 0);
    deep /= part;
  }
  EXPECT_EQ(::fchdir(home), 0);
  ::close(home);
  return deep;
}

// Copies a file into a directory that may be deeper than one path can name.
void copyinto(const std::filesystem::path& from, const std::filesystem::path& deepDir) {
  std::string content = programrun::readall(from);
  int home = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_TRUE(programrun::chdirbyparts(deepDir));
  int fd = ::open(from.filename().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0755);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
  ::close(fd);
  ASSERT_EQ(::fchdir(home), 0);
  ::close(home);
}

TEST_F(DawntabHostile, LongProgramPaths) {
  write("TEST.DRV", kOklahoma + "\r\n");
  const char* files[] = {"dawntab", "DAWNTAB.CFG", "CITIES.DAT", "TIMEZONE.DAT", "TEST.DRV"};
  // A program path just short of the system's limit, where the data files'
  // paths are longer than it; and a program deeper than any path can name,
  // started by a path relative to a directory near it.
  size_t room = 4094 - dir_.string().size() - std::string("/dawntab").size();
  std::filesystem::path nearLimit = deeptree(dir_, static_cast<int>(room / 201), 'n');
  std::filesystem::create_directory(nearLimit / std::string(room % 201 - 1, 'm'));
  nearLimit /= std::string(room % 201 - 1, 'm');
  ASSERT_EQ((nearLimit / "dawntab").string().size(), 4094u);
  for (const char* f : files) copyinto(dir_ / f, nearLimit);
  expectchart(
      programrun::runprogram((nearLimit / "dawntab").string(), {"TEST.DRV"}, nearLimit, dir_),
      kOklahomaLine);

  std::filesystem::path beyond = deeptree(dir_, 30, 'b');
  std::filesystem::path halfway = dir_;
  for (int i = 0; i < 15; ++i) halfway /= std::string(200, 'b');
  std::filesystem::path below = ".";
  for (int i = 15; i < 30; ++i) below /= std::string(200, 'b');
  for (const char* f : files) copyinto(dir_ / f, beyond);
  expectchart(programrun::runprogram((below / "dawntab").string(), {(below / "TEST.DRV").string()},
                                     halfway, dir_),
              kOklahomaLine);
}

TEST_F(DawntabHostile, ChartThatCannotBeWritten) {
  write("TEST.DRV", kOklahoma + "\r\n");
  Outcome result = run({"TEST.DRV"}, "/dev/full");
  expectcleanend(result);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, kBanner + "Can't Write Chart: No space left on device\r\n");
}

}  // namespace

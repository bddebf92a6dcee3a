// dawntab run whole on input that must not reach the terminal as it stands
// (control bytes), files that are no regular files, drivers from a pipe or
// standard input, files that begin with a byte order mark, and a city
// database larger than the table. Every run has a time limit, so that a
// program that would wait for ever fails at once instead.

#include <signal.h>
#include <sys/stat.h>

#include <optional>

#include "programrun.h"

namespace {

using programrun::Outcome;

const std::string kBanner =
    "DAWNTAB 1.2 - (c) 2026 The Dawnix Project\r\n"
    "Sunrise, sunset and twilight charts - The Dawnix Project\r\n"
    "\r\n";
const std::string kFooter = "   DAWNTAB - (c) 2026 The Dawnix Project\n\f";
const std::string kBom = "\xEF\xBB\xBF";

const std::string kSettings = "000 M 4 C 1 1 / :\r\n";
const std::string kCfg = kSettings + "C24 Z3 D8 R8\r\n";
const std::string kOklahoma = "Oklahoma City OK          01/21/2026";
// Worked out by the chart tests: Oklahoma City on 21 January 2026.
const std::string kOklahomaLine = "Oklahoma City OK         CST 01/21/26  7:37:14\n";

class DawntabInput : public programrun::ProgramDir {
 protected:
  DawntabInput() : ProgramDir("dawntab") {}
  void SetUp() override {
    ProgramDir::SetUp();
    write("DAWNTAB.CFG", kCfg);
    write("TEST.DRV", kOklahoma + "\r\n");
  }
  // A shell command run in the program's directory, ended after 5 s.
  Outcome shell(const std::string& command) {
    return programrun::runprogram("/bin/sh", {"-c", "exec timeout 5 sh -c '" + command + "'"}, dir_,
                                  dir_);
  }
  Outcome chart() { return shell("./dawntab TEST.DRV"); }
};

void expectchart(const Outcome& result, const std::string& lines, const std::string& warning = "") {
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, kBanner + warning);
  EXPECT_EQ(result.out, lines + kFooter);
}

void expectfailure(const Outcome& result, const std::string& message) {
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 1) << "124 is the time limit";
  EXPECT_EQ(result.err, kBanner + message);
  EXPECT_EQ(result.out, "");
}

// No byte of the output that a terminal could take for a control: nothing
// below 0x20 but line feeds and form feeds, no DEL, no byte of 0x80-0x9F
// but within a UTF-8 character.
void expectnocontrols(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    bool allowed = c == '\n' || c == '\f' || (c >= 0x20 && c != 0x7F && (c < 0x80 || c > 0x9F));
    bool inCharacter =
        c >= 0x80 && c <= 0xBF && i > 0 && static_cast<unsigned char>(text[i - 1]) >= 0xC3;
    EXPECT_TRUE(allowed || inCharacter) << "byte " << int(c) << " at " << i;
  }
}

// Text blank-padded to the 24 columns of a city name.
std::string name24(std::string text) {
  text.resize(24, ' ');
  return text;
}

TEST_F(DawntabInput, ControlBytesInTheChartShowAsQuestionMarks) {
  // The city field of a line that begins with five blanks is the text of
  // the line as written; a city's zone code is shown as TIMEZONE.DAT has it;
  // headings and separators come from the configuration.
  write("CITIES.DAT",
        read("CITIES.DAT") + name24("Escape Zone OK") + "N35 28 W 97 31 C\x1bT Y    \r\n");
  write("TIMEZONE.DAT", read("TIMEZONE.DAT") + "C\x1bT Central Time            -06:00\r\n");
  const std::string times = " CST 01/21/26  7:37:14\n";
  struct Case {
    const char* what;
    std::string city;  // columns 1-24 of the driver line
    std::string chartLine;
  };
  const Case cases[] = {
      {"a title sequence", "     \x1b]0;owned\x07", name24("     ?]0;owned?") + times},
      {"DEL, tab, CR",
       "     a\x7f"
       "b\tc\rd",
       name24("     a?b?c?d") + times},
      {"C1 controls, bare and as UTF-8",
       "     \x9b"
       "2J \xC2\x9b"
       "2J \x85",
       name24("     ?2J ??2J ?") + times},
      // A UTF-8 name whose letters hold bytes 81h and 9Fh, and a Latin-1 letter.
      {"UTF-8 and Latin-1 letters pass",
       "     \xC5\x81\xC3\xB3"
       "d\xC5\xBA \xC3\x9F \xE9",
       name24("     \xC5\x81\xC3\xB3"
              "d\xC5\xBA \xC3\x9F \xE9") +
           times},
      {"a zone code with ESC", "Escape Zone OK",
       name24("Escape Zone OK") + " C?T 01/21/26  7:37:14\n"},
  };
  std::string driver = kOklahoma + "\r\n";
  std::string lines = kOklahomaLine;
  for (const Case& c : cases) {
    driver += name24(c.city) + "  01/21/2026\r\n";
    lines += c.chartLine;
  }
  write("TEST.DRV", driver);
  Outcome result = chart();
  expectchart(result, lines);
  expectnocontrols(result.out);

  // Headings, and the separators of dates and times.
  write("DAWNTAB.CFG",
        "000 M 4 C 1 1 \x1b \x9b\r\nD8 R8\r\nTitle\x1b[2J\x9b"
        "2J\r\n \x1b]0;owned\x07\r\n");
  write("TEST.DRV", name24("Oklahoma City OK") +
                        "  01\x1b"
                        "21\x1b"
                        "2026\r\n");
  result = chart();
  expectchart(result, "Title?[2J?2J\n ?]0;owned?\n01?21?26  7?37:14\n");
  expectnocontrols(result.out);
}

TEST_F(DawntabInput, ControlBytesInMessagesShowAsQuestionMarks) {
  const std::string city =
      "Okla\x9b"
      "2J\x85\x7f\xC2\x9d"
      "0;x\x07 \xC3\xA9";
  write("TEST.DRV", name24(city) + "  01/21/2026\r\n");
  Outcome result = chart();
  expectfailure(result,
                "City Not Found in CITIES.DAT: " + name24("Okla?2J????0;x? \xC3\xA9") + "\n\r");
  // The format line repeated in its message.
  write("DAWNTAB.CFG", kSettings +
                           "C24 \x9b"
                           "2J\r\n");
  write("TEST.DRV", kOklahoma + "\r\n");
  result = chart();
  EXPECT_EQ(result.err, kBanner + "\r\nInvalid Format Character: ?2J\r\n");
}

// A process that writes to the FIFO without end, as long as it lives.
pid_t fifowriter(const std::filesystem::path& fifo) {
  pid_t pid = fork();
  if (pid == 0) {
    alarm(20);  // should the test not end it
    int fd = ::open(fifo.c_str(), O_WRONLY);
    const char line[] = "Oklahoma City OK        N35 28 W 97 31 CST Y    \r\n";
    while (fd >= 0 && ::write(fd, line, sizeof line - 1) > 0) {
    }
    _exit(0);
  }
  return pid;
}

TEST_F(DawntabInput, DataAndSettingsFilesMustBeRegularFiles) {
  const std::pair<const char*, const char*> files[] = {
      {"DAWNTAB.CFG", "Missing File: DAWNTAB.CFG.\r\n"},
      {"CITIES.DAT", "Missing File: CITIES.DAT.\r\n"},
      {"TIMEZONE.DAT", "Missing File: TIMEZONE.DAT.\r\n"},
  };
  enum Kind { kFifo, kFifoWithWriter, kZero, kNull, kDirectory };
  const std::pair<Kind, const char*> kinds[] = {
      {kFifo, "a FIFO"},
      // The file would open, and read without end.
      {kFifoWithWriter, "a FIFO with a writer"},
      {kZero, "a link to /dev/zero"},
      {kNull, "a link to /dev/null"},
      {kDirectory, "a directory"},
  };
  for (const auto& [name, message] : files) {
    const std::string kept = read(name);
    for (const auto& [kind, what] : kinds) {
      SCOPED_TRACE(std::string(name) + " " + what);
      remove(name);
      const std::filesystem::path path = dir_ / name;
      std::optional<programrun::ChildGuard> writer;  // ended however the case ends
      switch (kind) {
        case kFifo: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); break;
        case kFifoWithWriter:
          ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
          writer.emplace(fifowriter(path));
          break;
        case kZero: std::filesystem::create_symlink("/dev/zero", path); break;
        case kNull: std::filesystem::create_symlink("/dev/null", path); break;
        case kDirectory: std::filesystem::create_directory(path); break;
      }
      expectfailure(chart(), message);
    }
    remove(name);
    write(name, kept);
  }
  expectchart(chart(), kOklahomaLine);
}

TEST_F(DawntabInput, DriverFromAPipeOrStandardInput) {
  write("TEST.DRV", kOklahoma + "\r\n" + kOklahoma + "\r\n");
  const std::string twice = kOklahomaLine + kOklahomaLine;
  const char* commands[] = {
      "./dawntab - < TEST.DRV",
      "cat TEST.DRV | ./dawntab -",
      "cat TEST.DRV | ./dawntab /dev/stdin",
      "mkfifo PIPE.DRV && (cat TEST.DRV > PIPE.DRV &) && ./dawntab PIPE.DRV",
  };
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    expectchart(shell(command), twice);
    remove("PIPE.DRV");
  }
  // Standard input that is closed cannot be opened.
  expectfailure(shell("./dawntab - <&-"), "Can't Open Driver File: -\r\n");
  // A first argument beginning with '?' still asks for the usage text.
  Outcome usage = shell("./dawntab ?- < TEST.DRV");
  EXPECT_EQ(usage.exitCode, 1);
  EXPECT_TRUE(usage.err.starts_with(kBanner + "Usage:\n\r")) << usage.err;
  // A file named "-" is reached by its path.
  write("-", kOklahoma + "\r\n");
  expectchart(shell("./dawntab ./- < /dev/null"), kOklahomaLine);
}

TEST_F(DawntabInput, AByteOrderMarkStartsNoLine) {
  // In each file the first line is one that counts: the settings line, the
  // first city, the first zone, the first chart line.
  write("DAWNTAB.CFG", kBom + kCfg);
  write("CITIES.DAT", kBom + "Oklahoma City OK        N35 28 W 97 31 XYZ Y    \r\n");
  write("TIMEZONE.DAT", kBom + "XYZ Central Time            -06:00\r\n");
  write("TEST.DRV", kBom + kOklahoma + "\r\n");
  expectchart(chart(), "Oklahoma City OK         XYZ 01/21/26  7:37:14\n");
  expectchart(shell("./dawntab - < TEST.DRV"), "Oklahoma City OK         XYZ 01/21/26  7:37:14\n");
}

TEST_F(DawntabInput, CitiesBeyondTheTableAreSaidOnce) {
  // The 2500 bundled cities and 200 more: the table holds 131050 / 49 = 2674.
  std::string cities = read("CITIES.DAT");
  for (int i = 0; i < 200; ++i) {
    std::string name = "Extra " + std::to_string(i);
    name.resize(24, ' ');
    cities += name + "N35 28 W 97 31 CST Y    \r\n";
  }
  write("CITIES.DAT", cities);
  expectchart(
      chart(), kOklahomaLine,
      "Warning: 26 cities not loaded from CITIES.DAT: the table is full (2674 cities).\r\n");
  // A city beyond the table is not found.
  write("TEST.DRV", "Extra 199                 01/21/2026\r\n");
  Outcome result = chart();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(
      result.err,
      kBanner +
          "Warning: 26 cities not loaded from CITIES.DAT: the table is full (2674 cities).\r\n"
          "City Not Found in CITIES.DAT: " +
          name24("Extra 199") + "\n\r");
}

}  // namespace

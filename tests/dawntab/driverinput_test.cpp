// A driver that cannot be read twice (standard input, a pipe) is kept in a
// nameless temporary file between the check and the chart: never in memory
// past a ceiling, never left behind, and an endless one ends the run with
// "Insufficient Memory." instead of growing until the system stops it.

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>

#include "chartrun.h"

namespace {

namespace fs = chartrun::fs;
using chartrun::ChartDir;
using chartrun::driverline;
using chartrun::kBanner;

const std::string kCfg = "000 M 4 C 1 1 / :\r\nC24 Z3 D8 R8 S8\r\n";
const std::string kLine = driverline("London GB", "12/21/1993");

class DriverInput : public ChartDir {
 protected:
  void SetUp() override {
    ChartDir::SetUp();
    write("DAWNTAB.CFG", kCfg);
    fs::create_directory(dir_ / "tmp");
  }

  // Runs a shell script in the directory, with TMPDIR its own tmp/; the
  // exit status of the script's last command. A script still running after
  // two minutes is killed with all it started (timeout's process group), and
  // its status is then 124 or 137.
  int shell(const std::string& line) {
    write("run.sh", "TMPDIR='" + (dir_ / "tmp").string() + "'\nexport TMPDIR\n" + line + "\n");
    std::string command =
        "cd '" + dir_.string() + "' && timeout -k 5 120 /bin/sh run.sh > out.txt 2> err.txt";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string out() { return chartrun::readall(dir_ / "out.txt"); }
  std::string err() { return chartrun::readall(dir_ / "err.txt"); }
  bool tmpempty() { return fs::is_empty(dir_ / "tmp"); }
};

TEST_F(DriverInput, StandardInputThroughAPipeChartsLikeTheFile) {
  std::string driver;
  for (int i = 0; i < 5000; ++i) driver += i % 2 ? kLine : driverline("Sydney AU", "06/21/2012");
  write("TEST.DRV", driver);
  ASSERT_EQ(shell("./dawntab TEST.DRV"), 0);
  std::string fromFile = out();
  ASSERT_EQ(shell("cat TEST.DRV | ./dawntab -"), 0);
  EXPECT_EQ(err(), kBanner);
  EXPECT_EQ(out(), fromFile);
  // Standard input that is the file itself is read twice like the file.
  ASSERT_EQ(shell("./dawntab - < TEST.DRV"), 0);
  EXPECT_EQ(out(), fromFile);
  EXPECT_TRUE(tmpempty());
}

TEST_F(DriverInput, ErrorsInAPipedDriverStillComeBeforeTheChart) {
  write("TEST.DRV", kLine + kLine + driverline("Atlantis", "12/21/1993"));
  EXPECT_EQ(shell("cat TEST.DRV | ./dawntab -"), 1);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(err(), kBanner + "City Not Found in CITIES.DAT: Atlantis                \n\r");
  EXPECT_TRUE(tmpempty());
}

TEST_F(DriverInput, AnEndlessDriverStopsWhenTheSpoolIsFull) {
  // A file-size limit of 512 KiB stands in for a full disk: the endless
  // input stops at it with the message, and nothing stays in the directory.
  EXPECT_EQ(shell("ulimit -f 1024; yes 'London GB                 12/21/1993' | ./dawntab -"), 1);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(err(), kBanner + "Insufficient Memory.\r\n");
  EXPECT_TRUE(tmpempty());
}

TEST_F(DriverInput, WithoutATemporaryFileTheDriverIsHeldWithinTheMemoryLimits) {
  // No temporary directory: the records are held in memory, at most a
  // quarter of the data limit (here 16 MiB of 64), so endless input stops.
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot reserve its shadow memory under ulimit -d";
#endif
  fs::remove(dir_ / "tmp");
  EXPECT_EQ(shell("ulimit -d 65536; yes 'London GB                 12/21/1993' | ./dawntab -"), 1);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(err(), kBanner + "Insufficient Memory.\r\n");
  // Within the limit the chart is made.
  std::string driver;
  for (int i = 0; i < 2000; ++i) driver += kLine;
  write("TEST.DRV", driver);
  ASSERT_EQ(shell("ulimit -d 65536; cat TEST.DRV | ./dawntab -"), 0);
  std::string chart = out();
  EXPECT_EQ(std::count(chart.begin(), chart.end(), '\n'), 2001);
}

TEST_F(DriverInput, AKilledRunLeavesNoTemporaryFile) {
  // The spool has no name from the start, so even SIGKILL leaves nothing.
  EXPECT_EQ(shell("yes 'London GB                 12/21/1993' | ./dawntab - &\n"
                  "sleep 0.3; kill -9 $!; wait $!; echo $? >&2"),
            0);
  EXPECT_TRUE(err().ends_with("137\n")) << err();  // ended by the signal, not by itself
  EXPECT_TRUE(tmpempty());
}

}  // namespace

// DAWNIX.CFG: reading, writing and saving it safely.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <csignal>
#include <ctime>
#include <set>

#include "dawnix/config.h"
#include "platform/exitcleanup.h"

namespace fs = std::filesystem;

namespace {

std::string bytesof(const ConfigBlock& b) {
  return std::string(reinterpret_cast<const char*>(&b), sizeof b);
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/dawnix_cfg_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    file = dir / "DAWNIX.CFG";
  }
  void TearDown() override {
    ::chmod(dir.c_str(), 0755);
    fs::remove_all(dir);
  }
  fs::path dir, file;
};

}  // namespace

TEST(ConfigBlockTest, DefaultsAreTheDocumentedHundredBytes) {
  std::string expected = std::string("Oklahoma City OK       ") + '\0' + "CST" + "FNSY2:M/" +
                         '\x0e' + 'C' + std::string(63, '\0');
  ASSERT_EQ(expected.size(), 100u);
  EXPECT_EQ(bytesof(defaultconfig()), expected);
  EXPECT_EQ(offsetof(ConfigBlock, zoneCode), 24u);
  EXPECT_EQ(offsetof(ConfigBlock, leftColumn), 35u);
  EXPECT_EQ(offsetof(ConfigBlock, reserved), 37u);
}

TEST_F(ConfigFile, MissingFileKeepsWhatIsHeld) {
  ConfigBlock b = defaultconfig();
  b.timeMode = '4';
  EXPECT_EQ(readconfig(file.string(), b), 0);
  EXPECT_EQ(b.timeMode, '4');
}

// A FIFO with no writer, or a directory, in the file's place: nothing is read
// and the start does not wait.
TEST_F(ConfigFile, OnlyARegularFileIsRead) {
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  ConfigBlock b = defaultconfig();
  b.timeMode = '4';
  EXPECT_EQ(readconfig(file.string(), b), 0);
  EXPECT_EQ(b.timeMode, '4');
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_EQ(readconfig(file.string(), b), 0);
  EXPECT_EQ(b.timeMode, '4');
}

TEST_F(ConfigFile, ShortFileReplacesOnlyItsLeadingBytes) {
  spit(file, std::string(30, 'Z'));
  ConfigBlock b = defaultconfig();
  EXPECT_EQ(readconfig(file.string(), b), 30);
  std::string got = bytesof(b);
  EXPECT_EQ(got.substr(0, 30), std::string(30, 'Z'));
  EXPECT_EQ(got.substr(30), bytesof(defaultconfig()).substr(30));
}

TEST_F(ConfigFile, WriteThenReadGivesTheSameBytesAndLeavesNoTemporaryFile) {
  ConfigBlock b = defaultconfig();
  std::memcpy(b.cityName, "Perth WA                ", 24);
  b.reserved[0] = 'r';
  b.reserved[62] = '\xff';
  b.leftColumn = 200;  // any byte survives the round trip
  ASSERT_TRUE(writeconfig(file.string(), b));
  EXPECT_EQ(slurp(file), bytesof(b));

  ConfigBlock back = defaultconfig();
  EXPECT_EQ(readconfig(file.string(), back), 100);
  EXPECT_EQ(bytesof(back), bytesof(b));

  // Writing again replaces the old content and leaves the directory tidy.
  b.timeMode = '4';
  ASSERT_TRUE(writeconfig(file.string(), b));
  EXPECT_EQ(slurp(file), bytesof(b));
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(ConfigFile, LongerFileIsReadForItsFirstHundredBytes) {
  std::string bytes = bytesof(defaultconfig());
  bytes[31] = '4';
  spit(file, bytes + "trailing junk");
  ConfigBlock b = defaultconfig();
  EXPECT_EQ(readconfig(file.string(), b), 100);
  EXPECT_EQ(b.timeMode, '4');
}

TEST_F(ConfigFile, UnwritableDirectoryFailsQuietlyAndKeepsTheOldFile) {
  spit(file, "old settings");
  ::chmod(dir.c_str(), 0555);
  if (::geteuid() == 0) {
    // root writes anyway; use a directory that does not exist instead.
    EXPECT_FALSE(writeconfig((dir / "nowhere" / "DAWNIX.CFG").string(), defaultconfig()));
  } else {
    EXPECT_FALSE(writeconfig(file.string(), defaultconfig()));
  }
  EXPECT_EQ(slurp(file), "old settings");
}

TEST_F(ConfigFile, ALinkIsFollowedAndAReadOnlyFileKept) {
  fs::path real = dir / "real.cfg";
  spit(real, "old");
  fs::create_symlink(real, file);
  ASSERT_TRUE(writeconfig(file.string(), defaultconfig()));
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(slurp(real), bytesof(defaultconfig()));

  if (::geteuid() != 0) {  // root may write any file
    ::chmod(real.c_str(), 0444);
    ConfigBlock b = defaultconfig();
    b.timeMode = '4';
    EXPECT_FALSE(writeconfig(file.string(), b));
    EXPECT_EQ(slurp(real), bytesof(defaultconfig()));
  }
}

TEST_F(ConfigFile, ALinkToAFileNotYetThereCreatesIt) {
  // As a plain create would: the file the link names is made, relative
  // links count from the link's own directory, and chains are followed.
  fs::create_directory(dir / "sub");
  struct Case {
    const char* what;
    fs::path target;
    fs::path made;
  } cases[] = {
      {"absolute", dir / "sub" / "a.cfg", dir / "sub" / "a.cfg"},
      {"relative", "sub/b.cfg", dir / "sub" / "b.cfg"},
      {"chain", "second", dir / "sub" / "c.cfg"},
  };
  fs::create_symlink("sub/c.cfg", dir / "second");
  for (const Case& c : cases) {
    fs::remove(file);
    fs::create_symlink(c.target, file);
    EXPECT_TRUE(writeconfig(file.string(), defaultconfig())) << c.what;
    EXPECT_TRUE(fs::is_symlink(file)) << c.what;
    EXPECT_EQ(slurp(c.made), bytesof(defaultconfig())) << c.what;
  }
  // A loop of links is no file to write.
  fs::remove(file);
  fs::create_symlink("DAWNIX.CFG", file);
  EXPECT_FALSE(writeconfig(file.string(), defaultconfig()));
}

TEST_F(ConfigFile, ReplacingADirectoryFailsAndLeavesNoTemporaryFile) {
  fs::create_directory(file);  // something in the way that rename cannot replace
  fs::create_directory(file / "inside");
  EXPECT_FALSE(writeconfig(file.string(), defaultconfig()));
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(ConfigFile, StaleTemporaryFilesOfOurNameAreRemoved) {
  // What earlier saves may have left: the name, a dot and six characters of
  // mkstemp, unchanged for more than a minute.
  struct Case {
    const char* name;
    const char* content;
    long age;  // seconds since it was last changed
    bool removed;
  };
  const Case cases[] = {
      {"DAWNIX.CFG.a1B2c3", "x", 120, true},
      {"DAWNIX.CFG.ZZZZZZ", "", 61, true},
      {"DAWNIX.CFG.Ab12Cd", "x", 30, false},    // a save may be writing it now
      {"DAWNIX.CFG.backup", "x", 120, false},   // six small letters: a name a user gives
      {"DAWNIX.CFG.a1B2c", "x", 120, false},    // five characters
      {"DAWNIX.CFG.a1B2c34", "x", 120, false},  // seven
      {"DAWNIX.CFG.a1-2c3", "x", 120, false},   // not mkstemp's letters
      {"OTHER.CFG.a1B2c3", "x", 120, false},
      {"DAWNIX.CFGXa1B2c3", "x", 120, false},
      {"DAWNIX.CFG.Big123", std::string(101, 'x').c_str(), 120, false},  // more than a save writes
  };
  std::string big(101, 'x');
  const std::time_t now = std::time(nullptr);
  for (const Case& c : cases) {
    spit(dir / c.name, std::string(c.name).ends_with("Big123") ? big : c.content);
    struct utimbuf times {
      now - c.age, now - c.age
    };
    ASSERT_EQ(::utime((dir / c.name).c_str(), &times), 0);
  }
  fs::create_directory(dir / "DAWNIX.CFG.Dir123");  // no regular file
  spit(dir / "DAWNIX.CFG", std::string(100, 'k'));
  EXPECT_EQ(removestaletemps(file.string()), 2);
  std::set<std::string> left;
  for (auto& e : fs::directory_iterator(dir)) left.insert(e.path().filename().string());
  for (const Case& c : cases) EXPECT_EQ(left.count(c.name), c.removed ? 0u : 1u) << c.name;
  EXPECT_EQ(left.count("DAWNIX.CFG.Dir123"), 1u);
  EXPECT_EQ(slurp(file), std::string(100, 'k'));

  // Through a link the files lie beside the file it names.
  fs::create_directory(dir / "real");
  spit(dir / "real" / "SETTINGS", std::string(100, 's'));
  spit(dir / "real" / "SETTINGS.Q9w8E7", "x");
  struct utimbuf old {
    now - 300, now - 300
  };
  ASSERT_EQ(::utime((dir / "real" / "SETTINGS.Q9w8E7").c_str(), &old), 0);
  fs::remove(file);
  fs::create_symlink("real/SETTINGS", file);
  EXPECT_EQ(removestaletemps(file.string()), 1);
  EXPECT_FALSE(fs::exists(dir / "real" / "SETTINGS.Q9w8E7"));

  // In a directory others may write, what lies there is left to its owners.
  spit(dir / "real" / "SETTINGS.Q9w8E7", "x");
  ASSERT_EQ(::utime((dir / "real" / "SETTINGS.Q9w8E7").c_str(), &old), 0);
  for (mode_t shared : {01777, 0775}) {
    ::chmod((dir / "real").c_str(), shared);
    EXPECT_EQ(removestaletemps(file.string()), 0) << std::oct << shared;
    EXPECT_TRUE(fs::exists(dir / "real" / "SETTINGS.Q9w8E7"));
  }
}

TEST_F(ConfigFile, ASignalDuringTheSaveLeavesNoTemporaryFile) {
  // The hook the signal handlers call: it removes the file being written.
  fs::path temp = dir / "DAWNIX.CFG.Tmp123";
  spit(temp, "half");
  ASSERT_TRUE(platform::setExitFile(temp.c_str()));
  platform::removeExitFile();
  EXPECT_FALSE(fs::exists(temp));
  spit(temp, "again");
  platform::removeExitFile();  // forgotten once removed
  EXPECT_TRUE(fs::exists(temp));
  ASSERT_TRUE(platform::setExitFile(temp.c_str()));
  platform::clearExitFile();
  platform::removeExitFile();
  EXPECT_TRUE(fs::exists(temp));
  EXPECT_FALSE(platform::setExitFile(std::string(5000, 'x').c_str()));
  fs::remove(temp);

  // After a save nothing is left registered: the hook removes nothing.
  ConfigBlock b = defaultconfig();
  ASSERT_TRUE(writeconfig(file.string(), b));
  platform::removeExitFile();
  EXPECT_EQ(slurp(file), bytesof(b));

  // A process killed by a signal in the middle of its save, whose handler
  // calls the hook as the terminal's handlers do: the old file stays whole
  // and no new one is left. The signal comes from a file-size limit that the
  // 100-byte write overruns (SIGXFSZ), so it arrives exactly in the save.
  spit(file, std::string(100, 'o'));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct sigaction sa {};
    sa.sa_handler = [](int sig) {
      platform::removeExitFile();
      signal(sig, SIG_DFL);
      raise(sig);
    };
    sigaction(SIGXFSZ, &sa, nullptr);
    struct rlimit limit {
      50, 50
    };
    setrlimit(RLIMIT_FSIZE, &limit);
    ConfigBlock other = defaultconfig();
    writeconfig(file.string(), other);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(slurp(file), std::string(100, 'o'));
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1);
}

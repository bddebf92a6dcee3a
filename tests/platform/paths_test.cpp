// Where the files are read from and written to: the data directory of a
// private and of an installed copy, the user's XDG directories, and the
// search order of the settings files.
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class Paths : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/dawn_paths.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = pattern;
    bin = (root / "bin").string() + "/";
    share = (root / "share" / "dawnix" / "bundled").string() + "/";
    home = (root / "home").string();
    fs::create_directories(bin);
    fs::create_directories(home);
    saved[0] = keep("HOME"), saved[1] = keep("XDG_CONFIG_HOME"), saved[2] = keep("XDG_DATA_HOME");
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
  }
  void TearDown() override {
    restore("HOME", saved[0]), restore("XDG_CONFIG_HOME", saved[1]);
    restore("XDG_DATA_HOME", saved[2]);
    fs::remove_all(root);
  }

  static std::string keep(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(1, '=') + v : std::string();
  }
  static void restore(const char* name, const std::string& value) {
    if (value.empty())
      ::unsetenv(name);
    else
      ::setenv(name, value.c_str() + 1, 1);
  }
  static void touch(const std::string& path, const std::string& text = "x") {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
  }

  fs::path root;
  std::string bin, share, home;
  std::string saved[3];
};

TEST_F(Paths, DataBesideTheProgramElseInTheShareDirectory) {
  // Neither place has the data: the program's own directory, whose missing
  // files the loaders report.
  EXPECT_EQ(platform::dataDir(bin), bin);
  EXPECT_FALSE(platform::isInstalledCopy(bin));

  // Data right in share/dawnix/ is where the user's own files go with the
  // prefix ~/.local: never taken for the bundled data.
  touch(root.string() + "/share/dawnix/CITIES.DAT");
  EXPECT_EQ(platform::dataDir(bin), bin);
  touch(share + "CITIES.DAT");
  EXPECT_EQ(platform::dataDir(bin), root.string() + "/share/dawnix/bundled/");
  EXPECT_TRUE(platform::isInstalledCopy(bin));

  // A copy beside the program comes first.
  touch(bin + "CITIES.DAT");
  EXPECT_EQ(platform::dataDir(bin), bin);
  EXPECT_FALSE(platform::isInstalledCopy(bin));
}

TEST_F(Paths, UserDirectoriesFollowTheXdgVariables) {
  struct Case {
    const char* config;
    const char* data;
    std::string wantConfig, wantData;
  } cases[] = {
      {nullptr, nullptr, home + "/.config/dawnix/", home + "/.local/share/dawnix/"},
      {"/x/conf", "/y/data/", "/x/conf/dawnix/", "/y/data/dawnix/"},
      // Empty or relative values are ignored, as the XDG rules say.
      {"", "relative/data", home + "/.config/dawnix/", home + "/.local/share/dawnix/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config ? c.config : "unset");
    if (c.config)
      ::setenv("XDG_CONFIG_HOME", c.config, 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    if (c.data)
      ::setenv("XDG_DATA_HOME", c.data, 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(platform::userConfigDir(), c.wantConfig);
    EXPECT_EQ(platform::userDataDir(), c.wantData);
  }
}

// Every combination of copy, user's file and file beside the program.
TEST_F(Paths, SettingsFileSearchOrder) {
  const std::string user = home + "/.config/dawnix/DAWNIX.CFG";
  const std::string beside = bin + "DAWNIX.CFG";
  const std::string shared = share + "DAWNIX.CFG";
  struct Case {
    const char* what;
    bool installed, userFile, besideFile;
    std::string read, write, fallback;
  } cases[] = {
      {"private, none", false, false, false, "", beside, user},
      {"private, beside only", false, false, true, beside, beside, user},
      {"private, user's only", false, true, false, user, user, ""},
      {"private, both: the user's first", false, true, true, user, user, ""},
      {"installed, none", true, false, false, "", user, ""},
      {"installed, user's", true, true, false, user, user, ""},
      // A DAWNIX.CFG in the share directory is never the user's.
      {"installed, one in share", true, false, true, "", user, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root);
    fs::create_directories(bin);
    fs::create_directories(home);
    if (c.installed)
      touch(share + "CITIES.DAT");
    else
      touch(bin + "CITIES.DAT");
    if (c.userFile) touch(user);
    if (c.besideFile) touch(c.installed ? shared : beside);
    platform::SettingsPlace place = platform::settingsPlace(bin, "DAWNIX.CFG");
    EXPECT_EQ(place.readFrom, c.read);
    EXPECT_EQ(place.writeTo, c.write);
    EXPECT_EQ(place.fallback, c.fallback);
  }
}

TEST_F(Paths, ChartSetUpFromTheUserElseBundled) {
  touch(share + "CITIES.DAT");
  EXPECT_EQ(platform::chartConfigFile(bin), share + "DAWNTAB.CFG");
  touch(home + "/.config/dawnix/DAWNTAB.CFG");
  EXPECT_EQ(platform::chartConfigFile(bin), home + "/.config/dawnix/DAWNTAB.CFG");
  // A directory in the file's place is no file of the user's.
  fs::remove(home + "/.config/dawnix/DAWNTAB.CFG");
  fs::create_directory(home + "/.config/dawnix/DAWNTAB.CFG");
  EXPECT_EQ(platform::chartConfigFile(bin), share + "DAWNTAB.CFG");
}

TEST_F(Paths, UsersPlacesAreNeverTheBundledFile) {
  touch(share + "CITIES.DAT", "bundled cities");
  EXPECT_EQ(platform::userPlacesFile(bin), "");
  const std::string own = home + "/.local/share/dawnix/CITIES.DAT";
  touch(own);
  EXPECT_EQ(platform::userPlacesFile(bin), own);

  // Installed into ~/.local: the user's data directory is the share
  // directory's dawnix/, the bundled data one folder below it.
  ::setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
  const std::string besideBundled = root.string() + "/share/dawnix/CITIES.DAT";
  EXPECT_EQ(platform::userPlacesFile(bin), "");
  touch(besideBundled, "my own places");
  EXPECT_EQ(platform::userPlacesFile(bin), besideBundled);
  // The same bytes as the bundled file: a copy an older install left there.
  touch(besideBundled, "bundled cities");
  EXPECT_EQ(platform::userPlacesFile(bin), "");
  // The bundled file itself, reached through a link.
  fs::remove(besideBundled);
  fs::create_symlink(share + "CITIES.DAT", besideBundled);
  EXPECT_EQ(platform::userPlacesFile(bin), "");
}

TEST_F(Paths, UserDirectoriesAreMadePrivate) {
  mode_t mask = ::umask(022);
  std::string dir = home + "/.config/dawnix/";
  EXPECT_TRUE(platform::makeUserDir(dir));
  struct stat st;
  ASSERT_EQ(::stat((home + "/.config").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(platform::makeUserDir(dir)) << "an existing directory is fine";

  // A file where a directory should be: no directory, even for root.
  touch(home + "/blocked");
  EXPECT_FALSE(platform::makeUserDir(home + "/blocked/dawnix/"));
  EXPECT_FALSE(platform::makeUserDir(""));
  ::umask(mask);
}

TEST_F(Paths, ShownPathsWriteTheHomeAsTilde) {
  EXPECT_EQ(platform::shownPath(home + "/.config/dawnix/DAWNIX.CFG"),
            "~/.config/dawnix/DAWNIX.CFG");
  EXPECT_EQ(platform::shownPath(home + "x/DAWNIX.CFG"), home + "x/DAWNIX.CFG");
  EXPECT_EQ(platform::shownPath("/usr/share/dawnix/"), "/usr/share/dawnix/");
  EXPECT_EQ(platform::dirOfFile("/a/b/C.DAT"), "/a/b/");
  EXPECT_EQ(platform::dirOfFile("C.DAT"), "");
}

}  // namespace

// The user's own files: where DAWNIX.CFG is read and saved in a private and
// in an installed copy, the user's own places, and what the about box says
// of them.
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

#include "dawnix/config.h"
#include "session.h"
#include "solar/citydb.h"

using namespace dawnixtest;

namespace {

// A settings file whose city is `city`.
void settingsfor(const fs::path& path, const char* city) {
  fs::create_directories(path.parent_path());
  ConfigBlock b = defaultconfig();
  std::string name = city;
  name.resize(24, ' ');
  std::memcpy(b.cityName, name.data(), 24);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(&b), sizeof b);
}
// The city a settings file holds, blanks cut; empty when there is no file.
std::string cityin(const fs::path& path) {
  std::string bytes = slurp(path);
  if (bytes.size() < 24) return {};
  std::string name = bytes.substr(0, 24);
  return name.substr(0, name.find_last_not_of(' ') + 1);
}
// The first screen row that holds text, or empty.
std::string rowwith(const std::string& text) {
  for (int r = 1; r <= 25; ++r)
    if (row(r).find(text) != std::string::npos) return row(r);
  return {};
}
bool showscity(const char* city) { return shows(std::string("City..................: ") + city); }
std::string cityline(std::string name, const char* coords) {
  name.resize(24, ' ');
  return name + coords + "\r\n";
}

// Picks Tulsa OK in the city list: from the main screen, or in the list
// that a first start opens.
const Input kPickTulsaFromMain = Input{kF4} + typed("tu") + kEnter;
const Input kPickTulsaInList = typed("tu") + kEnter;

}  // namespace

class UserFiles : public Session {};

// A private copy: the user's file first, else the one beside the program;
// saved where it was read (beside the program when none was), and in the
// user's file when that place cannot be written.
TEST_F(UserFiles, PrivateCopySettingsSearchOrder) {
  struct Case {
    const char* what;
    const char* userCity;    // in the user's file, or none
    const char* besideCity;  // beside the program, or none
    bool besideBlocked;      // beside the program cannot be written
    const char* shown;       // the city the run starts on; null: the city list
    const char* wantUser;    // the user's file's city after the run ("" none)
    const char* wantBeside;  // the beside file's city after the run ("" none)
  } cases[] = {
      {"both: the user's is read and saved", "Denver CO", "Chicago IL", false, "Denver CO",
       "Tulsa OK", "Chicago IL"},
      {"beside only: read and saved there", nullptr, "Chicago IL", false, "Chicago IL", "",
       "Tulsa OK"},
      {"none: saved beside", nullptr, nullptr, false, nullptr, "", "Tulsa OK"},
      {"none, beside blocked: saved in the user's file", nullptr, nullptr, true, nullptr,
       "Tulsa OK", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir / "home");
    fs::remove(dir / "DAWNIX.CFG");
    if (c.userCity) settingsfor(userConfig / "DAWNIX.CFG", c.userCity);
    if (c.besideCity) settingsfor(dir / "DAWNIX.CFG", c.besideCity);
    // A link into a directory that is not there: it cannot be written, not
    // even by root.
    if (c.besideBlocked) fs::create_symlink(dir / "missing" / "DAWNIX.CFG", dir / "DAWNIX.CFG");

    then({}, [&c] {
      if (c.shown)
        EXPECT_TRUE(showscity(c.shown)) << screen();
      else
        EXPECT_TRUE(shows("Select City")) << screen();
    });
    then(c.shown ? kPickTulsaFromMain : kPickTulsaInList,
         [] { EXPECT_TRUE(showscity("Tulsa OK")) << screen(); });
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(cityin(userConfig / "DAWNIX.CFG"), c.wantUser);
    if (c.besideBlocked)
      EXPECT_TRUE(fs::is_symlink(dir / "DAWNIX.CFG")) << "the link is left as it was";
    else
      EXPECT_EQ(cityin(dir / "DAWNIX.CFG"), c.wantBeside);
    if (*c.wantUser && !c.userCity) {
      struct stat st {};
      ASSERT_EQ(::stat(userConfig.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0700u) << "the user's directory is made private";
    }
    if (!*c.wantUser) {
      EXPECT_FALSE(fs::exists(dir / "home")) << "nothing made for the user";
    }
  }
}

TEST_F(UserFiles, SettingsThatCannotBeSavedAnywhereAreReportedAfterTheScreen) {
  fs::create_symlink(dir / "missing" / "DAWNIX.CFG", dir / "DAWNIX.CFG");
  // The user's configuration directory lies under a plain file.
  std::ofstream(dir / "plainfile") << "x";
  ::setenv("XDG_CONFIG_HOME", (dir / "plainfile" / "config").c_str(), 1);
  then(kPickTulsaInList);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(), 0) << "the exit status stays 0";
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Settings not saved: cannot write " +
                (dir / "plainfile/config/dawnix/DAWNIX.CFG").string() + "\r\n");
  EXPECT_FALSE(platform::screenStarted()) << "the line comes after the screen is given back";
}

// An installed copy (the program in bin/, the data in share/dawnix/bundled/)
// keeps its settings in the user's file only, never in the share directory.
TEST_F(UserFiles, InstalledCopyReadsAndWritesTheUsersFileOnly) {
  fs::path share = dir / "share" / "dawnix" / "bundled";
  fs::create_directories(share);
  fs::create_directories(dir / "bin");
  fs::rename(dir / "CITIES.DAT", share / "CITIES.DAT");
  fs::rename(dir / "TIMEZONE.DAT", share / "TIMEZONE.DAT");
  settingsfor(share / "DAWNIX.CFG", "Chicago IL");
  programAt = dir / "bin";

  // First start: no user's file, so the defaults and the city list.
  then({}, [] { EXPECT_TRUE(shows("Select City")) << screen(); });
  then(kPickTulsaInList, [] { EXPECT_TRUE(showscity("Tulsa OK")) << screen(); });
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(cityin(userConfig / "DAWNIX.CFG"), "Tulsa OK");
  EXPECT_EQ(cityin(share / "DAWNIX.CFG"), "Chicago IL");
  EXPECT_FALSE(fs::exists(dir / "bin" / "DAWNIX.CFG"));

  // Started again, on the same city; the about box says where the files are.
  then({}, [] { EXPECT_TRUE(showscity("Tulsa OK")) << screen(); });
  // (a path too long for the box keeps its end, the part that names the file).
  then({kF1}, [] {
    std::string data = rowwith("Data: "), settings = rowwith("Settings: ");
    EXPECT_NE(data.find("Data: "), std::string::npos) << screen();
    EXPECT_NE(data.find("/share/dawnix/bundled/ "), std::string::npos) << screen();
    EXPECT_NE(settings.find("Settings: "), std::string::npos) << screen();
    EXPECT_NE(settings.find("/config/dawnix/DAWNIX.CFG "), std::string::npos) << screen();
  });
  then(typed("c"));
  EXPECT_EQ(run(), 0);
}

// The user's own CITIES.DAT adds its cities; one of a bundled city's name
// comes first, so that the configured name finds it.
TEST_F(UserFiles, UsersOwnPlacesJoinTheBundledCities) {
  fs::create_directories(userData);
  std::ofstream(userData / "CITIES.DAT", std::ios::binary)
      << "* my own places\r\n"
      << cityline("Denver CO", "N10 00 W 10 00 MST Y    ")
      << cityline("Zagreb HR", "N45 49 E 15 59 CET Y    ");
  settingsfor(dir / "DAWNIX.CFG", "Denver CO");

  then({}, [] {
    EXPECT_TRUE(showscity("Denver CO")) << screen();
    EXPECT_TRUE(shows("Latitude..............:  10 Deg 00 Mins  N")) << screen();
  });
  // The list holds both Denvers, the user's first, and Zagreb at its end.
  then(Input{kF4}, [] {
    std::string s = screen();
    std::size_t first = s.find("Denver CO");
    ASSERT_NE(first, std::string::npos) << s;
    EXPECT_NE(s.find("Denver CO", first + 1), std::string::npos) << s;
  });
  then(typed("za") + kEnter, [] {
    EXPECT_TRUE(showscity("Zagreb HR")) << screen();
    EXPECT_TRUE(shows("Longitude.............:  15 Deg 59 Mins  E")) << screen();
  });
  then({kF1}, [] { EXPECT_TRUE(shows("Places: ")) << screen(); });
  then(typed("c"));
  EXPECT_EQ(run(), 0);
}

// Own places past the bundled file's limit are all in the list; those past
// the list's own limit are named in the about box, over its place lines.
TEST_F(UserFiles, OwnPlacesPastTheBundledLimitAreListedAndTheRestNamed) {
  fs::create_directories(userData);
  std::ofstream places(userData / "CITIES.DAT", std::ios::binary);
  // A long comment whose tail reads like a city stays a comment.
  places << "*" << std::string(80, '-') << cityline("Denver CO", "N10 00 W 10 00 MST Y    ");
  char name[24];
  for (int i = 0; i < kOwnCitiesMax + 2; ++i) {
    std::snprintf(name, sizeof name, "Place %05d", i);
    places << cityline(name, "N41 52 W 87 38 CST Y    ");
  }
  places.close();
  settingsfor(dir / "DAWNIX.CFG", "Place 29999");
  then({}, [] {
    EXPECT_TRUE(showscity("Place 29999")) << screen();
    EXPECT_TRUE(shows("Latitude..............:  41 Deg 52 Mins  N")) << screen();
  });
  then(Input{kF4} + typed("den") + kEnter, [] {
    EXPECT_TRUE(showscity("Denver CO")) << screen();
    EXPECT_FALSE(shows("10 Deg 00 Mins")) << screen();
  });
  then({kF1}, [] {
    EXPECT_TRUE(shows("2 own places not loaded: the list is full")) << screen();
    EXPECT_TRUE(shows("Places: ")) << screen();
  });
  then(typed("c"));
  EXPECT_EQ(run(), 0);
}

TEST_F(UserFiles, APrivateCopyWithoutFilesOfTheUsersShowsNoPlaces) {
  settingsfor(dir / "DAWNIX.CFG", "Denver CO");
  then({kF1}, [] {
    EXPECT_TRUE(shows("Version 1.2")) << screen();
    EXPECT_FALSE(shows("Data: ")) << screen();
    EXPECT_FALSE(shows("Settings: ")) << screen();
  });
  then(typed("c"));
  EXPECT_EQ(run(), 0);
}

using UserFilesDeath = UserFiles;

TEST_F(UserFilesDeath, AFaultyOwnCitiesFileEndsTheStartNamingIt) {
  fs::create_directories(userData);
  std::ofstream(userData / "CITIES.DAT", std::ios::binary)
      << cityline("Somewhere XX", "n35 28 W 097 31 CST Y    ");
  std::string message = "Invalid File: " + (userData / "CITIES.DAT").string() + "\r\n";
  EXPECT_EXIT(run(), testing::ExitedWithCode(1), testing::HasSubstr(message));
  EXPECT_FALSE(fs::exists(dir / "DAWNIX.CFG"));
}

namespace {

// Two throw-away users for the test's life: made with useradd, removed with
// userdel, also when the test fails.
class TwoUsers {
 public:
  TwoUsers() {
    const std::string tag = std::to_string(::getpid());
    for (std::string* name : {&attacker_, &victim_}) {
      *name = (name == &attacker_ ? "dwxa" : "dwxv") + tag;
      std::string add = "useradd -M -N -s /usr/sbin/nologin " + *name + " 2>/dev/null";
      if (std::system(add.c_str()) != 0) return;
    }
    ready_ = uidof(attacker_) > 0 && uidof(victim_) > 0;
  }
  ~TwoUsers() {
    for (const std::string& name : {attacker_, victim_})
      if (!name.empty()) std::system(("userdel " + name + " 2>/dev/null").c_str());
  }
  bool ready() const { return ready_; }
  uid_t attacker() const { return uidof(attacker_); }
  uid_t victim() const { return uidof(victim_); }
  static gid_t groupof(uid_t uid) { return ::getpwuid(uid)->pw_gid; }

 private:
  static uid_t uidof(const std::string& name) {
    const passwd* pw = ::getpwnam(name.c_str());
    return pw ? pw->pw_uid : 0;
  }
  std::string attacker_, victim_;
  bool ready_ = false;
};

// Runs `body` in a child process as user `uid`; its status (0: done).
int asuser(uid_t uid, const std::function<int()>& body) {
  pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(TwoUsers::groupof(uid)) != 0 || ::setuid(uid) != 0)
      ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

// A shared copy in a world-writable sticky directory: one user plants
// DAWNIX.CFG as a link to another user's private file. When that user runs
// the program there and leaves, the link is not followed: the private file
// and a small file named like a save's leftover beside it stay as they were,
// and the settings go to the user's own file.
TEST_F(UserFiles, ALinkAnotherUserPlantedInASharedDirectoryIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make two users";
  TwoUsers users;
  if (!users.ready()) GTEST_SKIP() << "useradd is not available";
  ::chmod(dir.c_str(), 0755);
  const fs::path shared = dir / "shared", home = dir / "victim";
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  for (const char* name : {"CITIES.DAT", "TIMEZONE.DAT"}) fs::copy_file(dir / name, shared / name);
  fs::create_directory(home);
  const fs::path notes = home / "notes.txt", leftover = home / "notes.txt.Ab12Cd";
  std::ofstream(notes) << "the victim's notes\n";
  std::ofstream(leftover) << "draft\n";
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  fs::last_write_time(leftover, old);
  for (const fs::path& p : {home, notes, leftover})
    ASSERT_EQ(::chown(p.c_str(), users.victim(), TwoUsers::groupof(users.victim())), 0);
  ::chmod(home.c_str(), 0700);

  ASSERT_EQ(asuser(users.attacker(),
                   [&] { return ::symlink(notes.c_str(), (shared / "DAWNIX.CFG").c_str()); }),
            0);
  programAt = shared;
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
  EXPECT_EQ(asuser(users.victim(), [&] { return run(); }), 0);

  EXPECT_EQ(slurp(notes), "the victim's notes\n");
  EXPECT_TRUE(fs::exists(leftover));
  EXPECT_TRUE(fs::is_symlink(shared / "DAWNIX.CFG"));
  const fs::path own = home / ".config" / "dawnix" / "DAWNIX.CFG";
  EXPECT_EQ(slurp(own).size(), 100u);
  struct stat st {};
  EXPECT_EQ(::stat(own.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, users.victim());

  // A directory anyone may write, not sticky, with the other user's own
  // DAWNIX.CFG that anyone may write: the user's save does not replace it
  // either; the settings go to the user's own file again.
  const fs::path open = dir / "open";
  fs::create_directory(open);
  ::chmod(open.c_str(), 0777);
  for (const char* name : {"CITIES.DAT", "TIMEZONE.DAT"}) fs::copy_file(dir / name, open / name);
  const std::string theirs = "the other user's settings";
  ASSERT_EQ(asuser(users.attacker(),
                   [&] {
                     std::ofstream(open / "DAWNIX.CFG") << theirs;
                     return ::chmod((open / "DAWNIX.CFG").c_str(), 0666);
                   }),
            0);
  fs::remove(own);
  programAt = open;
  EXPECT_EQ(asuser(users.victim(), [&] { return run(); }), 0);
  EXPECT_EQ(slurp(open / "DAWNIX.CFG"), theirs);
  EXPECT_EQ(::stat((open / "DAWNIX.CFG").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, users.attacker());
  EXPECT_EQ(slurp(own).size(), 100u);
}

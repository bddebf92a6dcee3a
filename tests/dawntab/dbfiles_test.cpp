// dawntab's rules for its database files and its messages for a load that
// failed: the loader itself is tested in solar's tests.
#include "dawntab/setup/dbfiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "solar/usercities.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the progress display that loadcitydb requires as an argument; every callback does
// nothing, so the tests check only the load's result.
class NoProgress : public LoadProgress {
 public:
  void progressopen(const char*) override {}
  void progressstep(int) override {}
  void progressclose() override {}
};

class DawntabDbFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place with a unique suffix, so this must be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/dawntab_dbfiles.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& content) {
    // The temporary stream is closed at the end of the statement, so the bytes are on file before
    // a loader opens it. Each call replaces the earlier content, and binary mode keeps the CR LF
    // pairs as given.
    std::ofstream(dir_ / "CITIES.DAT", std::ios::binary) << content;
  }
  // The trailing slash matters: the expected messages below are this string with the file name
  // directly appended.
  std::string dir() const { return dir_.string() + "/"; }
  fs::path dir_;
};

const std::string kOkc = "Oklahoma City ok        N35 28 W 97 31 CST Y    \r\n";  // 50 bytes

// The wording differs by kind: a missing file's name is followed by a full stop, an invalid file's
// is not, and the memory message leaves the name out.
TEST(DawntabLoadMessages, NameTheFile) {
  EXPECT_EQ(chartloadmessage(LoadError::missingFile, "CITIES.DAT"),
            "Missing File: CITIES.DAT.\r\n");
  EXPECT_EQ(chartloadmessage(LoadError::missingFile, "TIMEZONE.DAT"),
            "Missing File: TIMEZONE.DAT.\r\n");
  EXPECT_EQ(chartloadmessage(LoadError::invalidFile, "CITIES.DAT"), "Invalid File: CITIES.DAT\r\n");
  EXPECT_EQ(chartloadmessage(LoadError::insufficientMemory, "CITIES.DAT"),
            "Insufficient Memory.\r\n");
  EXPECT_EQ(chartloadmessage(LoadError::none, "CITIES.DAT"), "");
}

TEST_F(DawntabDbFiles, CityLinesByTheProgramsRules) {
  // Names upper-cased in 25-byte slots, zero-terminated; a line of 44 bytes
  // with its line end is too short, an empty line is skipped.
  NoProgress progress;
  write(kOkc + "\r\n" + kOkc);
  CityLoad loaded = loadcitydb(dir().c_str(), nullptr, kChartFiles, progress);
  ASSERT_TRUE(loaded.ok());
  ASSERT_EQ(loaded.cities.count, 2);
  EXPECT_EQ(std::string(loaded.cities.name(0)), "OKLAHOMA CITY OK        ");
  // 42 characters plus CR LF make the 44-byte line; the good line before it does not save the
  // load.
  write(kOkc + kOkc.substr(0, 42) + "\r\n");
  EXPECT_EQ(loadcitydb(dir().c_str(), nullptr, kChartFiles, progress).failure.kind,
            LoadError::invalidFile);
}

TEST_F(DawntabDbFiles, TheUsersFileIsNamedByItsPath) {
  write("Somewhere XX            n35 28 W 097 31 CST Y    \r\n");
  CityLoad own = loadusercities(dir().c_str(), kChartFiles);
  ASSERT_FALSE(own.ok());
  EXPECT_EQ(chartloadmessage(own.failure.kind, own.failure.path),
            "Invalid File: " + dir() + "CITIES.DAT\r\n");
  // With the file gone, the same call must now report it missing, still by its full path.
  fs::remove(dir_ / "CITIES.DAT");
  own = loadusercities(dir().c_str(), kChartFiles);
  ASSERT_FALSE(own.ok());
  EXPECT_EQ(chartloadmessage(own.failure.kind, own.failure.path),
            "Missing File: " + dir() + "CITIES.DAT.\r\n");
}

}  // namespace

#include "solar/linefile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class LineFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters with the name it creates, so this must be a writable
    // array.
    char pattern[] = "/tmp/linefile_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }
  void write(const char* name, const std::string& content) {
    // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
    // statement, so the content is on file before a test opens it.
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }

  fs::path dir_;
};

// Every piece of the file, pieces of at most `limit` bytes.
std::vector<std::string> pieces(LineFile& file, int limit = 81) {
  std::vector<std::string> all;
  std::vector<char> piece(static_cast<size_t>(limit));
  // A return of 0 ends the file. The returned length, not a terminator, bounds each piece.
  while (int n = file.next(piece.data(), limit))
    all.emplace_back(piece.data(), static_cast<size_t>(n));
  return all;
}

using Pieces = std::vector<std::string>;

TEST_F(LineFileTest, AByteOrderMarkAtTheStartIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    std::string content;
    Pieces expected;
  };
  const Case cases[] = {
      {"before the first line", bom + "one\r\ntwo\n", {"one\r\n", "two\n"}},
      {"and nothing else", bom, {}},
      {"before an empty line", bom + "\r\nx", {"\r\n", "x"}},
      {"twice: the second is the line's", bom + bom + "x\n", {bom + "x\n"}},
      {"not at the start", "x\n" + bom + "y\n", {"x\n", bom + "y\n"}},
      {"only part of one",
       "\xEF\xBB"
       "x\n",
       {"\xEF\xBB"
        "x\n"}},
      {"none", "one\n", {"one\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("F", c.content);
    LineFile file;
    ASSERT_TRUE(file.openregular(path("F").c_str()));
    EXPECT_EQ(pieces(file), c.expected);
    // Read again from the start: skipped again.
    ASSERT_TRUE(file.rewind());
    EXPECT_EQ(pieces(file), c.expected);
  }
  // A piece limit does not count the mark.
  write("F", bom + "abcdef\n");
  LineFile file;
  ASSERT_TRUE(file.open(path("F").c_str()));
  // The seven bytes after the mark come as 3, 3 and 1, so a line end can be a piece of its own.
  EXPECT_EQ(pieces(file, 3), (Pieces{"abc", "def", "\n"}));
}

TEST_F(LineFileTest, OnlyARegularFileOpensAsOne) {
  write("REGULAR", "line\n");
  ASSERT_EQ(mkfifo(path("FIFO").c_str(), 0644), 0);
  fs::create_directory(dir_ / "DIR");
  fs::create_symlink("/dev/zero", dir_ / "ZERO");
  fs::create_symlink("REGULAR", dir_ / "LINK");
  struct Case {
    const char* name;
    bool regular;  // openregular opens it
    bool any;      // open opens it
  };
  // open of a FIFO without a writer would wait: it is not tried.
  const Case cases[] = {
      {"REGULAR", true, true}, {"LINK", true, true},  {"FIFO", false, false},
      {"DIR", false, false},   {"ZERO", false, true}, {"NONE", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineFile file;
    EXPECT_EQ(file.openstream(path(c.name).c_str()), c.regular);
    EXPECT_EQ(file.openregular(path(c.name).c_str()), c.regular);
    EXPECT_EQ(file.isopen(), c.regular);
    if (std::string(c.name) != "FIFO") {
      EXPECT_EQ(file.open(path(c.name).c_str()), c.any);
    }
  }
  // What opens as a regular file reads as one, and blocks on nothing.
  LineFile file;
  ASSERT_TRUE(file.openregular(path("LINK").c_str()));
  EXPECT_EQ(file.length(), 5);
  EXPECT_EQ(pieces(file), (Pieces{"line\n"}));
}

TEST_F(LineFileTest, StandardInputSkipsTheMarkToo) {
  // The literal is split after the mark because the f of "first" would otherwise count as another
  // hex digit of the last escape.
  write("IN",
        "\xEF\xBB\xBF"
        "first\nsecond\n");
  int in = ::open(path("IN").c_str(), O_RDONLY);
  ASSERT_GE(in, 0);
  {
    // The inner block destroys the LineFile before the descriptor is tested below.
    LineFile file;
    ASSERT_TRUE(file.openfd(in));
    EXPECT_EQ(pieces(file), (Pieces{"first\n", "second\n"}));
  }
  // Closing the line file left the descriptor open.
  EXPECT_NE(fcntl(in, F_GETFD), -1);
  ::close(in);
}

}  // namespace

namespace {

// A file read through its small buffer gives the pieces of one read whole:
// pieces across the refills, the mark at the start, a last line without a
// line end, and the same again after rewind.
TEST_F(LineFileTest, AStreamedFileReadsAsAWholeOne) {
  std::string content = "\xEF\xBB\xBF* first\r\n";
  for (int i = 0; i < 3000; ++i)
    content += std::string(static_cast<size_t>(i % 97), 'a' + i % 26) + "\r\n";
  content += "last";
  write("BIG", content);
  LineFile whole, stream;
  ASSERT_TRUE(whole.openregular(path("BIG").c_str()));
  ASSERT_TRUE(stream.openstream(path("BIG").c_str()));
  EXPECT_EQ(stream.length(), static_cast<long>(content.size()));
  Pieces expected = pieces(whole);
  ASSERT_GT(content.size(), 100000u);  // many refills of the buffer
  EXPECT_EQ(expected.front(), "* first\r\n");
  EXPECT_EQ(expected.back(), "last");
  EXPECT_EQ(pieces(stream), expected);
  ASSERT_TRUE(stream.rewind());
  EXPECT_EQ(pieces(stream), expected);
  // Viewed in place, and copied only where a piece spans two refills.
  ASSERT_TRUE(stream.rewind());
  Pieces viewed;
  char scratch[81];
  const char* piece = nullptr;
  while (int n = stream.nextview(piece, scratch, 81))
    viewed.emplace_back(piece, static_cast<size_t>(n));
  EXPECT_EQ(viewed, expected);
}

}  // namespace

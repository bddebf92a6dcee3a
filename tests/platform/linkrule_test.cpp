// The link rule: which links are followed to a user's file and which old
// files a save may replace, as decisions on stat records, then followlinks
// over links of the test's own user.
#include "platform/linkrule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::linkfollowable;
using platform::mayreplace;
using platform::owndirectory;

// Plain numbers for made-up records: the decision tests need neither these accounts nor root
// rights.
constexpr uid_t kUser = 1000, kOther = 1001, kRoot = 0;

// Only owner and mode are filled in and the rest stays zero, so the decisions under test can draw
// on nothing else.
struct stat entry(uid_t owner, mode_t mode) {
  struct stat st {};
  st.st_uid = owner;
  st.st_mode = mode;
  return st;
}

// In these cases the user's own link is followed everywhere. Another's link is followed only if
// its owner also owns the directory and neither group nor others may write there: root's link
// passes in root's 0755 directory but fails in the 01777 one.
TEST(LinkRule, LinksInDirectoriesOthersMayWriteAreFollowedOnlyWhenTheUsersOwn) {
  struct {
    const char* what;
    uid_t linkOwner, dirOwner;
    mode_t dirMode;
    bool followed;
  } cases[] = {
      {"own link in a shared sticky directory", kUser, kRoot, S_IFDIR | 01777, true},
      {"other's link in a shared sticky directory", kOther, kRoot, S_IFDIR | 01777, false},
      {"root's link in a shared sticky directory", kRoot, kRoot, S_IFDIR | 01777, false},
      {"other's link in a group-writable directory", kOther, kOther, S_IFDIR | 0775, false},
      {"other's link in a world-writable directory", kOther, kOther, S_IFDIR | 0777, false},
      {"own link in the user's own directory", kUser, kUser, S_IFDIR | 0700, true},
      {"the owner's link in a directory only it writes", kRoot, kRoot, S_IFDIR | 0755, true},
      {"other's link in the user's own directory", kOther, kUser, S_IFDIR | 0755, false},
      {"other's link in a third user's directory", kOther, kRoot, S_IFDIR | 0755, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(
        linkfollowable(entry(c.linkOwner, S_IFLNK | 0777), entry(c.dirOwner, c.dirMode), kUser),
        c.followed)
        << c.what;
}

// Stricter than the rule for links: a file of another owner may be replaced only in a directory
// the user owns and nobody else may write. Root's file in root's 0755 directory is therefore
// refused, although a link there would be followed.
TEST(LinkRule, AnotherUsersFileIsReplacedOnlyInTheUsersOwnDirectory) {
  struct {
    const char* what;
    uid_t fileOwner, dirOwner;
    mode_t dirMode;
    bool replaced;
  } cases[] = {
      {"own file in a shared sticky directory", kUser, kRoot, S_IFDIR | 01777, true},
      {"other's file in a shared sticky directory", kOther, kRoot, S_IFDIR | 01777, false},
      {"other's file in a group-writable shared directory", kOther, kOther, S_IFDIR | 02775, false},
      {"other's file in the user's own directory", kOther, kUser, S_IFDIR | 0700, true},
      {"other's file in the user's directory that the group may write", kOther, kUser,
       S_IFDIR | 0770, false},
      {"root's file in root's directory", kRoot, kRoot, S_IFDIR | 0755, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mayreplace(entry(c.fileOwner, S_IFREG | 0666), entry(c.dirOwner, c.dirMode), kUser),
              c.replaced)
        << c.what;
  EXPECT_TRUE(owndirectory(entry(kUser, S_IFDIR | 0755), kUser));
  // 0757 differs from 0755 only in the write bit for others, which is enough to refuse it.
  EXPECT_FALSE(owndirectory(entry(kUser, S_IFDIR | 0757), kUser));
  EXPECT_FALSE(owndirectory(entry(kOther, S_IFDIR | 0700), kUser));
}

// The test's own links in its own directory are followed, relative ones from
// their own directory, chains to their end; a loop gives nothing.
TEST(LinkRule, FollowLinksWalksTheUsersOwnChains) {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char tmpl[] = "/tmp/dawn_linkrule_XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  const fs::path dir = tmpl;
  fs::create_directory(dir / "sub");
  fs::create_symlink("sub/second", dir / "first");
  // Relative to sub, where this link lies, so the chain ends at sub/target.cfg and not at
  // target.cfg beside "first". The target is never created: the end of a chain need not exist.
  fs::create_symlink("target.cfg", dir / "sub" / "second");
  fs::create_symlink("loop", dir / "loop");
  EXPECT_EQ(platform::followlinks((dir / "first").string()), (dir / "sub" / "target.cfg").string());
  // Nothing named "plain" exists, and a path that is no link comes back unchanged.
  EXPECT_EQ(platform::followlinks((dir / "plain").string()), (dir / "plain").string());
  EXPECT_EQ(platform::followlinks((dir / "loop").string()), "");
  fs::remove_all(dir);
}

}  // namespace

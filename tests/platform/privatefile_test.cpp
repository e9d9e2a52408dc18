// Files written for the user: owner-only, never over another, never half there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../scratchdir.h"
#include "platform/privatefile.h"

namespace {

// Gives the permission bits alone, without the file type. A missing path gives 0, which matches
// none of the modes expected below.
mode_t modeof(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

TEST(PrivateFile, MakesTheFolderAndNeverOverwrites) {
  ScratchDir dir;
  std::string p1, p2, p3;
  ASSERT_EQ(writenewfile("quotes", "a.txt", "one\n", p1), "");
  ASSERT_EQ(writenewfile("quotes", "a.txt", "two\n", p2), "");
  // The trailing slash must not double up in the returned path. The number goes before the
  // extension and counts on from the names already taken.
  ASSERT_EQ(writenewfile("quotes/", "a.txt", "three\n", p3), "");
  EXPECT_EQ(p1, "quotes/a.txt");
  EXPECT_EQ(p2, "quotes/a-2.txt");
  EXPECT_EQ(p3, "quotes/a-3.txt");
  EXPECT_EQ(dir.read("quotes/a.txt"), "one\n");
  EXPECT_EQ(dir.read("quotes/a-2.txt"), "two\n");
  EXPECT_EQ(modeof("quotes"), 0700u);
  EXPECT_EQ(modeof(p1), 0600u);
  // Nothing is left beside the quotes.
  std::vector<FolderEntry> files;
  ASSERT_EQ(listfolder("quotes", "", files), "");
  EXPECT_EQ(files.size(), 3u);
}

// A copy made again replaces its file: owner-only like the first, nothing left beside it.
TEST(PrivateFile, ReplaceWritesOverTheSameName) {
  ScratchDir dir;
  std::string p1, p2;
  ASSERT_EQ(replacefile("quotes", "a.pdf", "one", p1), "");
  ASSERT_EQ(replacefile("quotes", "a.pdf", "two", p2), "");
  EXPECT_EQ(p1, "quotes/a.pdf");
  EXPECT_EQ(p2, p1);
  EXPECT_EQ(dir.read("quotes/a.pdf"), "two");
  EXPECT_EQ(modeof(p2), 0600u);
  std::vector<FolderEntry> files;
  ASSERT_EQ(listfolder("quotes", "", files), "");
  EXPECT_EQ(files.size(), 1u);
  dir.write("plain", "x");
  EXPECT_EQ(replacefile("plain", "a.pdf", "x", p1), "plain: not a folder");
}

// These functions return an empty string for success and otherwise the reason, so each check looks
// at the text itself.
TEST(PrivateFile, FailuresSayWhy) {
  ScratchDir dir;
  dir.write("plain", "x");
  std::string path;
  EXPECT_EQ(writenewfile("plain", "a.txt", "x", path), "plain: not a folder");
  // One missing folder level is created, but not its missing parent too.
  EXPECT_NE(writenewfile("missing/deeper", "a.txt", "x", path).find("No such file"), std::string::npos);
  if (::geteuid() != 0) {  // root writes anywhere
    ASSERT_EQ(::mkdir("locked", 0500), 0);
    EXPECT_NE(writenewfile("locked", "a.txt", "x", path).find("Permission denied"), std::string::npos);
  }
  // The output path is set on success alone; it is still empty after all the failures above.
  EXPECT_TRUE(path.empty());
  std::string text;
  EXPECT_NE(readsmallfile("missing.txt", 100, text), "");
  EXPECT_EQ(readsmallfile(".", 100, text), ".: not a plain file");
  // One byte over the limit of 100, the smallest size that must be refused.
  dir.write("big", std::string(101, 'x'));
  EXPECT_EQ(readsmallfile("big", 100, text), "big: too large");
  EXPECT_EQ(readsmallfile("plain", 100, text), "");
  EXPECT_EQ(text, "x");
}

TEST(PrivateFile, ListsPlainFilesBySuffix) {
  ScratchDir dir;
  std::vector<FolderEntry> files;
  EXPECT_EQ(listfolder("none", ".txt", files), "");  // not made yet: no quotes
  EXPECT_TRUE(files.empty());
  ASSERT_EQ(::mkdir("q", 0700), 0);
  // A folder whose name has the right suffix, to show that the type counts as well as the name.
  ASSERT_EQ(::mkdir("q/sub.txt", 0700), 0);
  dir.write("q/a.txt", "");
  // Has the suffix too, but names starting with a dot are left out.
  dir.write("q/.hidden.txt", "");
  dir.write("q/b.bak", "");
  ASSERT_EQ(listfolder("q", ".txt", files), "");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].name, "a.txt");
}

// Written over in place: a link at the name is replaced, never followed; the mode is the one
// given; a folder that is not there is not made.
TEST(PrivateFile, RewriteReplacesALinkAndKeepsTheModeGiven) {
  ScratchDir dir;
  dir.write("victim", "theirs\n");
  ASSERT_EQ(::symlink("victim", "f.txt"), 0);
  EXPECT_EQ(rewritefile("f.txt", "mine\n", 0640), "");
  EXPECT_EQ(dir.read("victim"), "theirs\n");
  EXPECT_EQ(dir.read("f.txt"), "mine\n");
  struct stat st {};
  ASSERT_EQ(::lstat("f.txt", &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(modeof("f.txt"), 0640u);
  EXPECT_NE(rewritefile("none/f.txt", "x", 0600), "");
  EXPECT_FALSE(dir.exists("none"));
  std::vector<FolderEntry> files;
  ASSERT_EQ(listfolder(".", "", files), "");
  EXPECT_EQ(files.size(), 2u) << "a scratch file left beside it";
}

}  // namespace

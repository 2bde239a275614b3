/*
 * Tests the path helpers: Windows-style paths turned into native ones, a folder joined with a
 * relative Windows path, the .exe ending stripped from a program name, the running program's
 * folder, and blank trimming.
 */
#include "common/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Paths, ToNativePath) {
  EXPECT_EQ(common::ToNativePath("C:\\"), "/");
  EXPECT_EQ(common::ToNativePath("C:"), "/");
  EXPECT_EQ(common::ToNativePath("d:\\films\\a b.swf"), "/films/a b.swf");
  // A drive letter with no backslash after it still maps to the root, so the rest gains a leading
  // slash.
  EXPECT_EQ(common::ToNativePath("C:films"), "/films");
  EXPECT_EQ(common::ToNativePath("options\\skin1.bmf"), "options/skin1.bmf");
  // A path already in native form passes through unchanged; doubled slashes and dot segments are
  // not folded.
  EXPECT_EQ(common::ToNativePath("/a//b/../c"), "/a//b/../c");
  EXPECT_EQ(common::ToNativePath(""), "");
  // Only a letter before the colon counts as a drive, so a digit leaves the text as it is.
  EXPECT_EQ(common::ToNativePath("1:x"), "1:x");
}

TEST(Paths, JoinPath) {
  EXPECT_EQ(common::JoinPath("/opt/p", "options\\skin1.bmf"), "/opt/p/options/skin1.bmf");
  EXPECT_EQ(common::JoinPath("/", "settings.inf"), "/settings.inf");
  EXPECT_EQ(common::JoinPath("", "a"), "a");
}

TEST(Paths, ProgramFileName) {
  EXPECT_EQ(common::ProgramFileName("needplayer.exe"), "needplayer");
  EXPECT_EQ(common::ProgramFileName("CONFIG.EXE"), "CONFIG");
  EXPECT_EQ(common::ProgramFileName("plyvanto"), "plyvanto");
  // A name that is nothing but the ending keeps it, so no empty name comes back.
  EXPECT_EQ(common::ProgramFileName(".exe"), ".exe");
}

TEST(Paths, ProgramFolderIsTheFolderOfThisTestProgram) {
  const std::string folder = common::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::exists(folder + "/common_tests"));
}

TEST(Paths, Trim) {
  EXPECT_EQ(common::Trim("  a b  "), "a b");
  EXPECT_EQ(common::Trim(" "), "");
  EXPECT_EQ(common::Trim("\tx\t"), "\tx\t");  // only blanks, as the system's trim does
}

}  // namespace

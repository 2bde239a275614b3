/*
 * Checks FileExist against a temporary folder that holds normal, mixed-case, hidden and read-only
 * files, folder entries, and a link to a device. Only plain, non-hidden files count. They are
 * matched without regard to case in every part of the path, with backslashes read as separators.
 * Wildcards in the last part match when any such file fits, and a leading drive letter is
 * accepted.
 */
#include "common/FileExist.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/TempFolder.h"

namespace {

using testsupport::TempFolder;

class FileExistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write("options/option.pvo", "");
    folder.write("options/Mixed.PVO", "x");
    folder.write("options/.hidden.pvo", "");
    folder.write("films/one.swf", "FWS");
    folder.write("films/notes.txt", "");
    folder.write("only-hidden/.a.swf", "");
    // Folders and a device link are given file-like names, so the tests can show that a matching
    // name alone is not enough.
    std::filesystem::create_directories(folder.path() + "/options/noskin.pvo");
    std::filesystem::create_directories(folder.path() + "/only-folders/dir.swf");
    const std::string readOnly = folder.write("options/ro.pvo", "");
    ::chmod(readOnly.c_str(), 0444);
    ::symlink("/dev/null", (folder.path() + "/options/device.pvo").c_str());
  }
  // Each tail begins with a separator, so it joins straight onto the temporary folder.
  std::string at(const std::string& tail) const { return folder.path() + tail; }
  TempFolder folder;
};

TEST_F(FileExistTest, NormalFilesCountWhateverTheirCase) {
  EXPECT_EQ(FileExist(at("/options/option.pvo")), kTrue);
  EXPECT_EQ(FileExist(at("/options/OPTION.PVO")), kTrue);
  EXPECT_EQ(FileExist(at("/OPTIONS/mixed.pvo")), kTrue);
  EXPECT_EQ(FileExist(at("/options/ro.pvo")), kTrue);
  EXPECT_EQ(FileExist(at("\\options\\option.pvo")), kTrue);
}

TEST_F(FileExistTest, OtherEntriesDoNotCount) {
  EXPECT_EQ(FileExist(""), kFalse);
  EXPECT_EQ(FileExist(at("/options")), kFalse);
  EXPECT_EQ(FileExist(at("/options/")), kFalse);
  EXPECT_EQ(FileExist(at("/options/noskin.pvo")), kFalse);
  EXPECT_EQ(FileExist(at("/options/.hidden.pvo")), kFalse);
  EXPECT_EQ(FileExist(at("/options/device.pvo")), kFalse);
  EXPECT_EQ(FileExist(at("/options/missing.pvo")), kFalse);
  EXPECT_EQ(FileExist(at("/missing/option.pvo")), kFalse);
  EXPECT_EQ(FileExist(at("/options/option.pvo/x")), kFalse);
  EXPECT_EQ(FileExist(at(" /options/option.pvo")), kFalse);  // callers trim, the test does not
  // The explicit length keeps the embedded NUL in the string, and such a name never counts.
  EXPECT_EQ(FileExist(std::string("/tmp/\0x", 7)), kFalse);
}

TEST_F(FileExistTest, WildcardsInTheLastPart) {
  EXPECT_EQ(FileExist(at("/films/*.swf")), kTrue);
  EXPECT_EQ(FileExist(at("/films/*.SWF")), kTrue);
  EXPECT_EQ(FileExist(at("/films/o?e.swf")), kTrue);
  EXPECT_EQ(FileExist(at("/films/*")), kTrue);
  // A ? stands for exactly one character, so it cannot match the three-letter stem of one.swf.
  EXPECT_EQ(FileExist(at("/films/?.swf")), kFalse);
  EXPECT_EQ(FileExist(at("/films/*.fla")), kFalse);
  EXPECT_EQ(FileExist(at("/only-hidden/*.swf")), kFalse);
  EXPECT_EQ(FileExist(at("/only-folders/*.swf")), kFalse);
}

TEST_F(FileExistTest, DriveLetterNamesTheRoot) {
  const std::string relative = at("/options/option.pvo");
  // The temporary path is absolute, so the drive letter and colon go before its leading slash, in
  // either case.
  EXPECT_EQ(FileExist("C:" + relative), kTrue);
  EXPECT_EQ(FileExist("c:" + relative), kTrue);
}

}  // namespace

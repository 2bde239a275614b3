/*
 * Tests GetIniValue, SetIniValue and WriteIniValue against settings files written into fresh
 * temporary folders. Table-driven read cases pin down line endings, comments, trimming, quoting,
 * case and duplicates. Write cases compare the whole file afterwards and then read the value back.
 * Further tests cover defaults for missing or unreadable files, repeated writes, refused or
 * failing writes that leave the old file as it was, and the file mode kept across a replacement.
 * Tests that depend on permissions run inside a ScopedUnprivileged scope.
 */
#include "common/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace {

using testsupport::TempFolder;

struct ReadCase {
  const char* name;
  std::string content;
  const char* section;
  const char* key;
  std::string expected;
};

// Values of 49, 50 and 300 characters whose last character differs from the rest, so a value cut
// short at any length would fail the comparison.
const std::string k49(49, 'a');
const std::string k50 = std::string(49, 'b') + "c";
const std::string k300 = std::string(299, 'd') + "e";

// Every case reads one key with the default "DEF".
const ReadCase kReadCases[] = {
    // name                 content                                                   section     key      expected
    {"Lf",                  "[Settings]\nPath=a.swf\nColor=255\n",                   "Settings", "Color", "255"},
    {"CrLf",                "[Settings]\r\nPath=a.swf\r\nColor=255\r\n",             "Settings", "Path",  "a.swf"},
    {"CrOnly",              "[Settings]\rPath=a.swf\rColor=1\r",                     "Settings", "Color", "1"},
    {"NoFinalNewline",      "[Settings]\nPath=a.swf",                                "Settings", "Path",  "a.swf"},
    {"BlankLines",          "\n\n[Settings]\n\n\nPath=x\n\n",                        "Settings", "Path",  "x"},
    {"SemicolonComment",    "[Settings]\n;Path=no\nPath=yes\n",                      "Settings", "Path",  "yes"},
    {"HashIsNoComment",     "[Settings]\n# Path=no\n",                               "Settings", "Path",  "DEF"},
    {"HashStartsAKey",      "[Settings]\n#Path=yes\n",                               "Settings", "#Path", "yes"},
    {"HashKeyWithBlank",    "[Settings]\n# Path=yes\n",                              "Settings", "# Path", "yes"},
    {"NamesAskedTrimmed",   "[Settings]\nPath=a.swf\n",                              " Settings\t", " path ", "a.swf"},
    {"DuplicateKey",        "[Settings]\nPath=first\nPath=second\n",                 "Settings", "Path",  "first"},
    {"DuplicateSection",    "[S]\nA=1\n[T]\nA=2\n[S]\nA=3\nB=4\n",                   "S",        "A",     "1"},
    {"EqualsInValue",       "[S]\nUrl=http://x/?a=b&c=d\n",                          "S",        "Url",   "http://x/?a=b&c=d"},
    {"BlanksAroundNames",   "  [  Settings  ]  \n   Path   =   a b.swf   \n",        "Settings", "Path",  "a b.swf"},
    {"TabsAround",          "[S]\n\tKey\t=\tv\t\n",                                  "S",        "Key",   "v"},
    {"DoubleQuoted",        "[S]\nK=\"  spaced  \"\n",                               "S",        "K",     "  spaced  "},
    {"SingleQuoted",        "[S]\nK='q'\n",                                          "S",        "K",     "q"},
    {"UnmatchedQuotes",     "[S]\nK=\"q'\n",                                         "S",        "K",     "\"q'"},
    {"CaseOfNames",         "[sEtTiNgS]\npATH=x\n",                                  "Settings", "Path",  "x"},
    {"ValueCaseKept",       "[S]\nK=YeS\n",                                          "S",        "K",     "YeS"},
    {"EmptyValue",          "[S]\nK=\n",                                             "S",        "K",     ""},
    {"MissingKey",          "[S]\nOther=1\n",                                        "S",        "K",     "DEF"},
    {"MissingSection",      "[T]\nK=1\n",                                            "S",        "K",     "DEF"},
    {"KeyOutsideSection",   "K=1\n[S]\n",                                            "S",        "K",     "DEF"},
    {"KeyInNextSection",    "[S]\n[T]\nK=1\n",                                       "S",        "K",     "DEF"},
    {"Value49",             "[S]\nK=" + k49 + "\n",                                  "S",        "K",     k49},
    {"Value50",             "[S]\nK=" + k50 + "\n",                                  "S",        "K",     k50},
    {"Value300",            "[S]\nK=" + k300 + "\r\n",                               "S",        "K",     k300},
    {"Utf8Bytes",           "[S]\nK=Film \xc3\xa4.swf\n",                            "S",        "K",     "Film \xc3\xa4.swf"},
};

class IniRead : public ::testing::TestWithParam<ReadCase> {};

// Each case gets its own folder and file, so no case sees another's content.
TEST_P(IniRead, ReadsTheValueAsWindowsProfileFunctionsDo) {
  TempFolder folder;
  const ReadCase& c = GetParam();
  const std::string file = folder.write("settings.inf", c.content);
  EXPECT_EQ(GetIniValue(c.section, c.key, "DEF", file), c.expected);
}

// The case name becomes the test name, for example Cases/IniRead.CrLf, so a failing row is named
// in the output.
INSTANTIATE_TEST_SUITE_P(Cases, IniRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(IniReadDefaults, MissingOrUnreadableFilesGiveTheDefault) {
  TempFolder folder;
  // A missing file gives the default back, here with its backslash kept.
  EXPECT_EQ(GetIniValue("S", "K", "C:\\", folder.file("missing.inf")), "C:\\");
  EXPECT_EQ(GetIniValue("S", "K", "", folder.file("missing.inf")), "");
  EXPECT_EQ(GetIniValue("S", "K", "d", folder.path()), "d");  // a folder is no file
  // Trailing blanks are dropped from a default, but a tab is not: of d, tab, space only the final
  // space goes, leaving d and the tab.
  EXPECT_EQ(GetIniValue("S", "K", "d  ", folder.file("missing.inf")), "d");  // trailing spaces of a default go
  EXPECT_EQ(GetIniValue("S", "K", "d\t", folder.file("missing.inf")), "d\t");  // a trailing tab stays
  EXPECT_EQ(GetIniValue("S", "K", "d\t ", folder.file("missing.inf")), "d\t");
  // An empty file name also yields the default.
  EXPECT_EQ(GetIniValue("S", "K", "d", ""), "d");

  const std::string file = folder.write("locked.inf", "[S]\nK=v\n");
  ::chmod(file.c_str(), 0);
  // Mode 0 stops reads only for a process without privilege over file permissions, so the read is
  // made inside this scope.
  testsupport::ScopedUnprivileged nobody;
  EXPECT_EQ(GetIniValue("S", "K", "d", file), "d");
}

TEST(IniReadDefaults, FileNameMatchesWithoutRegardToCase) {
  TempFolder folder;
  folder.write("Settings.INF", "[S]\nK=v\n");
  // The file was written as Settings.INF, yet asking for settings.inf finds it, so file names
  // match without regard to case.
  EXPECT_EQ(GetIniValue("S", "K", "d", folder.file("settings.inf")), "v");
}

struct WriteCase {
  const char* name;
  std::string before;  // no file when empty
  const char* section;
  const char* key;
  const char* value;
  // The whole expected file text, line endings included.
  std::string after;
};

// The cases keep the spelling of existing keys and sections and drop blanks around names. New keys
// go after the section's last entry and before any blank line, added lines use the file's own line
// ending, and only the first of duplicate keys is replaced.
const WriteCase kWriteCases[] = {
    {"CreatesFile",        "",                                   "Settings", "Path", "a.swf", "[Settings]\nPath=a.swf\n"},
    {"ReplacesInPlace",    "; top\n[S]\nA=1\nK=old\nB=2\n",      "S",        "K",    "new",   "; top\n[S]\nA=1\nK=new\nB=2\n"},
    {"KeepsKeySpelling",   "[s]\n  kEy = old  \n",               "S",        "KEY",  "v",     "[s]\nkEy=v\n"},
    {"AppendsToSection",   "[S]\nA=1\n\n[T]\nB=2\n",             "S",        "K",    "v",     "[S]\nA=1\nK=v\n\n[T]\nB=2\n"},
    {"AppendsAfterHeader", "[S]\n[T]\n",                         "S",        "K",    "v",     "[S]\nK=v\n[T]\n"},
    {"AppendsSection",     "[T]\nB=2\n",                         "S",        "K",    "v",     "[T]\nB=2\n[S]\nK=v\n"},
    {"NoFinalNewline",     "[T]\nB=2",                           "S",        "K",    "v",     "[T]\nB=2\n[S]\nK=v\n"},
    {"LastLineOfSection",  "[S]\nA=1",                           "S",        "K",    "v",     "[S]\nA=1\nK=v\n"},
    {"KeepsCrLf",          "[S]\r\nA=1\r\n",                     "S",        "K",    "v",     "[S]\r\nA=1\r\nK=v\r\n"},
    {"ReplacesCrLfLine",   "[S]\r\nK=1\r\nB=2\r\n",              "S",        "K",    "22",    "[S]\r\nK=22\r\nB=2\r\n"},
    {"FirstDuplicateOnly", "[S]\nK=1\nK=2\n",                    "S",        "K",    "3",     "[S]\nK=3\nK=2\n"},
    {"EmptyValue",         "[S]\nK=1\n",                         "S",        "K",    "",      "[S]\nK=\n"},
    {"LastLineGetsLf",     "[S]\nK=1",                            "S",        "K",    "2",     "[S]\nK=2\n"},
    {"LastLineGetsCrLf",   "[S]\r\nA=1\r\nK=1",                  "S",        "K",    "2",     "[S]\r\nA=1\r\nK=2\r\n"},
    {"NamesTrimmed",       "[S]\nK=1\n",                         " s ",      "\tk ", "2",     "[S]\nK=2\n"},
    {"NewNamesTrimmed",    "",                                   " S ",      " K ",  "v",     "[S]\nK=v\n"},
    {"HashKeyReplaced",    "[S]\n#K=1\n",                        "S",        "#K",   "2",     "[S]\n#K=2\n"},
};

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyWhatItMust) {
  TempFolder folder;
  const WriteCase& c = GetParam();
  if (!c.before.empty()) folder.write("s.inf", c.before);
  // SetIniValue returns an empty string here, as it also does for the failed write in
  // MissingFolderIsReportedAndCreatesNothing.
  EXPECT_EQ(SetIniValue(c.section, c.key, c.value, folder.file("s.inf")), "");
  EXPECT_EQ(folder.read("s.inf"), c.after);
  // Reading back the written value checks that the reader and the writer agree on the layout the
  // writer produces.
  EXPECT_EQ(GetIniValue(c.section, c.key, "DEF", folder.file("s.inf")), c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniWrite, ::testing::ValuesIn(kWriteCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(IniWriteSequence, WritingTheSameKeysTwiceKeepsOneLineEach) {
  TempFolder folder;
  const std::string file = folder.file("settings.inf");
  // Two rounds over the same three keys: the second round replaces each line, so the file keeps
  // the first round's order with the second round's values.
  for (int round = 0; round < 2; ++round)
    for (const char* key : {"Path", "Directory", "Color"}) SetIniValue("Settings", key, "v" + std::to_string(round), file);
  EXPECT_EQ(folder.read("settings.inf"), "[Settings]\nPath=v1\nDirectory=v1\nColor=v1\n");
}

TEST(IniWriteFailure, MissingFolderIsReportedAndCreatesNothing) {
  TempFolder folder;
  const std::string file = folder.file("no/such/folder/s.inf");
  // The missing folders are not made, so afterwards the read falls back to the default.
  EXPECT_EQ(common::WriteIniValue("S", "K", "v", file), common::IniWriteResult::Failed);
  EXPECT_EQ(SetIniValue("S", "K", "v", file), "");
  EXPECT_EQ(GetIniValue("S", "K", "d", file), "d");
}

TEST(IniWriteFailure, ReadOnlyFolderKeepsTheOldFileIntact) {
  TempFolder folder;
  const std::string original = "; mine\r\n[S]\r\nK=old\r\n";
  const std::string file = folder.write("ro/s.inf", original);
  ::chmod((folder.path() + "/ro").c_str(), 0555);
  {
    testsupport::ScopedUnprivileged nobody;
    // The folder was made 0555 before this; the write must fail and leave every byte of the
    // original in place, CRLF endings included.
    EXPECT_EQ(common::WriteIniValue("S", "K", "new", file), common::IniWriteResult::Failed);
  }
  EXPECT_EQ(folder.read("ro/s.inf"), original);
}

TEST(IniWriteFailure, UnreadableFileIsNotReplaced) {
  TempFolder folder;
  const std::string file = folder.write("s.inf", "[S]\nK=old\nOther=keep\n");
  ::chmod(file.c_str(), 0200);
  ::chmod(folder.path().c_str(), 0777);
  {
    testsupport::ScopedUnprivileged nobody;
    // The file is write-only (0200), so its old content cannot be read; the write fails, and the
    // file, once readable again, still holds Other=keep.
    EXPECT_EQ(common::WriteIniValue("S", "K", "new", file), common::IniWriteResult::Failed);
  }
  ::chmod(file.c_str(), 0644);
  // The mode is given back first so that the check can read the file.
  EXPECT_EQ(folder.read("s.inf"), "[S]\nK=old\nOther=keep\n");
}

TEST(IniWriteFailure, EmptySectionOrKeyIsRefused) {
  TempFolder folder;
  // An empty section and a key that is blank once trimmed are both refused, and no content ends up
  // in the file.
  EXPECT_EQ(common::WriteIniValue("", "K", "v", folder.file("s.inf")), common::IniWriteResult::Failed);
  EXPECT_EQ(common::WriteIniValue("S", " ", "v", folder.file("s.inf")), common::IniWriteResult::Failed);
  EXPECT_EQ(folder.read("s.inf"), "");
}

TEST(IniWritePermissions, ReplacedFileKeepsItsMode) {
  TempFolder folder;
  const std::string file = folder.write("s.inf", "[S]\nK=1\n");
  ::chmod(file.c_str(), 0640);
  // ASSERT stops the test if the write fails, since a mode check on an unchanged file would prove
  // nothing.
  ASSERT_EQ(common::WriteIniValue("S", "K", "2", file), common::IniWriteResult::Written);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // Only the permission bits are compared: the 0640 set before must still be 0640 after the file
  // is replaced.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

}  // namespace

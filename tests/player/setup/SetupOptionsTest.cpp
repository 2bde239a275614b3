// The setup dialog's markers: written as copies of the template, deleted only
// when present, and a marker that cannot be stored leaves the others working.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "player/setup/SetupOptions.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace {

using player::ApplySetupOptions;
using player::MarkerFailure;
using player::SetupChoices;
using testsupport::TempFolder;

// Template bytes that a careless copy would change (a zero byte, CR LF, no final line end).
const std::string kTemplate = std::string("PVO\0\x01\r\nmarker", 13);

// Each test gets a fresh folder whose option.pvo holds the template bytes; Present looks for a
// name in the options folder.
class SetupOptionsTest : public testing::Test {
 protected:
  SetupOptionsTest() { folder.write("options/option.pvo", kTemplate); }

  bool Present(const std::string& name) const { return std::filesystem::exists(folder.file("options/" + name)); }

  TempFolder folder;
};

// The first choice is inverted: true enables extras and so deletes hideextras.pvo, while the other
// three write hidebar, runmax and noskin when true. AllSet therefore writes all four markers, and
// NoneSet deletes all four.
SetupChoices AllSet() { return {false, true, true, true}; }
SetupChoices NoneSet() { return {true, false, false, false}; }

TEST_F(SetupOptionsTest, EachChosenOptionWritesItsMarkerWithTheTemplatesBytes) {
  // The hand-placed runmax.pvo must be replaced by the template bytes, and option.pvo must stay as
  // it was after serving as the copy's source.
  folder.write("options/runmax.pvo", "an older marker placed by hand");
  EXPECT_TRUE(ApplySetupOptions(AllSet(), folder.path()).empty());
  for (const char* name : {"hideextras.pvo", "hidebar.pvo", "runmax.pvo", "noskin.pvo"}) {
    EXPECT_EQ(folder.read(std::string("options/") + name), kTemplate) << name;
  }
  EXPECT_EQ(folder.read("options/option.pvo"), kTemplate);
}

TEST_F(SetupOptionsTest, EachOptionNotChosenDeletesItsMarkerAndAbsentOnesAreNoError) {
  folder.write("options/hideextras.pvo", "");
  folder.write("options/NOSKIN.PVO", "");  // the file test matches names without regard to case
  // An empty result means no failures, though hidebar.pvo was never there to delete.
  EXPECT_TRUE(ApplySetupOptions(NoneSet(), folder.path()).empty());
  EXPECT_FALSE(Present("hideextras.pvo"));
  EXPECT_FALSE(Present("NOSKIN.PVO"));
  EXPECT_FALSE(Present("hidebar.pvo"));
  EXPECT_TRUE(Present("option.pvo"));
}

TEST_F(SetupOptionsTest, EachMarkerFollowsOnlyItsOwnChoice) {
  const struct {
    SetupChoices choices;
    const char* marker;
  } cases[] = {
      {{false, false, false, false}, "hideextras.pvo"},
      {{true, true, false, false}, "hidebar.pvo"},
      {{true, false, true, false}, "runmax.pvo"},
      {{true, false, false, true}, "noskin.pvo"},
  };
  // The rows run one after another on the same folder, and all four markers are checked each time.
  // So each row must also delete the marker the previous row wrote.
  for (const auto& c : cases) {
    ASSERT_TRUE(ApplySetupOptions(c.choices, folder.path()).empty());
    for (const char* name : {"hideextras.pvo", "hidebar.pvo", "runmax.pvo", "noskin.pvo"}) {
      EXPECT_EQ(Present(name), std::string(name) == c.marker) << c.marker << " / " << name;
    }
  }
}

// A dot-prefixed file is left alone, and a folder named noskin.pvo is neither deleted as a marker
// nor counted as a failure when nothing is to be written.
TEST_F(SetupOptionsTest, HiddenFileOrFolderOfAMarkersNameIsNotAMarker) {
  folder.write("options/.hidebar.pvo", "");
  std::filesystem::create_directory(folder.file("options/noskin.pvo"));
  const std::vector<MarkerFailure> failures = ApplySetupOptions(NoneSet(), folder.path());
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(Present(".hidebar.pvo"));
  // Asked to write it, the folder in the way is reported, not replaced.
  const std::vector<MarkerFailure> writing = ApplySetupOptions({true, false, false, true}, folder.path());
  ASSERT_EQ(writing.size(), 1u);
  EXPECT_EQ(writing[0].marker, "noskin.pvo");
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("options/noskin.pvo")));
}

// The folder is made read-only and the call runs inside ScopedUnprivileged, so the permission bits
// apply. The mode is restored right after that scope, before any assertion can end the test early.
TEST_F(SetupOptionsTest, WriteProtectedFolderReportsEachMarkerItCouldNotStoreAndChangesNothing) {
  folder.write("options/hideextras.pvo", "kept");
  ::chmod(folder.file("options").c_str(), 0555);
  std::vector<MarkerFailure> failures;
  {
    testsupport::ScopedUnprivileged nobody;
    // Enable extras (delete), disable the bar (write), the others need nothing.
    failures = ApplySetupOptions({true, true, false, false}, folder.path());
  }
  ::chmod(folder.file("options").c_str(), 0755);
  // Failures come in marker order: the failed delete of hideextras.pvo, then the failed write of
  // hidebar.pvo.
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0].marker, "hideextras.pvo");
  EXPECT_EQ(failures[0].path, folder.file("options/hideextras.pvo"));
  EXPECT_EQ(failures[1].marker, "hidebar.pvo");
  EXPECT_EQ(failures[1].path, folder.file("options/hidebar.pvo"));
  EXPECT_FALSE(failures[1].reason.isEmpty());
  EXPECT_EQ(folder.read("options/hideextras.pvo"), "kept");
  EXPECT_FALSE(Present("hidebar.pvo"));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.file("options"))) {
    left.push_back(entry.path().filename().string());
  }
  // Only option.pvo and hideextras.pvo remain, so the failed write left no partial or temporary
  // file.
  EXPECT_EQ(left.size(), 2u) << "no temporary file is left behind";
}

// The marker itself is read-only while its folder is open to all, so only the file's own mode is
// in the way. The marker must be reported and keep its bytes, not be removed and written anew.
TEST_F(SetupOptionsTest, WriteProtectedMarkerIsReportedAndKeepsItsContent) {
  const std::string marker = folder.write("options/runmax.pvo", "by hand");
  ::chmod(marker.c_str(), 0444);
  ::chmod(folder.file("options").c_str(), 0777);
  std::vector<MarkerFailure> failures;
  {
    testsupport::ScopedUnprivileged nobody;
    failures = ApplySetupOptions({true, false, true, false}, folder.path());
  }
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].marker, "runmax.pvo");
  EXPECT_EQ(folder.read("options/runmax.pvo"), "by hand");
}

// Without the template, both writes fail and name option.pvo in their reason, while deleting
// hidebar.pvo still succeeds.
TEST_F(SetupOptionsTest, MissingTemplateFailsTheWritesButNotTheDeletes) {
  std::filesystem::remove(folder.file("options/option.pvo"));
  folder.write("options/hidebar.pvo", "");
  const std::vector<MarkerFailure> failures = ApplySetupOptions({false, false, false, true}, folder.path());
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0].marker, "hideextras.pvo");
  EXPECT_EQ(failures[1].marker, "noskin.pvo");
  EXPECT_TRUE(failures[0].reason.contains("option.pvo"));
  EXPECT_FALSE(Present("hidebar.pvo"));
  EXPECT_FALSE(Present("hideextras.pvo"));
}

}  // namespace

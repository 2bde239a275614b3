// The files a film from disk may load: its folder and below, nothing that
// leads out of it by "..", an absolute path, a link or a scheme.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flash/movie/LocalFiles.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A film folder "film/" with files in and below it, and a secret beside it.
struct Fixture {
  Fixture() {
    temp.write("film/vars.txt", "a=1");
    temp.write("film/data/deep.xml", "<x/>");
    temp.write("secret.txt", "password");
    fs::create_directories(temp.file("film/empty"));
    fs::create_symlink(temp.file("secret.txt"), temp.file("film/link-out.txt"));
    fs::create_directory_symlink(temp.path(), temp.file("film/parent-link"));
    fs::create_symlink(temp.file("film/vars.txt"), temp.file("film/link-in.txt"));
  }
  testsupport::TempFolder temp;
};

struct AddressCase {
  const char* address;   // "@" stands for the temporary folder
  const char* expected;  // null: refused or missing
};

const AddressCase kCases[] = {
    {"vars.txt", "a=1"},
    {"./vars.txt", "a=1"},
    {"data/deep.xml", "<x/>"},
    {"data\\deep.xml", "<x/>"},
    {"data/../vars.txt", "a=1"},
    {"vars.txt?nocache=12", "a=1"},
    {"vars.txt#part", "a=1"},
    {"link-in.txt", "a=1"},
    {"@/film/vars.txt", "a=1"},
    {"../secret.txt", nullptr},
    {"data/../../secret.txt", nullptr},
    {"..\\secret.txt", nullptr},
    {"@/secret.txt", nullptr},
    {"/etc/passwd", nullptr},
    {"link-out.txt", nullptr},
    {"parent-link/secret.txt", nullptr},
    {"file://@/film/vars.txt", nullptr},
    {"http://example.com/vars.txt", nullptr},
    {"https://example.com/vars.txt", nullptr},
    {"missing.txt", nullptr},
    {"empty", nullptr},
    {"", nullptr},
};

std::string Expand(const std::string& address, const std::string& temp) {
  std::string result = address;
  if (const size_t at = result.find('@'); at != std::string::npos) result.replace(at, 1, temp);
  return result;
}

TEST(LocalFilesTest, ReadsOnlyInsideTheFilmFolder) {
  Fixture fixture;
  const movie::LocalFiles files(fixture.temp.file("film"));
  for (const AddressCase& test : kCases) {
    const std::string address = Expand(test.address, fixture.temp.path());
    const std::optional<std::string> read = files.read(address);
    if (test.expected) {
      ASSERT_TRUE(read.has_value()) << address;
      EXPECT_EQ(*read, test.expected) << address;
    } else {
      EXPECT_FALSE(read.has_value()) << address << " gave " << read.value_or("");
    }
  }
}

TEST(LocalFilesTest, WithoutAFolderNothingIsRead) {
  Fixture fixture;
  const movie::LocalFiles none;
  EXPECT_FALSE(none.read("vars.txt").has_value());
  EXPECT_FALSE(none.read(fixture.temp.file("film/vars.txt")).has_value());
  const movie::LocalFiles missing(fixture.temp.file("no-such-folder"));
  EXPECT_FALSE(missing.read("vars.txt").has_value());
}

}  // namespace

/*
 * Makes a uniquely named folder under the system temporary directory, hands out paths inside it,
 * and removes it with its contents on destruction. Read access for group and others is added so
 * that tests running as another user can reach it. Before deleting, the destructor gives the owner
 * full rights on every folder so that tests which made folders read-only still clean up.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "plyvanto-test-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, so pattern ends up holding the created folder's
  // name.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
  // Open to others, so that tests acting as an unprivileged user reach it.
  std::filesystem::permissions(path_, std::filesystem::perms::others_read | std::filesystem::perms::others_exec |
                                          std::filesystem::perms::group_read | std::filesystem::perms::group_exec,
                               std::filesystem::perm_options::add);
}

TempFolder::~TempFolder() {
  std::error_code error;
  // Give back write access first, so that tests of read-only folders clean up too.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, error))
    if (entry.is_directory(error)) std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

std::string TempFolder::write(const std::string& name, const std::string& content) const {
  const std::filesystem::path target = std::filesystem::path(path_) / name;
  // With a plain name the parent is the folder itself, which already exists.
  std::filesystem::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary);
  out << content;
  return target.string();
}

std::string TempFolder::read(const std::string& name) const {
  std::ifstream in(std::filesystem::path(path_) / name, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace testsupport

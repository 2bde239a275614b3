/*
 * Turns Windows-style path text into native paths and finds the program's folder. ToNativePath,
 * JoinPath, ProgramFileName and Trim only rewrite text. ProgramFolder reads the system's link to
 * the running program.
 */
#include "common/Paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace common {

std::string ProgramFolder() {
  std::error_code error;
  // /proc/self/exe is the Linux link to the running program's file; an error or an empty result
  // gives an empty folder.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || exe.empty()) return {};
  const std::string folder = exe.parent_path().string();
  return folder.empty() ? std::string("/") : folder;
}

std::string ToNativePath(const std::string& path) {
  std::string result = path;
  std::replace(result.begin(), result.end(), '\\', '/');
  const bool hasDrive = result.size() >= 2 && std::isalpha(static_cast<unsigned char>(result[0])) && result[1] == ':';
  if (hasDrive) {
    result.erase(0, 2);
    // After the drive letter is dropped, "C:" and "C:films" both gain a leading "/", which gives
    // "/" and "/films".
    if (result.empty() || result[0] != '/') result.insert(result.begin(), '/');
  }
  return result;
}

std::string JoinPath(const std::string& folder, const std::string& tail) {
  std::string nativeTail = tail;
  std::replace(nativeTail.begin(), nativeTail.end(), '\\', '/');
  if (folder.empty()) return nativeTail;
  if (folder.back() == '/') return folder + nativeTail;
  return folder + "/" + nativeTail;
}

std::string ProgramFileName(const std::string& windowsName) {
  constexpr std::string_view suffix = ".exe";
  if (windowsName.size() > suffix.size()) {
    const std::string tail = windowsName.substr(windowsName.size() - suffix.size());
    // The suffix is already lower case, so only the name's characters are lowered: "A.EXE" becomes
    // "A", while a bare ".exe" is too short to change.
    const bool isExe = std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    if (isExe) return windowsName.substr(0, windowsName.size() - suffix.size());
  }
  return windowsName;
}

std::string Trim(const std::string& text) {
  // Only spaces count as blanks here; tabs stay.
  const auto isBlank = [](char c) { return c == ' '; };
  auto first = std::find_if_not(text.begin(), text.end(), isBlank);
  auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
  return first < last ? std::string(first, last) : std::string();
}

}  // namespace common

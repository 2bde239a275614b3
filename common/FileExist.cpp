/*
 * Finds files by name as Windows would, ignoring case in every part of the path.
 * ResolvePathIgnoringCase walks a path one part at a time. For each part it takes the exact name
 * when that exists, or else the first sorted folder entry that matches without regard to case.
 * FileExist resolves only the folder part that way. It then matches the last part, wildcards
 * included, against the sorted entries and counts only regular files whose names do not start with
 * ".".
 */
#include "common/FileExist.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/Paths.h"

namespace fs = std::filesystem;

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// "*" matches any run of characters, "?" any one character; case is ignored.
bool WildcardMatch(const std::string& pattern, const std::string& name) {
  // On a mismatch, the last "*" takes one more character: starP holds its pattern position and
  // starN the name position where it began. For "a*c" against "abbc", the star takes nothing, then
  // "b", then "bb", before "c" matches.
  size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars have been skipped, so "abc*" matches "abc"; any other pattern left over means
  // no match.
  return p == pattern.size();
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsHidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

// Names in `folder`, sorted so that results do not depend on the file system's order.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // An empty folder means the current one; an error ends the listing with the names gathered so
  // far instead of throwing.
  for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

namespace common {

std::string ResolvePathIgnoringCase(const std::string& path) {
  const std::string native = ToNativePath(path);
  if (native.empty()) return {};
  std::error_code error;
  if (fs::exists(native, error)) return native;

  // resolved grows one part at a time and ends in "/" while more parts follow, so "/Films/A.swf"
  // becomes "/", then "/films/", then "/films/a.swf" when those are the names on disk.
  std::string resolved = native[0] == '/' ? "/" : "";
  size_t start = native[0] == '/' ? 1 : 0;
  while (start <= native.size()) {
    size_t end = native.find('/', start);
    if (end == std::string::npos) end = native.size();
    const std::string part = native.substr(start, end - start);
    start = end + 1;
    // Empty parts from repeated or trailing separators are skipped; start may equal the size, so
    // the part after the last separator is still read.
    if (part.empty()) continue;
    const std::string exact = resolved + part;
    std::string next;
    if (fs::exists(exact, error)) {
      next = exact;
    } else {
      // FolderEntries is sorted, so among names that differ only in case the first in byte order
      // wins.
      for (const std::string& name : FolderEntries(resolved)) {
        if (EqualIgnoringCase(name, part)) {
          next = resolved + name;
          break;
        }
      }
    }
    if (next.empty()) return {};
    resolved = next + (end < native.size() ? "/" : "");
  }
  return resolved;
}

std::string ResolveUserPath(const std::string& pathText) {
  const std::string native = ToNativePath(Trim(pathText));
  const std::string onDisk = ResolvePathIgnoringCase(native);
  return onDisk.empty() ? native : onDisk;
}

}  // namespace common

int FileExist(std::string FName) {
  try {
    const std::string native = common::ToNativePath(FName);
    if (native.empty() || native.back() == '/') return kFalse;
    const size_t slash = native.rfind('/');
    const std::string folderPart = slash == std::string::npos ? "" : native.substr(0, slash + 1);
    const std::string pattern = slash == std::string::npos ? native : native.substr(slash + 1);

    std::string folder;
    if (!folderPart.empty()) {
      folder = common::ResolvePathIgnoringCase(folderPart);
      if (folder.empty()) return kFalse;
      if (folder.back() != '/') folder += '/';
    }
    const bool hasWildcard = pattern.find_first_of("*?") != std::string::npos;
    // A plain name is tried as given first; only when that fails does the scan below find it in
    // another case.
    if (!hasWildcard && !IsHidden(pattern) && IsRegularFile(folder + pattern)) return kTrue;
    for (const std::string& name : FolderEntries(folder)) {
      if (!IsHidden(name) && WildcardMatch(pattern, name) && IsRegularFile(folder + name)) return kTrue;
    }
    return kFalse;
  } catch (...) {
    return kFalse;
  }
}

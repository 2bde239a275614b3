#pragma once
#include <string>

// Truth values of the system's own routines: -1 for true, 0 for false.
constexpr int kTrue = -1;
constexpr int kFalse = 0;

// -1 when a normal file matches FName, 0 otherwise.
//
// A normal file is a regular file (read-only ones included); folders, hidden
// names (starting with ".") and other kinds of entry do not count. The last part
// of the name may hold the wildcards "*" and "?". Every part of the name matches
// without regard to case, as on Windows. Either separator may be used and a
// leading drive letter names the root folder (see common/Paths.h). Any error
// while looking counts as absent.
int FileExist(std::string FName);

namespace common {

// The first existing entry (any kind) that names `path` when every part is
// matched without regard to case; an exact match wins. Empty when none does.
// Wildcards are not expanded.
std::string ResolvePathIgnoringCase(const std::string& path);

// The name on disk of a path text from a user or a file, found the way FileExist
// finds it: blanks around the text removed, either separator, the drive rule,
// every part matched without regard to case. When nothing matches, the trimmed
// native path, so that opening it fails with the ordinary error.
std::string ResolveUserPath(const std::string& pathText);

}  // namespace common

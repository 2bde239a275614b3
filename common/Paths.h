#pragma once
// Paths on this platform. Path text that comes from a user or a file may use
// either separator and may start with a drive letter; these helpers turn it into
// a name the file system understands.
//
// Drive rule: a leading "X:" (any letter) names the root folder, so "C:\" is "/"
// and "C:\films\a.swf" is "/films/a.swf". A bare "C:" is the root folder too.
#include <string>

namespace common {

// The folder that holds the running program, without a trailing separator except
// at the root ("/"). Empty when the system cannot tell.
std::string ProgramFolder();

// Replaces backslashes with "/" and applies the drive rule. Nothing else changes:
// no "." or ".." is resolved and repeated separators stay.
std::string ToNativePath(const std::string& path);

// Joins a folder and a tail with one native separator; the tail may use "\".
// A folder that already ends in a separator (the root) gets none added.
std::string JoinPath(const std::string& folder, const std::string& tail);

// The platform's file name of a program of the system: "needplayer.exe" is
// "needplayer" here. Names without ".exe" are returned as they are.
std::string ProgramFileName(const std::string& windowsName);

// Leading and trailing blanks (spaces) removed.
std::string Trim(const std::string& text);

}  // namespace common

/*
 * Builds the paths of marker files in the options folder and of files in the program folder
 * itself. Both are tested with the shared file-existence test.
 */
#include "player/core/OptionMarkers.h"

#include "common/FileExist.h"
#include "common/Paths.h"

namespace player {

std::string OptionFilePath(const std::string& programFolder, std::string_view fileName) {
  // The backslash is written into the text, so JoinPath receives "options\name" as one relative
  // part.
  return common::JoinPath(programFolder, "options\\" + std::string(fileName));
}

bool OptionFilePresent(const std::string& programFolder, std::string_view fileName) {
  // Only kTrue counts; any other result of FileExist reads as absent.
  return FileExist(common::Trim(OptionFilePath(programFolder, fileName))) == kTrue;
}

bool ProgramFilePresent(const std::string& programFolder, std::string_view fileName) {
  return FileExist(common::Trim(common::JoinPath(programFolder, std::string(fileName)))) == kTrue;
}

}  // namespace player

#include "config/StagedFile.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "common/FileExist.h"
#include "common/Paths.h"

namespace config {
namespace fs = std::filesystem;

StagedFile::StagedFile(const std::string& target) {
  const std::string existing = common::ResolvePathIgnoringCase(target);
  target_ = existing.empty() ? common::ToNativePath(target) : existing;
}

StagedFile::~StagedFile() {
  if (committed_ || staging_.empty()) return;
  std::error_code ignored;
  fs::remove(staging_, ignored);
}

bool StagedFile::Begin() {
  const fs::path target(target_);
  std::error_code error;
  const bool exists = fs::exists(target, error);
  if (error) return false;

  // A hidden name of its own in the same folder, so that the final rename stays
  // on one file system and never meets a file of someone else.
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const fs::path candidate =
        target.parent_path() / ("." + target.filename().string() + "." + std::to_string(random()) + ".new");
    if (fs::exists(candidate, error) || error) continue;
    staging_ = candidate.string();
    if (!exists) return true;
    if (fs::copy_file(target, candidate, fs::copy_options::none, error)) return true;
    staging_.clear();
    if (error != std::errc::file_exists) return false;
  }
  return false;
}

bool StagedFile::Commit() {
  if (staging_.empty()) return false;
  std::error_code error;
  fs::rename(staging_, target_, error);
  committed_ = !error;
  return committed_;
}

}  // namespace config

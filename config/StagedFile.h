#pragma once
// Changes to a file made on a copy beside it, which replaces the file in one
// step when every change has succeeded. Until then the file stays as it was;
// a copy that is not committed is removed.
#include <string>

namespace config {

class StagedFile {
 public:
  // `target` may use either separator and a drive letter; an existing file whose
  // name differs only in case is the one that is replaced.
  explicit StagedFile(const std::string& target);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Makes the copy (with the file's permissions); a target that does not exist
  // yet gives no copy, and the changes create it. False when that fails.
  bool Begin();

  // The name to make the changes on.
  const std::string& StagingPath() const { return staging_; }

  // Puts the copy in the target's place. False when that fails.
  bool Commit();

 private:
  std::string target_;
  std::string staging_;
  bool committed_ = false;
};

}  // namespace config

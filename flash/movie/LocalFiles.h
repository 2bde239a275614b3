#pragma once
// The files a film from disk may load: those in its own folder and below.
// An address is a path relative to the folder ("data/vars.txt"); anything
// that leads elsewhere is refused: ".." past the folder, absolute paths
// outside it, symbolic links that point out of it, and every address with a
// scheme (http:, https:, file:...). Reading is all it does.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace movie {

class LocalFiles {
 public:
  // No folder: nothing can be read.
  LocalFiles() = default;
  explicit LocalFiles(const std::filesystem::path& folder);

  // The file's bytes, or nothing when the address is refused, the file is
  // missing or it is larger than `kMostBytes`.
  std::optional<std::string> read(std::string_view address) const;
  // The file an address leads to, once every link is followed; nothing
  // when it leaves the folder or is refused.
  std::optional<std::filesystem::path> resolve(std::string_view address) const;

  static constexpr std::size_t kMostBytes = 64u << 20;

 private:
  std::filesystem::path folder_;  // canonical; empty when none
};

}  // namespace movie

#pragma once
// Where a film's local shared objects are kept on this computer: one file
// a name, in a folder of the store for the film (or for the path it shares
// them under, which must lead to the film, as the player allows). The film
// never names a file: names were checked before they reach here, and the
// folder is a digest of the film's location. Files are written whole
// through a temporary file, so a failed write leaves the old one.
#include <filesystem>
#include <optional>
#include <string>

namespace movie {

class SharedObjectStore {
 public:
  // A store that keeps nothing.
  SharedObjectStore() = default;
  // `filmLocation` is the film's absolute path or its web address.
  SharedObjectStore(std::filesystem::path folder, std::string filmLocation);

  std::optional<std::string> read(const std::string& name, const std::string& localPath) const;
  // Empty bytes remove what was stored.
  bool write(const std::string& name, const std::string& localPath, const std::string& bytes) const;

  // The file `name` is kept in; empty when nothing may be kept.
  std::filesystem::path fileFor(const std::string& name, const std::string& localPath) const;

 private:
  std::filesystem::path folder_;
  std::string filmLocation_;
};

}  // namespace movie

/*
 * Maps a film's shared-object names to files on disk and reads or replaces those files whole. Both
 * read and write go through fileFor, which returns an empty path when the store has no folder, the
 * name is empty, or the shared path is not a prefix of the film's location; both callers then give
 * up. The folder under the store is a 16-hex-digit digest of the shared path, or of the film's
 * location when none is given, so films that share one path meet in one folder. Writes go to a
 * ".new" file first and are renamed over the old file, and empty bytes delete it.
 */
#include "flash/movie/SharedObjectStore.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace movie {

namespace {

// A stable digest (FNV-1a) that names a film's folder in the store.
std::string Digest(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  // Sixteen hex digits for the 64-bit hash plus the terminating NUL; %016llx zero-pads, so every
  // digest is exactly 16 characters long.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

constexpr size_t kMostBytes = 1 << 20;  // larger files are no film's data

}  // namespace

SharedObjectStore::SharedObjectStore(std::filesystem::path folder, std::string filmLocation)
    : folder_(std::move(folder)), filmLocation_(std::move(filmLocation)) {}

std::filesystem::path SharedObjectStore::fileFor(const std::string& name, const std::string& localPath) const {
  if (folder_.empty() || name.empty()) return {};
  // A shared path must be a part of the film's own location, from its start.
  if (!localPath.empty() && filmLocation_.rfind(localPath, 0) != 0) return {};
  // Example: name "score" with no localPath gives folder_/Digest(filmLocation_)/score.sol; with
  // localPath "/films", every film whose location starts with it reaches the same file.
  return folder_ / Digest(localPath.empty() ? filmLocation_ : localPath) / (name + ".sol");
}

std::optional<std::string> SharedObjectStore::read(const std::string& name, const std::string& localPath) const {
  const std::filesystem::path file = fileFor(name, localPath);
  std::error_code error;
  // A file_size that fails with an error_code returns the largest uintmax_t, which exceeds
  // kMostBytes, so an unreadable size also gives nullopt; a file of exactly 1,048,576 bytes is
  // still read.
  if (file.empty() || !std::filesystem::is_regular_file(file, error) ||
      std::filesystem::file_size(file, error) > kMostBytes) {
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A stream that could not open the file is neither good nor at its end, so that case gives no
  // value rather than an empty string.
  if (!in.good() && !in.eof()) return std::nullopt;
  return bytes;
}

bool SharedObjectStore::write(const std::string& name, const std::string& localPath, const std::string& bytes) const {
  const std::filesystem::path file = fileFor(name, localPath);
  if (file.empty()) return false;
  std::error_code error;
  // Removing a file that does not exist reports no error, so clearing an absent entry still
  // returns true.
  if (bytes.empty()) {
    std::filesystem::remove(file, error);
    return !error;
  }
  // The digest folder is made on the first write that needs it.
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return false;
  // The temporary sits beside the target, so the rename stays within one directory.
  std::filesystem::path temporary = file;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  // rename replaces an existing file, so a reader finds either the old bytes or the new ones,
  // never a partial write.
  std::filesystem::rename(temporary, file, error);
  if (error) std::filesystem::remove(temporary, error);
  return !error;
}

}  // namespace movie

#include "flash/movie/LocalFiles.h"

#include <fstream>
#include <system_error>

namespace movie {

namespace {

namespace fs = std::filesystem;

// "name:" before any slash: an address with a scheme, never a local path.
bool HasScheme(std::string_view address) {
  const size_t colon = address.find(':');
  return colon != std::string_view::npos && address.find('/') > colon;
}

// Whether `path` is `folder` or lies inside it (both canonical).
bool Inside(const fs::path& path, const fs::path& folder) {
  auto at = path.begin();
  for (const fs::path& part : folder) {
    if (at == path.end() || *at != part) return false;
    ++at;
  }
  return true;
}

}  // namespace

LocalFiles::LocalFiles(const fs::path& folder) {
  std::error_code error;
  folder_ = fs::canonical(folder, error);
  if (error || !fs::is_directory(folder_, error)) folder_.clear();
}

std::optional<fs::path> LocalFiles::resolve(std::string_view address) const {
  if (folder_.empty() || address.empty() || HasScheme(address)) return std::nullopt;
  // A query or fragment names no part of the file ("vars.txt?nocache=1").
  address = address.substr(0, address.find_first_of("?#"));
  std::string relative(address);
  if (relative.find('\0') != std::string::npos) return std::nullopt;
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  // canonical follows every link, so a link out of the folder ends outside it.
  std::error_code error;
  const fs::path file = fs::canonical(folder_ / relative, error);
  if (error || !Inside(file, folder_)) return std::nullopt;
  return file;
}

std::optional<std::string> LocalFiles::read(std::string_view address) const {
  const std::optional<fs::path> file = resolve(address);
  std::error_code error;
  if (!file || !fs::is_regular_file(*file, error)) return std::nullopt;
  const uintmax_t size = fs::file_size(*file, error);
  if (error || size > kMostBytes) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

}  // namespace movie

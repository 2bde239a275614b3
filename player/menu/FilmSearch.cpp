#include "player/menu/FilmSearch.h"

#include <QFile>
#include <filesystem>
#include <set>
#include <vector>

#include "player/menu/ProjectorFilm.h"

namespace player::menu {
namespace {

namespace fs = std::filesystem;

// File names on this system are bytes in the local encoding.
fs::path ToFsPath(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }
QString FromFsPath(const fs::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.native())); }

FoundFilm MakeFoundFilm(const fs::path& path, std::int64_t size) {
  FoundFilm film;
  film.path = FromFsPath(path);
  film.name = FromFsPath(path.filename());
  film.folder = FromFsPath(path.parent_path());
  film.size = size;
  return film;
}

}  // namespace

bool IsListedFilm(const QString& path, const QString& name) {
  if (name.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive)) return true;
  return name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) && FindProjectorFilm(path).has_value();
}

SearchEnd SearchForFilms(const QString& folder, const SearchObserver& observer) {
  const auto cancelled = [&observer] { return observer.cancelled && observer.cancelled(); };
  std::vector<fs::path> pending{ToFsPath(folder)};
  // Folders by their real path: a folder reached again through a link is skipped.
  std::set<fs::path> searched;
  int foldersRead = 0;

  while (!pending.empty()) {
    if (cancelled()) return SearchEnd::Cancelled;
    const fs::path current = std::move(pending.back());
    pending.pop_back();

    std::error_code error;
    const fs::path real = fs::canonical(current, error);
    if (error || !searched.insert(real).second) continue;
    fs::directory_iterator entries(current, error);
    if (error) continue;  // unreadable: skipped

    std::vector<fs::path> subfolders;
    // Stepping with an error code: a folder that fails half-way ends its listing
    // instead of throwing.
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
      if (cancelled()) return SearchEnd::Cancelled;
      const fs::directory_entry& entry = *entries;
      std::error_code entryError;
      // The status follows links; a broken link or a link loop gives an error.
      const fs::file_status status = entry.status(entryError);
      if (entryError) continue;
      if (fs::is_directory(status)) {
        subfolders.push_back(entry.path());
      } else if (fs::is_regular_file(status)) {
        const QString path = FromFsPath(entry.path());
        if (!IsListedFilm(path, FromFsPath(entry.path().filename()))) continue;
        const std::uintmax_t size = entry.file_size(entryError);
        if (!entryError && observer.filmFound) observer.filmFound(MakeFoundFilm(entry.path(), static_cast<std::int64_t>(size)));
      }
    }
    ++foldersRead;
    if (observer.folderSearched) observer.folderSearched(foldersRead);
    // Taken from the back: the first subfolder is searched next.
    pending.insert(pending.end(), subfolders.rbegin(), subfolders.rend());
  }
  return SearchEnd::Finished;
}

}  // namespace player::menu

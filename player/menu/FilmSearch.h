#pragma once
// Searching a folder and its subfolders for films: ".swf" files and ".exe"
// projectors that carry a film (ProjectorFilm.h); names match without regard
// to case. Folders that cannot be read are skipped. Symbolic links are
// followed, but no folder is searched twice, so a link back to a folder above
// cannot make the search go round for ever.
#include <QString>
#include <cstdint>
#include <functional>

namespace player::menu {

struct FoundFilm {
  QString path;    // the whole path, as the player opens it
  QString name;    // the file's name
  QString folder;  // the folder that holds it
  std::int64_t size = 0;
};

struct SearchObserver {
  // Asked often; true ends the search early.
  std::function<bool()> cancelled;
  // After each folder that was read, with the number read so far.
  std::function<void(int folders)> folderSearched;
  std::function<void(const FoundFilm& film)> filmFound;
};

enum class SearchEnd { Finished, Cancelled };

// Searches `folder` (an existing folder's path) and everything below it.
SearchEnd SearchForFilms(const QString& folder, const SearchObserver& observer);

// Whether the file at `path` named `name` is a film the search lists.
bool IsListedFilm(const QString& path, const QString& name);

}  // namespace player::menu

#pragma once
// The player's own film search window. It searches a folder and its subfolders
// in the background (FilmSearchJob), counts the folders searched, lists the films
// found (name, folder, size) and can be cancelled; a double-click on a film
// plays it in the player. One window serves the program; a new search replaces
// the one it shows.
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace player::menu {

class FilmSearchJob;
struct FoundFilm;

// The result the search box expects of a search it starts: above 32 it started.
inline constexpr int kSearchStarted = 42;
inline constexpr int kSearchPathNotFound = 2;

class frmFilmSearch : public QWidget {
  Q_OBJECT

 public:
  static constexpr bool kWithoutLoadStep = true;

  // `playFilm` plays the path of a chosen film in the player.
  explicit frmFilmSearch(std::function<void(const QString& path)> playFilm, QWidget* parent = nullptr);
  ~frmFilmSearch() override;

  // Searches `folder` (an existing folder) and shows the window.
  void StartSearch(const QString& folder);
  bool searching() const;

  // Event handlers, public so that tests can run them.
  void CancelButton_Click();
  void FilmList_DoubleClick(QTreeWidgetItem* item);

 private:
  void AddFilm(const FoundFilm& film);
  void ShowCount(int folders);
  void SearchEnded(bool cancelled);
  void PlayListedFilm(const QString& path);
  void PlaceOnScreen();

  std::function<void(const QString& path)> playFilm_;
  FilmSearchJob* job_;
  QLabel* FolderLabel_;
  QLabel* StatusLabel_;
  QTreeWidget* FilmList_;
  QPushButton* CancelButton_;
  int folders_ = 0;
};

// The search box's search on this platform: a path that names an existing
// folder (with the usual path rules: either separator, the drive rule, letter
// case ignored) opens the film search window there and returns kSearchStarted;
// any other text returns kSearchPathNotFound and opens nothing.
int StartFilmSearch(const QString& path);

}  // namespace player::menu

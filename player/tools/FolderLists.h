#pragma once
// The three lists with which a user picks a file: the drives (here the mounted
// volumes), the folders of the current drive, and the files of the current
// folder that match a name pattern. The window that owns them ties them
// together: a new drive moves the folder list there, a new folder moves the
// file list. Hidden entries (names starting with ".") are not shown, and
// folders that cannot be read show as empty.
#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <QTreeWidget>

namespace player::tools {

// The root folders of the mounted volumes, "/" first.
class DriveList : public QComboBox {
  Q_OBJECT

 public:
  explicit DriveList(QWidget* parent = nullptr);

  // The root folder of the chosen drive.
  QString drive() const { return currentText(); }
  // Chooses the drive that holds `folder` (the volume with the longest root
  // that contains it) without telling anyone.
  void showDriveOf(const QString& folder);

 signals:
  // The user chose another drive.
  void driveChanged(const QString& root);
};

// The current folder as a tree: its parents from the drive's root down, open,
// and under it its subfolders. Activating an entry (a double-click, Enter)
// makes it the current folder.
class FolderList : public QTreeWidget {
  Q_OBJECT

 public:
  explicit FolderList(QWidget* parent = nullptr);

  QString path() const { return path_; }
  // Shows `folder` (made absolute and clean); says so with pathChanged when it changes.
  void setPath(const QString& folder);

 signals:
  void pathChanged(const QString& folder);

 private:
  void rebuild();

  QString path_;
};

// The files of a folder whose names match the pattern, without regard to case,
// sorted by name.
class FileList : public QListWidget {
  Q_OBJECT

 public:
  explicit FileList(QWidget* parent = nullptr);

  QString folder() const { return folder_; }
  void setFolder(const QString& folder);
  void setPattern(const QString& pattern);
  // The selected file's name alone; empty when none is selected.
  QString fileName() const;

 private:
  void refresh();

  QString folder_;
  QString pattern_ = QStringLiteral("*");
};

// The names of the regular, not hidden files of `folder` that match `pattern`
// without regard to case, sorted by name.
QStringList MatchingFileNames(const QString& folder, const QString& pattern);

}  // namespace player::tools

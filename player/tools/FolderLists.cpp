/*
 * Fills three Qt widgets from the file system: a combo box of volume roots, a tree of the current
 * folder's ancestors and subfolders, and a list of matching file names. Each widget keeps its own
 * state and rebuilds itself whole on every change. FolderList announces a new path with
 * pathChanged, and DriveList announces any index change with driveChanged. showDriveOf moves the
 * drive list without a signal, so the owner can follow a folder change without the drive list
 * pulling it back.
 */
#include "player/tools/FolderLists.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>

namespace player::tools {
namespace {

const QString kRoot = QStringLiteral("/");

// True when folder lies in root. The separator test keeps /mnt/a from claiming /mnt/ab, and the
// root "/" contains every folder.
bool Contains(const QString& root, const QString& folder) {
  return root == kRoot || folder == root || folder.startsWith(root + QLatin1Char('/'));
}

}  // namespace

// ---- DriveList ----

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString root = volume.rootPath();
    // Some mounts are single files (a container's /etc/hosts): no drive.
    if (volume.isValid() && volume.isReady() && root != kRoot && QFileInfo(root).isDir() && !roots.contains(root)) {
      roots << root;
    }
  }
  // The list is sorted before "/" is put in front, so "/" stays at index 0, which showDriveOf uses
  // as its fallback.
  std::sort(roots.begin(), roots.end());
  roots.prepend(kRoot);
  addItems(roots);
  // Fires for every index change, including those made in code; showDriveOf blocks signals to stay
  // quiet.
  connect(this, &QComboBox::currentIndexChanged, this, [this] { emit driveChanged(drive()); });
}

void DriveList::showDriveOf(const QString& folder) {
  // Example: with /, /mnt and /mnt/data listed, /mnt/data/films picks /mnt/data, the longest root
  // that contains it; a folder under no other root stays at "/".
  int best = 0;
  for (int i = 1; i < count(); ++i) {
    if (Contains(itemText(i), folder) && itemText(i).size() > itemText(best).size()) best = i;
  }
  const QSignalBlocker quiet(this);
  setCurrentIndex(best);
}

// ---- FolderList ----

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(false);
  setIndentation(10);
  setExpandsOnDoubleClick(false);
  connect(this, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { setPath(item->data(0, Qt::UserRole).toString()); });
}

void FolderList::setPath(const QString& folder) {
  const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
  // The comparison uses the cleaned absolute path, so "a/./b" and "a/b" count as the same folder
  // and cause no rebuild and no signal.
  if (clean == path_) return;
  path_ = clean;
  rebuild();
  emit pathChanged(path_);
}

void FolderList::rebuild() {
  clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

  // Each item stores its absolute path under Qt::UserRole, which the itemActivated handler passes
  // to setPath.
  auto* current = new QTreeWidgetItem(this, QStringList(kRoot));
  current->setIcon(0, open);
  current->setData(0, Qt::UserRole, kRoot);
  QString walked;
  // For /home/user the chain is /, home, user while walked grows to /home and then /home/user;
  // current ends on the folder itself, and its subfolders go under it.
  for (const QString& part : path_.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    walked += QLatin1Char('/') + part;
    current = new QTreeWidgetItem(current, QStringList(part));
    current->setIcon(0, open);
    current->setData(0, Qt::UserRole, walked);
  }
  // An unreadable folder lists nothing here, so it shows without subfolders.
  const QStringList subfolders =
      QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : subfolders) {
    auto* item = new QTreeWidgetItem(current, QStringList(name));
    item->setIcon(0, closed);
    item->setData(0, Qt::UserRole, QDir(path_).filePath(name));
  }
  expandAll();
  setCurrentItem(current);
  scrollToItem(current);
}

// ---- FileList ----

QStringList MatchingFileNames(const QString& folder, const QString& pattern) {
  QDir dir(folder);
  dir.setFilter(QDir::Files);     // hidden entries and folders are left out
  dir.setNameFilters({pattern});  // matched without regard to case
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  return dir.entryList();
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextElideMode(Qt::ElideMiddle);
}

void FileList::setFolder(const QString& folder) {
  folder_ = folder;
  refresh();
}

void FileList::setPattern(const QString& pattern) {
  pattern_ = pattern;
  refresh();
}

QString FileList::fileName() const {
  // In single selection there is at most one selected item, so the first one is the choice.
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? QString() : selected.constFirst()->text();
}

void FileList::refresh() {
  clear();
  // With no folder set, the list stays empty rather than showing the working folder that an empty
  // QDir path would give.
  if (!folder_.isEmpty()) addItems(MatchingFileNames(folder_, pattern_));
}

}  // namespace player::tools

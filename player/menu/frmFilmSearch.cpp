/*
 * Builds the film search window: a folder label, a sortable three-column list of films, and a
 * status line with a Cancel button, all fed by signals of a FilmSearchJob the window owns as a
 * child. StartSearch clears the list and the folder count, starts the job and shows the window.
 * The job's filmFound adds rows, foldersSearched updates the running count, and finished writes
 * the totals. A double-click hands the row's stored path to the playFilm callback, first copying a
 * projector's film into a temporary folder. StartFilmSearch is the entry the search box calls: it
 * resolves the typed path and opens the registry's single window there.
 */
#include "player/menu/frmFilmSearch.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/FileExist.h"
#include "pictures/PlayerIcon.h"
#include "player/core/WindowRegistry.h"
#include "player/core/frmPlayer.h"
#include "player/menu/FilmSearchJob.h"
#include "player/menu/ProjectorFilm.h"

namespace player::menu {
namespace {

// Column numbers follow the order of the header labels set in the constructor. The two roles keep
// the full path and the raw byte count beside the shown text, so playing and sorting never depend
// on the displayed strings.
enum Column { kNameColumn, kFolderColumn, kSizeColumn };
constexpr int kPathRole = Qt::UserRole;
constexpr int kBytesRole = Qt::UserRole + 1;

// A row of the list: names and folders sort without regard to case, sizes by
// their number of bytes.
class FilmItem : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // QTreeWidget calls this while sorting, and the sort column is read from the tree (name when the
  // row is in none). Sizes compare stored bytes, so 921600 sorts before 1258291 even though a
  // shown size beginning with "1" would come first as text.
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() ? treeWidget()->sortColumn() : kNameColumn;
    if (column == kSizeColumn) return data(kSizeColumn, kBytesRole).toLongLong() < other.data(kSizeColumn, kBytesRole).toLongLong();
    return QString::compare(text(column), other.text(column), Qt::CaseInsensitive) < 0;
  }
};

// Counted(1, "film", "films") gives "1 film", while a count of 0 or 3 gives "0 films" or "3
// films".
QString Counted(int count, const char* one, const char* many) {
  return QString::number(count) + QLatin1Char(' ') + QString::fromLatin1(count == 1 ? one : many);
}

// Films taken out of projectors to be played; they stay until the program ends,
// since the player may still read the film it shows.
QString ProjectorFilmCopy(const QString& projectorPath) {
  // The folder is created on the first call and removed when the program ends. If it cannot be
  // created, or the projector yields no film, the result is empty and the caller falls back to the
  // projector's own path.
  static QTemporaryDir copies;
  const std::optional<QByteArray> film = ReadProjectorFilm(projectorPath);
  if (!copies.isValid() || !film) return {};
  static int copyNumber = 0;
  // The number prefix keeps copies apart: two projectors both named demo.exe become 1-demo.swf and
  // 2-demo.swf, so no copy overwrites a film the player may still be reading.
  const QString name = copies.filePath(QString::number(++copyNumber) + QLatin1Char('-') +
                                       QFileInfo(projectorPath).completeBaseName() + QStringLiteral(".swf"));
  QFile out(name);
  // A failed open, a short write or a failed flush gives an empty result, so a partial film is
  // never handed on.
  if (!out.open(QIODevice::WriteOnly) || out.write(*film) != film->size() || !out.flush()) return {};
  return name;
}

}  // namespace

frmFilmSearch::frmFilmSearch(std::function<void(const QString& path)> playFilm, QWidget* parent)
    : QWidget(parent, Qt::Window), playFilm_(std::move(playFilm)), job_(new FilmSearchJob(this)) {
  setObjectName(QStringLiteral("frmFilmSearch"));
  setWindowTitle(QStringLiteral("Search flashfilms"));
  setWindowIcon(pictures::PlayerIcon());
  resize(560, 360);

  FolderLabel_ = new QLabel(this);
  FolderLabel_->setObjectName(QStringLiteral("FolderLabel"));
  FolderLabel_->setTextFormat(Qt::PlainText);
  StatusLabel_ = new QLabel(this);
  StatusLabel_->setObjectName(QStringLiteral("StatusLabel"));

  FilmList_ = new QTreeWidget(this);
  FilmList_->setObjectName(QStringLiteral("FilmList"));
  FilmList_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Folder"), QStringLiteral("Size")});
  FilmList_->setRootIsDecorated(false);
  FilmList_->setUniformRowHeights(true);
  // Sorting is on before any row arrives, so each added row falls into place by name, ascending.
  FilmList_->setSortingEnabled(true);
  FilmList_->sortByColumn(kNameColumn, Qt::AscendingOrder);
  // The folder column takes the spare width; turning off last-section stretch lets Size keep its
  // own width.
  FilmList_->header()->setSectionResizeMode(kFolderColumn, QHeaderView::Stretch);
  FilmList_->header()->setStretchLastSection(false);
  connect(FilmList_, &QTreeWidget::itemDoubleClicked, this, &frmFilmSearch::FilmList_DoubleClick);

  CancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton_->setObjectName(QStringLiteral("CancelButton"));
  connect(CancelButton_, &QPushButton::clicked, this, &frmFilmSearch::CancelButton_Click);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(StatusLabel_, 1);
  buttons->addWidget(CancelButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FolderLabel_);
  layout->addWidget(FilmList_, 1);
  layout->addLayout(buttons);

  connect(job_, &FilmSearchJob::filmFound, this, &frmFilmSearch::AddFilm);
  connect(job_, &FilmSearchJob::foldersSearched, this, &frmFilmSearch::ShowCount);
  connect(job_, &FilmSearchJob::finished, this, &frmFilmSearch::SearchEnded);
}

frmFilmSearch::~frmFilmSearch() = default;

void frmFilmSearch::StartSearch(const QString& folder) {
  // The list and the count are reset before the job starts, so rows and counts from an earlier
  // search never mix into this one's totals.
  FilmList_->clear();
  folders_ = 0;
  FolderLabel_->setText(QStringLiteral("Films in ") + QDir::toNativeSeparators(folder) +
                        QStringLiteral(" and its subfolders:"));
  StatusLabel_->setText(QStringLiteral("Searching..."));
  CancelButton_->setEnabled(true);
  job_->start(folder);
  // The window is placed only when it is not already showing, so a window the user has moved stays
  // put on a repeated search.
  if (!isVisible()) PlaceOnScreen();
  show();
  raise();
  activateWindow();
}

bool frmFilmSearch::searching() const { return job_->running(); }

void frmFilmSearch::PlaceOnScreen() {
  // In the middle of the player's screen, whole.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (const QWidget* player = Windows().find<frmPlayer>()) screen = player->screen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  // The window is kept within 9/10 of the available area: on a 600x400 area, 540x360 is allowed,
  // so the 560x360 window shrinks to 540x360 before it is centred.
  resize(size().boundedTo(available.size() * 9 / 10));
  QRect frame(QPoint(), size());
  frame.moveCenter(available.center());
  move(frame.topLeft());
}

// Cancel only asks the job to stop; the final status line comes later from SearchEnded, when the
// job reports finished.
void frmFilmSearch::CancelButton_Click() {
  job_->cancel();
  CancelButton_->setEnabled(false);
}

void frmFilmSearch::AddFilm(const FoundFilm& film) {
  auto* item = new FilmItem;
  item->setText(kNameColumn, film.name);
  item->setText(kFolderColumn, QDir::toNativeSeparators(film.folder));
  item->setText(kSizeColumn, QLocale().formattedDataSize(film.size));
  item->setData(kSizeColumn, kBytesRole, static_cast<qlonglong>(film.size));
  item->setTextAlignment(kSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
  // The full path is kept in a role for playing and in the tooltip for the user, since the row
  // shows only name and folder.
  item->setData(kNameColumn, kPathRole, film.path);
  item->setToolTip(kNameColumn, film.path);
  FilmList_->addTopLevelItem(item);
}

void frmFilmSearch::ShowCount(int folders) {
  folders_ = folders;
  // folders_ is always stored for the final totals, but the status line is rewritten only while
  // the job runs, so a late count cannot overwrite the finished message.
  if (searching()) StatusLabel_->setText(QStringLiteral("Searching... ") + Counted(folders, "folder", "folders") + QStringLiteral(" searched"));
}

void frmFilmSearch::SearchEnded(bool cancelled) {
  CancelButton_->setEnabled(false);
  const QString counts = Counted(folders_, "folder", "folders") + QStringLiteral(" searched, ") +
                         Counted(FilmList_->topLevelItemCount(), "film", "films") + QStringLiteral(" found");
  StatusLabel_->setText((cancelled ? QStringLiteral("Search cancelled: ") : QStringLiteral("Search finished: ")) + counts);
}

void frmFilmSearch::FilmList_DoubleClick(QTreeWidgetItem* item) {
  if (item) PlayListedFilm(item->data(kNameColumn, kPathRole).toString());
}

void frmFilmSearch::PlayListedFilm(const QString& path) {
  if (!playFilm_) return;
  // The player shows films, not programs: a projector's film is copied out first.
  // A projector that no longer holds a film is handed on as it is; the player
  // then shows its background, as for any file it cannot read.
  if (path.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
    const QString copy = ProjectorFilmCopy(path);
    playFilm_(copy.isEmpty() ? path : copy);
    return;
  }
  playFilm_(path);
}

int StartFilmSearch(const QString& path) {
  const QString folder = QString::fromStdString(common::ResolveUserPath(path.toStdString()));
  // Blank or whitespace-only text fails whatever the resolver returns. The window is made by the
  // registry on first use and gets the absolute folder, so its label and its job see the full
  // path.
  if (path.trimmed().isEmpty() || !QFileInfo(folder).isDir()) return kSearchPathNotFound;
  Windows().get<frmFilmSearch>().StartSearch(QFileInfo(folder).absoluteFilePath());
  return kSearchStarted;
}

}  // namespace player::menu

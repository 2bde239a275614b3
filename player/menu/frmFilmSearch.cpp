#include "player/menu/frmFilmSearch.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/FileExist.h"
#include "pictures/PlayerIcon.h"
#include "player/core/WindowRegistry.h"
#include "player/menu/FilmSearchJob.h"
#include "player/menu/ProjectorFilm.h"

namespace player::menu {
namespace {

enum Column { kNameColumn, kFolderColumn, kSizeColumn };
constexpr int kPathRole = Qt::UserRole;

// Films taken out of projectors to be played; they stay until the program ends,
// since the player may still read the film it shows.
QString ProjectorFilmCopy(const QString& projectorPath) {
  static QTemporaryDir copies;
  const std::optional<QByteArray> film = ReadProjectorFilm(projectorPath);
  if (!copies.isValid() || !film) return {};
  static int copyNumber = 0;
  const QString name = copies.filePath(QString::number(++copyNumber) + QLatin1Char('-') +
                                       QFileInfo(projectorPath).completeBaseName() + QStringLiteral(".swf"));
  QFile out(name);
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
  FilmList_->setSortingEnabled(true);
  FilmList_->sortByColumn(kNameColumn, Qt::AscendingOrder);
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
  FilmList_->clear();
  folders_ = 0;
  FolderLabel_->setText(QStringLiteral("Films in ") + QDir::toNativeSeparators(folder) +
                        QStringLiteral(" and its subfolders:"));
  StatusLabel_->setText(QStringLiteral("Searching..."));
  CancelButton_->setEnabled(true);
  job_->start(folder);
  show();
  raise();
  activateWindow();
}

bool frmFilmSearch::searching() const { return job_->running(); }

void frmFilmSearch::CancelButton_Click() {
  job_->cancel();
  CancelButton_->setEnabled(false);
}

void frmFilmSearch::AddFilm(const FoundFilm& film) {
  auto* item = new QTreeWidgetItem;
  item->setText(kNameColumn, film.name);
  item->setText(kFolderColumn, QDir::toNativeSeparators(film.folder));
  item->setText(kSizeColumn, QLocale().formattedDataSize(film.size));
  item->setTextAlignment(kSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
  item->setData(kNameColumn, kPathRole, film.path);
  item->setToolTip(kNameColumn, film.path);
  FilmList_->addTopLevelItem(item);
}

void frmFilmSearch::ShowCount(int folders) {
  folders_ = folders;
  if (searching()) StatusLabel_->setText(QStringLiteral("Searching... %1 folders searched").arg(folders));
}

void frmFilmSearch::SearchEnded(bool cancelled) {
  CancelButton_->setEnabled(false);
  const QString counts = QStringLiteral("%1 folders searched, %2 films found").arg(folders_).arg(FilmList_->topLevelItemCount());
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
  if (path.trimmed().isEmpty() || !QFileInfo(folder).isDir()) return kSearchPathNotFound;
  Windows().get<frmFilmSearch>().StartSearch(QFileInfo(folder).absoluteFilePath());
  return kSearchStarted;
}

}  // namespace player::menu

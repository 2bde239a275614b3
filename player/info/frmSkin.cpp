/*
 * Builds the skin selection window: two file lists over the program's "skins" folder, each driving
 * its own preview label through its selection signal, and an OK path that checks, copies and loads
 * the chosen pictures. Form_Load has to run before the lists are used, because it fills both lists
 * and sets skinFolder_, which ChosenFile puts in front of a selected name to make a full path. The
 * status line is shared: Form_Load writes there why the lists are empty, and each preview clears
 * it and writes there when a picture cannot be read.
 */
#include "player/info/frmSkin.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "common/FileExist.h"
#include "common/Paths.h"
#include "platform/Desktop.h"
#include "player/info/FitText.h"
#include "player/info/SkinFiles.h"
#include "platform/WindowTwips.h"

namespace player {
namespace {

using info::FitLabelText;

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(place);
  return label;
}

QLabel* PlacePreview(QWidget* parent, const char* name, const QRect& place) {
  auto* preview = new QLabel(parent);
  preview->setObjectName(QLatin1String(name));
  preview->setGeometry(place);
  preview->setFrameShape(QFrame::Box);
  preview->setLineWidth(1);
  // The picture is stretched to the box, so a skin of any size fits the fixed preview area.
  preview->setScaledContents(true);
  return preview;
}

QListWidget* PlaceList(QWidget* parent, const char* name, const QRect& place) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QLatin1String(name));
  list->setGeometry(place);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Long names are shortened in the middle, so that their type stays in view.
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setTextElideMode(Qt::ElideMiddle);
  return list;
}

void Warn(const QString& text) {
  platform::desktop().ShowMessage(text, platform::MessageIcon::Exclamation, QStringLiteral("Plyvanto"));
}

// A path counts as a file only when FileExist answers kTrue for the trimmed path; any other answer
// gives false.
bool IsFile(const QString& path) { return FileExist(common::Trim(path.toStdString())) == kTrue; }

}  // namespace

QStringList SkinPictureNames(const QString& folder) {
  QDir dir(folder);
  dir.setFilter(QDir::Files);  // hidden entries and folders are left out
  dir.setNameFilters({QStringLiteral("*.bmp"), QStringLiteral("*.gif"), QStringLiteral("*.png")});
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  return dir.entryList();  // name filters match without regard to case
}

frmSkin::frmSkin(Links links)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      links_(std::move(links)) {
  setObjectName(QStringLiteral("frmSkin"));
  setWindowTitle(QStringLiteral("Select skin"));
  setFixedSize(platform::TwipsRect(0, 0, 4920, 4215).size());

  QLabel* intro = PlaceLabel(
      this, "Label1",
      QStringLiteral("Please select the skin, you want to use for the Information dialog and for the panel."),
      // Taller than drawn (375), so that its two lines stay readable in this platform's font.
      platform::TwipsRect(120, 90, 4575, 570));
  intro->setWordWrap(true);
  info::FitWrappedLabelText(intro);
  FitLabelText(PlaceLabel(this, "Label2", QStringLiteral("Information dialog:"), platform::TwipsRect(120, 720, 1455, 255)));
  FitLabelText(PlaceLabel(this, "Label3", QStringLiteral("Panel:"), platform::TwipsRect(4200, 720, 495, 255)));
  File1_ = PlaceList(this, "File1", platform::TwipsRect(120, 960, 1935, 1200));
  File2_ = PlaceList(this, "File2", platform::TwipsRect(2760, 960, 1935, 1200));
  Image1_ = PlacePreview(this, "Image1", platform::TwipsRect(120, 2280, 1935, 1095));
  Image2_ = PlacePreview(this, "Image2", platform::TwipsRect(2760, 2280, 1935, 1095));
  status_ = PlaceLabel(this, "StatusLine", QString(), platform::TwipsRect(120, 3390, 4575, 300));
  QPalette red = status_->palette();
  red.setColor(QPalette::WindowText, QColor(160, 0, 0));
  status_->setPalette(red);

  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("Command2"));
  cancel->setGeometry(platform::TwipsRect(2160, 3720, 1215, 375));
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("Command1"));
  ok->setGeometry(platform::TwipsRect(3480, 3720, 1215, 375));
  // Neither button becomes the default when it takes focus, so Enter does not press OK or Cancel
  // on its own.
  cancel->setAutoDefault(false);
  ok->setAutoDefault(false);

  connect(ok, &QPushButton::clicked, this, &frmSkin::Command1_Click);
  connect(cancel, &QPushButton::clicked, this, &frmSkin::Command2_Click);
  // Each list feeds only its own preview, and every selection change reads the picture file again.
  connect(File1_, &QListWidget::itemSelectionChanged, this, [this] { ShowPreview(File1_, Image1_); });
  connect(File2_, &QListWidget::itemSelectionChanged, this, [this] { ShowPreview(File2_, Image2_); });
}

void frmSkin::Form_Load() {
  const std::string wanted = common::JoinPath(links_.programFolder, "skins");
  // The folder is looked up without regard to letter case; an empty result means no such folder
  // was found.
  const std::string onDisk = common::ResolvePathIgnoringCase(common::ToNativePath(wanted));
  // With no folder found, skinFolder_ still takes the wanted path, so ChosenFile keeps building
  // full paths.
  skinFolder_ = QString::fromStdString(common::JoinPath(onDisk.empty() ? wanted : onDisk, ""));
  const QStringList names = onDisk.empty() ? QStringList() : SkinPictureNames(QString::fromStdString(onDisk));
  File1_->addItems(names);
  File2_->addItems(names);
  // A resolved path that is not a folder gets the same message as a missing one.
  if (onDisk.empty() || !QFileInfo(QString::fromStdString(onDisk)).isDir()) {
    SetStatus(QStringLiteral("There is no \"skins\" folder beside the player."));
  } else if (names.isEmpty()) {
    SetStatus(QStringLiteral("The \"skins\" folder holds no pictures."));
  }
}

void frmSkin::ShowSkinSelection() {
  // Centring happens only on the first show, so later shows keep the place the user moved the
  // window to; with no primary screen the system places it.
  if (!placed_) {
    placed_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame(QPoint(), size());
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  show();
  raise();
  activateWindow();
}

QString frmSkin::ChosenFile(const QListWidget* list) const {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  // The lists allow one selection at most; with none the result is empty, which callers treat as
  // "nothing chosen".
  return selected.isEmpty() ? QString() : skinFolder_ + selected.constFirst()->text();
}

void frmSkin::SetStatus(const QString& text) { status_->setText(text); }

void frmSkin::ShowPreview(QListWidget* list, QLabel* preview) {
  const QString file = ChosenFile(list);
  // Clearing first means a deselection leaves an empty preview and no stale message.
  preview->clear();
  SetStatus(QString());
  if (file.isEmpty()) return;
  if (const std::optional<QPixmap> picture = ReadSkinPicture(file.toStdString())) {
    preview->setPixmap(*picture);
  } else {
    // The message names the file as the list shows it, without the folder.
    SetStatus(QStringLiteral("%1 is not a readable picture.").arg(list->selectedItems().constFirst()->text()));
  }
}

void frmSkin::Command1_Click() {
  const QString infoFile = ChosenFile(File1_);
  const QString panelFile = ChosenFile(File2_);
  // With either list unselected, OK closes the window and changes no skin.
  if (infoFile.isEmpty() || panelFile.isEmpty()) {
    hide();
    return;
  }
  // A picture the loader cannot read would break the skin at every start.
  for (const QString& file : {infoFile, panelFile}) {
    // Only files that still exist are checked; one that vanished since it was chosen passes here
    // and is skipped at the copy step.
    if (IsFile(file) && !ReadSkinPicture(file.toStdString())) {
      Warn(QStringLiteral("%1 is not a readable picture; no skin was changed.").arg(file));
      return;
    }
  }

  const std::string& folder = links_.programFolder;
  QStringList failures;
  const std::pair<QString, const char*> copies[] = {{infoFile, "skin1.bmf"}, {panelFile, "skin2.bmf"}};
  for (const auto& [source, target] : copies) {
    if (!IsFile(source)) continue;  // vanished meanwhile: the older copy stays in use
    // An empty reason means the copy succeeded; a failed copy is recorded and does not stop the
    // other one.
    const QString reason = CopySkinFile(source.toStdString(), folder, target);
    if (!reason.isEmpty()) failures.append(QStringLiteral("%1: %2").arg(source, reason));
  }

  const std::string infoSkin = common::JoinPath(folder, "options\\skin1.bmf");
  const std::string panelSkin = common::JoinPath(folder, "options\\skin2.bmf");
  // The loaders read the copies in the options folder, not the chosen files, so after a failed
  // copy an older skin file there, if any, is loaded; the loaders' answers are not checked.
  if (IsFile(QString::fromStdString(infoSkin)) && links_.loadInfoSkin) links_.loadInfoSkin(infoSkin);
  if (IsFile(QString::fromStdString(panelSkin)) && links_.loadPanelSkin) links_.loadPanelSkin(panelSkin);

  // The window stays open after any failed copy, so the user can choose again.
  if (!failures.isEmpty()) {
    Warn(QStringLiteral("Plyvanto could not copy the skin:\n") + failures.join(QLatin1Char('\n')));
    return;
  }
  hide();
}

void frmSkin::Command2_Click() { hide(); }

}  // namespace player

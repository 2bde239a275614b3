#include "player/sources/frmInternet.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include "flash/control/FlashControl.h"
#include "platform/WindowTwips.h"

namespace player::sources {

frmInternet::frmInternet(QWidget& mainWindow, flash::FlashControl& player)
    // A plain window, not a QDialog: a dialog would take Enter for a default
    // button and Escape for cancel, and this one has neither. No Qt parent: a
    // child window would be disabled together with the main window. The dialog
    // is tied to the main window as its transient instead, which keeps it above
    // the main window and out of the task bar.
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      mainWindow_(&mainWindow),
      player_(&player) {
  setObjectName(QStringLiteral("frmInternet"));
  setWindowTitle(kInternetTitle);
  setWindowIcon(mainWindow.windowIcon());
  setFixedSize(platform::TwipsToPixels(4425), platform::TwipsToPixels(1185));

  Label1_ = new QLabel(tr("URL:"), this);
  Label1_->setObjectName(QStringLiteral("Label1"));
  Label1_->setGeometry(platform::TwipsRect(120, 120, 375, 255));

  URLTXT_ = new QLineEdit(kInternetStartText, this);
  URLTXT_->setObjectName(QStringLiteral("URLTXT"));
  URLTXT_->setGeometry(platform::TwipsRect(600, 120, 3735, 285));

  CancelBTN_ = new QPushButton(tr("&Cancel"), this);
  CancelBTN_->setObjectName(QStringLiteral("CancelBTN"));
  CancelBTN_->setGeometry(platform::TwipsRect(2280, 600, 975, 375));

  OpenBTN_ = new QPushButton(tr("&Open"), this);
  OpenBTN_->setObjectName(QStringLiteral("OpenBTN"));
  OpenBTN_->setGeometry(platform::TwipsRect(3360, 600, 975, 375));

  connect(OpenBTN_, &QPushButton::clicked, this, &frmInternet::OpenBTN_Click);
  connect(CancelBTN_, &QPushButton::clicked, this, &frmInternet::CancelBTN_Click);

  winId();  // makes the native window, so that it can name its transient parent
  if (QWindow* own = windowHandle()) {
    mainWindow.winId();
    own->setTransientParent(mainWindow.windowHandle());
  }
}

void frmInternet::OpenAddressDialog(const QString& title, const QString& startText) {
  setWindowTitle(title);
  URLTXT_->setText(startText);
  if (isVisible()) {
    hide();
    if (mainWindow_) mainWindow_->setEnabled(true);
    return;
  }
  if (player_) player_->Stop();
  show();
  raise();
  activateWindow();
  URLTXT_->setFocus();
  if (mainWindow_) mainWindow_->setEnabled(false);
}

void frmInternet::OpenBTN_Click() {
  const QString address = URLTXT_->text();
  // Exact comparison, letter case included: the same film stays stopped.
  const bool newFilm = player_ && address != player_->Movie();
  if (newFilm) player_->setMovie(address);
  hide();
  if (newFilm) player_->Play();
  releaseMainWindow();
}

void frmInternet::CancelBTN_Click() {
  hide();
  if (player_) player_->Play();
  releaseMainWindow();
}

void frmInternet::closeEvent(QCloseEvent* event) {
  if (player_) player_->Play();
  if (mainWindow_) mainWindow_->setEnabled(true);
  QWidget::closeEvent(event);
}

void frmInternet::releaseMainWindow() {
  if (!mainWindow_) return;
  mainWindow_->setEnabled(true);
  mainWindow_->activateWindow();
  mainWindow_->setFocus();
}

}  // namespace player::sources

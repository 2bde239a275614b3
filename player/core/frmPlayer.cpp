#include "player/core/frmPlayer.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include "common/FileExist.h"
#include "common/IniFile.h"
#include "flash/control/FlashControl.h"
#include "pictures/PlayerIcon.h"
#include "platform/Desktop.h"
#include "player/core/PlayerMenus.h"

namespace player {

namespace {

// Sizes of the window in pixels (twips / 15).
constexpr QSize kClientSize(552, 396);          // below the menu bar
constexpr QSize kInteractiveMenuSize(482, 442);  // outer size while the interactive menu is shown
constexpr int kStartUpTimerMs = 5;

// Only the lowest pixel row of Picture1 shows: a thin line along the top edge.
constexpr int kTopLineOffset = -8;
constexpr int kTopLineHeight = 9;

void AddEntries(QWidget* menu, const std::vector<MenuEntry>& entries, QObject* owner) {
  for (const MenuEntry& entry : entries) {
    QAction* action = nullptr;
    if (!entry.children.empty()) {
      auto* submenu = new QMenu(QString::fromUtf8(entry.caption), menu);
      submenu->setObjectName(QString::fromUtf8(entry.name));
      AddEntries(submenu, entry.children, owner);
      action = submenu->menuAction();
    } else {
      // The caption "-" marks a separator line; the line shows no text (some
      // styles would draw a separator's text as a heading).
      const bool separator = QString::fromUtf8(entry.caption) == QLatin1String("-");
      action = new QAction(separator ? QString() : QString::fromUtf8(entry.caption), owner);
      action->setSeparator(separator);
      action->setShortcut(entry.shortcut);
    }
    action->setObjectName(QString::fromUtf8(entry.name));
    menu->addAction(action);
  }
}

}  // namespace

frmPlayer::frmPlayer(PlayerEnvironment environment) : environment_(std::move(environment)) {
  setObjectName(QStringLiteral("frmPlayer"));
  setWindowTitle(QStringLiteral("Plyvanto (no movie)"));
  setWindowIcon(pictures::PlayerIcon());
  // Films dropped anywhere on the window play (see frmPlayerLoadMovie.cpp).
  setAcceptDrops(true);

  filmArea_ = new QWidget(this);
  filmArea_->setObjectName(QStringLiteral("filmArea"));
  QPalette black = filmArea_->palette();
  black.setColor(QPalette::Window, Qt::black);
  filmArea_->setPalette(black);
  filmArea_->setAutoFillBackground(true);
  setCentralWidget(filmArea_);

  Player_ = new flash::FlashControl(filmArea_);
  Player_->setObjectName(QStringLiteral("Player"));
  Player_->setGeometry(0, 0, 473, 393);
  ApplySoundSettings();
  if (environment_.traceOutput) {
    connect(Player_, &flash::FlashControl::traced, this, [this](const QString& line) { environment_.traceOutput(line); });
  }

  Picture1_ = new QWidget(filmArea_);
  Picture1_->setObjectName(QStringLiteral("Picture1"));
  QPalette line = Picture1_->palette();
  line.setColor(QPalette::Window, line.color(QPalette::Base));
  Picture1_->setPalette(line);
  Picture1_->setAutoFillBackground(true);
  Picture1_->setGeometry(0, kTopLineOffset, 505, kTopLineHeight);
  Picture1_->raise();

  Timer_ = new QTimer(this);
  Timer_->setObjectName(QStringLiteral("Timer"));
  Timer_->setInterval(kStartUpTimerMs);
  connect(Timer_, &QTimer::timeout, this, &frmPlayer::Timer_Timer);

  BuildMenus();
  ConnectCommands();

  resize(kClientSize.width(), kClientSize.height() + menuBar()->sizeHint().height());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }

  if (environment_.hooks.attachToMainWindow) environment_.hooks.attachToMainWindow(*this);
}

frmPlayer::~frmPlayer() = default;

void frmPlayer::BuildMenus() { AddEntries(menuBar(), PlayerMenuTree(), this); }

QAction* frmPlayer::menuItem(const QString& name) const {
  QAction* item = findChild<QAction*>(name);
  if (item == nullptr) qFatal("The main window has no menu item named \"%s\"", qPrintable(name));
  return item;
}

void frmPlayer::ConnectCommands() {
  const auto on = [this](const char* name, void (frmPlayer::*command)()) {
    connect(menuItem(QString::fromUtf8(name)), &QAction::triggered, this, command);
  };
  on("mloadmovie", &frmPlayer::mloadmovie_Click);
  on("mexit", &frmPlayer::mexit_Click);
  on("mfullscreen", &frmPlayer::mfullscreen_Click);
  on("mnormalsize", &frmPlayer::mnormalsize_Click);
  on("mstretch", &frmPlayer::mstretch_Click);
  on("mnormal", &frmPlayer::mnormal_Click);
  on("mbackcolor", &frmPlayer::mbackcolor_Click);
  on("mmenuin", &frmPlayer::mmenuin_Click);

  menuItem(QStringLiteral("mstretch"))->setCheckable(true);
  menuItem(QStringLiteral("mstretch"))->setChecked(true);
  menuItem(QStringLiteral("mnormal"))->setCheckable(true);

  // Esc leaves full screen too, the way people expect of a film player.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setObjectName(QStringLiteral("escapeFullscreen"));
  connect(escape, &QShortcut::activated, this, [this] {
    if (isFullScreen()) mnormalsize_Click();
  });
}

// --- The public file and settings routines --------------------------------------

int frmPlayer::FileExist(std::string FName) { return ::FileExist(std::move(FName)); }

std::string frmPlayer::GetIniValue(const std::string& iSect, const std::string& iKey, const std::string& dWert,
                                   const std::string& iniDat) {
  return ::GetIniValue(iSect, iKey, dWert, iniDat);
}

std::string frmPlayer::SetIniValue(const std::string& iSect, const std::string& iKey, const std::string& iValue,
                                   const std::string& iniDat) {
  return ::SetIniValue(iSect, iKey, iValue, iniDat);
}

// --- View commands -------------------------------------------------------------

void frmPlayer::ShowFilmInCaption(const QString& path) {
  setWindowTitle(QStringLiteral("Plyvanto (") + path + QLatin1Char(')'));
}

void frmPlayer::SetExtrasMenuShown(bool shown) {
  QAction* extras = menuItem(QStringLiteral("mextras"));
  extras->setEnabled(shown);
  extras->setVisible(shown);
}

void frmPlayer::TimerRec() {
  if (environment_.hooks.infoRefreshPass) environment_.hooks.infoRefreshPass();
}

void frmPlayer::mfullscreen_Click() { setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowFullScreen); }

void frmPlayer::mnormalsize_Click() { setWindowState(Qt::WindowNoState); }

void frmPlayer::mstretch_Click() {
  menuItem(QStringLiteral("mstretch"))->setChecked(true);
  menuItem(QStringLiteral("mnormal"))->setChecked(false);
  Player_->setScaleMode(0);
}

void frmPlayer::mnormal_Click() {
  menuItem(QStringLiteral("mstretch"))->setChecked(false);
  menuItem(QStringLiteral("mnormal"))->setChecked(true);
  Player_->setScaleMode(3);
}

void frmPlayer::mbackcolor_Click() {
  // A cancelled dialog changes nothing: the background keeps its colour.
  // The dialog starts from the colour of its last use.
  const platform::ColorChoice choice = platform::desktop().ChooseColor(std::nullopt);
  if (choice.accepted) Player_->setBackgroundColor(static_cast<int>(choice.color));
}

void frmPlayer::mmenuin_Click() {
  if (environment_.hooks.toggleInteractiveMenu) environment_.hooks.toggleInteractiveMenu();
}

void frmPlayer::mexit_Click() {
  Player_->StopPlay();
  hide();
  platform::desktop().EndProgram();
}

void frmPlayer::closeEvent(QCloseEvent* event) {
  // While a dialog of the player (the address dialog, a wizard) has the window
  // disabled, the window system's close is refused: the dialog is still open.
  if (!isEnabled() && !platform::desktop().ProgramEnded()) {
    event->ignore();
    return;
  }
  event->accept();
  platform::desktop().EndProgram();
}

// --- Size change ---------------------------------------------------------------

void frmPlayer::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form_Resize();
}

void frmPlayer::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

// The control and the top line follow the window's width; the control also
// follows its height unless the window is minimised. While the interactive
// menu is shown the window keeps one fixed size and cannot be maximised.
void frmPlayer::Form_Resize() {
  const QSize area = filmArea_->size();
  Picture1_->setGeometry(0, kTopLineOffset, area.width(), kTopLineHeight);
  const bool minimized = isMinimized();
  Player_->resize(area.width(), minimized ? Player_->height() : area.height());

  if (!minimized && environment_.hooks.interactiveMenuShown && environment_.hooks.interactiveMenuShown()) {
    if (isMaximized() || isFullScreen()) {
      setWindowState(Qt::WindowNoState);
    } else {
      const QSize frameExtra = frameGeometry().size() - size();
      // Setting the same size again causes no new size change, so this ends.
      if (frameGeometry().size() != kInteractiveMenuSize) resize(kInteractiveMenuSize - frameExtra);
    }
  }
}

}  // namespace player

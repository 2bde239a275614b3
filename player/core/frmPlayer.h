#pragma once
// The main window: the Flash control "Player" fills it and its menu bar reaches
// every command of the player. Its load step (Form_Load) is the start-up of the
// program; see frmPlayerStartUp.cpp.
#include <QMainWindow>
#include <QString>
#include <string>

#include "player/core/PlayerEnvironment.h"

class QAction;
class QTimer;

namespace flash {
class FlashControl;
}

namespace player {

class frmPlayer : public QMainWindow {
  Q_OBJECT

 public:
  explicit frmPlayer(PlayerEnvironment environment = {});
  ~frmPlayer() override;

  // The load step: runs once, when the window registry creates the window.
  void Form_Load();

  flash::FlashControl* Player() const { return Player_; }
  // A menu item or menu by its name ("mloadmovie", "mextras", ...). A name that
  // no item has is a fault of the program's wiring: it ends the program with
  // that name, so that tests find it at once.
  QAction* menuItem(const QString& name) const;
  // The area below the menu bar that the control fills; panels of other parts
  // (the address bar, the interactive menu) lie in it above the control.
  QWidget* filmArea() const { return filmArea_; }
  const PlayerEnvironment& environment() const { return environment_; }
  PartHooks& hooks() { return environment_.hooks; }

  // The file and settings routines, for other windows.
  int FileExist(std::string FName);
  std::string GetIniValue(const std::string& iSect, const std::string& iKey, const std::string& dWert,
                          const std::string& iniDat);
  std::string SetIniValue(const std::string& iSect, const std::string& iKey, const std::string& iValue,
                          const std::string& iniDat);

  // Menu commands of the player core.
  void mloadmovie_Click();
  void mexit_Click();
  void mfullscreen_Click();
  void mnormalsize_Click();
  void mstretch_Click();
  void mnormal_Click();
  void mbackcolor_Click();
  void mmenuin_Click();  // served by the interactive menu's part (PartHooks)

  // The start-up timer: shows the window and plays the film, once.
  void Timer_Timer();

  // The "&Extras" menu (mextras): enabled and shown, or disabled and hidden.
  void SetExtrasMenuShown(bool shown);

  // Plays a film the user chose (the open dialog, a drop onto the window): a
  // file that exists or a web address is loaded, named in the caption and
  // played; for any other name the player says "File not found" and the film
  // shown plays on.
  void PlayChosenFilm(const QString& name);

  // Sets the caption "Plyvanto (" + path + ")" that names a loaded film.
  void ShowFilmInCaption(const QString& path);

  // One refresh pass of the film information window (frame, slider, indicator).
  void TimerRec();

  // The size change: the control follows the window; while the interactive menu
  // is shown the window is held at the menu's size.
  void Form_Resize();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenus();
  void ConnectCommands();
  void RunLoadSteps();
  void ApplyOptionMarkers();
  // The volume and mute switch of the last run, and keeping them when the
  // user changes them in the film's context menu.
  void ApplySoundSettings();

  PlayerEnvironment environment_;
  QWidget* filmArea_ = nullptr;
  flash::FlashControl* Player_ = nullptr;
  QWidget* Picture1_ = nullptr;
  QTimer* Timer_ = nullptr;
  // The open dialog's file name box: "*.swf" until a file is chosen.
  QString openDialogName_ = QStringLiteral("*.swf");
  // Cleared by the film settings' PlayStartUp "No": the start-up timer then
  // leaves the film stopped.
  bool playAtStartUp_ = true;
};

}  // namespace player

#pragma once
// The film information window: a small borderless tool window that shows where
// the film of the main window's Flash control stands (current frame, engine
// version, playing or stopped) and lets the user step through it, jump with a
// frame slider, switch looping and zoom. It keeps no film data of its own: every
// value is read from, and every command goes to, the control.
//
// Refreshing: while the window is shown its refresh timer is on. Instead of a
// 1 ms timer, which would wake the player a thousand times a second, the window
// refreshes at every frame change the control reports and on a coarse timer
// (kRefreshIntervalMs) that catches changes that are not frame changes (Loop,
// Playing). The user sees the same: the frame text and slider follow each frame
// as it is shown, and a change of Loop or of playing shows within a blink.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;

namespace flash {
class FlashControl;
}

namespace player {

namespace info {
class ShapeWidget;
}

class frmInfo : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRefreshIntervalMs = 50;

  // What the window needs from the rest of the player.
  struct Links {
    std::string programFolder;               // where options/noskin.pvo is looked for
    std::function<void()> checkStretchZoom;  // main window: check "&Stretch", uncheck "&Normal"
    std::function<void()> hidePanelSkin;     // control panel: hide its skin picture
  };

  // Who asks to show or hide the window: the menu item refreshes the window at
  // once, the panel's "INFO" button leaves that to the first tick.
  enum class ToggleSource { Menu, Panel };

  frmInfo(flash::FlashControl& player, Links links);

  // The load step, run once right after the window is made: the skin marker
  // hides both skin pictures; the loop switch takes the control's Loop.
  void Form_Load();

  // Shows the window when hidden, hides it when shown; either way the slider's
  // upper end and the version text are brought up to date first.
  void ToggleInfoWindow(ToggleSource source);

  // Writes the control's FlashVersion, in decimal, into the version label.
  void WriteFlashVersion();

  // One refresh pass: indicator, slider position, frame text (written only when
  // the text changes).
  void TimerRec();

  // One tick of the refresh timer: the loop switch, then the refresh pass. With
  // no film named (an empty Movie) the frame text shows "?" instead.
  void Timer_Timer();

  // The frame slider's upper end (the start-up and the film loader set it to the
  // film's frame count).
  void SetFrameSliderMax(int maximum);

  // The skin picture: a picture file replaces the built-in one, at the file
  // picture's own size. A file that is not a readable picture changes nothing and
  // gives false.
  bool LoadSkin(const std::string& path);
  void SetSkinVisible(bool visible);
  bool IsSkinVisible() const;

  bool IsTimerOn() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreatePictures();
  void CreateControls();

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Check4_Click();
  void CloseBTN_Click();
  void frmBRW_Scroll();
  void Option1_Click();
  void ZoomBy(int percent);

  void ShowPlayingIndicator(bool playing);
  void SetFrameText(const QString& text);

  flash::FlashControl& player_;
  Links links_;

  QTimer* Timer_ = nullptr;
  QSlider* frmBRW_ = nullptr;
  QToolButton* Check4_ = nullptr;
  QLabel* FrameTXT_ = nullptr;
  QLabel* FlashTXT_ = nullptr;
  QLabel* Image1_ = nullptr;
  info::ShapeWidget* Shape1_ = nullptr;
  info::ShapeWidget* Shape2_ = nullptr;
};

}  // namespace player

#pragma once
// The control panel: a tiny borderless window that floats apart from the main
// window with play, stop, "INFO" (the film information window) and "X" (hide).
// Two red squares show whether the film plays; a 100 ms timer keeps them up to
// date. The user drags the panel by its body or its skin picture.
#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QTimer;

namespace flash {
class FlashControl;
}

namespace player {

namespace info {
class ShapeWidget;
}

class Panel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kIndicatorIntervalMs = 100;
  static constexpr bool kWithoutLoadStep = true;

  // `toggleInfoWindow` shows or hides the film information window in its panel
  // form (no immediate refresh, no caption test).
  Panel(flash::FlashControl& player, std::function<void()> toggleInfoWindow);

  // "Show pane&l": shows the panel, or brings it to the front with the focus when
  // it is shown already. It never hides the panel.
  void ShowPanel();

  // The skin picture, stretched over the whole panel. A file that is not a
  // readable picture changes nothing and gives false.
  bool LoadSkin(const std::string& path);
  void SetSkinVisible(bool visible);
  bool IsSkinVisible() const;

  // One tick of the indicator timer: while the panel is shown, the red square
  // above play shows while the film plays and the one above stop while it does not.
  void Timer_Timer();

 protected:
  // Closed by the window system: the panel only hides, as with "X".
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreatePictures();
  void CreateControls();

  flash::FlashControl& player_;
  std::function<void()> toggleInfoWindow_;
  QTimer* Timer_ = nullptr;
  QLabel* Image1_ = nullptr;
  info::ShapeWidget* Shape1_ = nullptr;
  info::ShapeWidget* Shape2_ = nullptr;
};

}  // namespace player

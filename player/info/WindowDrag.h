#pragma once
// Moving the borderless windows (the information window and the control panel)
// by dragging their body: a mouse move with the left button alone held down hands
// the move over to the window system, as if the window's title bar had been
// grabbed. Nothing is remembered between drags and no position is stored.
#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;
class QWindow;

namespace player {

// Starts the window system's interactive move of `window`; false when the
// platform cannot do it. The default calls QWindow::startSystemMove (X11 and
// Wayland). Tests replace it to record the request.
using SystemMoveStarter = std::function<bool(QWindow*)>;

// Installs `starter` for every later drag; an empty function restores the default.
void setSystemMoveStarter(SystemMoveStarter starter);

// Starts moving the top-level window of `dragArea` when `buttons` is exactly the
// left button (not with the right or middle one). Returns true when a move began.
bool BeginWindowDrag(QWidget* dragArea, Qt::MouseButtons buttons);

// Makes a widget a drag handle of its window: it takes mouse presses (so the
// moves that follow come to it) and runs BeginWindowDrag on each move. When the
// window system refuses the move (no window manager, or an offscreen platform),
// the window follows the mouse itself for the rest of that drag.
class WindowDragHandle : public QObject {
  Q_OBJECT

 public:
  // Watches `dragArea`; the handle is a child of it and lives as long as it.
  explicit WindowDragHandle(QWidget* dragArea);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* dragArea_;
  bool followingMouse_ = false;  // the system refused: move the window ourselves
  QPoint grabOffset_;            // mouse position inside the window at the press
};

}  // namespace player

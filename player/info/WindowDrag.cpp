/*
 * Starts window moves for the borderless windows. BeginWindowDrag asks the window system to move a
 * top-level window through a replaceable starter, which one function-local static holds.
 * WindowDragHandle filters a widget's mouse events and calls BeginWindowDrag on each left-button
 * move; when the system refuses, it moves the window by hand.
 */
#include "player/info/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace player {
namespace {

SystemMoveStarter& installedStarter() {
  static SystemMoveStarter starter;
  return starter;
}

bool startMove(QWindow* window) {
  if (installedStarter()) return installedStarter()(window);
  return window->startSystemMove();
}

}  // namespace

void setSystemMoveStarter(SystemMoveStarter starter) { installedStarter() = std::move(starter); }

bool BeginWindowDrag(QWidget* dragArea, Qt::MouseButtons buttons) {
  if (dragArea == nullptr || buttons != Qt::LeftButton) return false;
  QWindow* window = dragArea->window()->windowHandle();
  if (window == nullptr) return false;
  return startMove(window);
}

WindowDragHandle::WindowDragHandle(QWidget* dragArea) : QObject(dragArea), dragArea_(dragArea) {
  dragArea_->installEventFilter(this);
}

bool WindowDragHandle::eventFilter(QObject* watched, QEvent* event) {
  if (watched != dragArea_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      // Taking the press makes the moves of this drag come to the handle.
      auto* press = static_cast<QMouseEvent*>(event);
      followingMouse_ = false;
      // Stored so that a window moved by hand keeps the mouse at the spot it grabbed: a press 10
      // pixels into the window keeps the window 10 pixels from the pointer.
      grabOffset_ = press->globalPosition().toPoint() - dragArea_->window()->pos();
      return true;
    }
    case QEvent::MouseMove: {
      auto* move = static_cast<QMouseEvent*>(event);
      if (move->buttons() != Qt::LeftButton) {
        followingMouse_ = false;
        return false;
      }
      // One refusal switches this drag to the fallback; the next press or release clears the flag.
      if (!followingMouse_ && !BeginWindowDrag(dragArea_, move->buttons())) followingMouse_ = true;
      if (followingMouse_) dragArea_->window()->move(move->globalPosition().toPoint() - grabOffset_);
      return true;
    }
    case QEvent::MouseButtonRelease:
      followingMouse_ = false;
      return false;
    default:
      return false;
  }
}

}  // namespace player

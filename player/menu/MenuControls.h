#pragma once
// The light controls of the interactive menu: pictures and transparent hot
// spots that report a click, and the filled rectangle behind the search button.
#include <QColor>
#include <QLabel>
#include <QWidget>

namespace player::menu {

// A picture, or without one a transparent area (a label draws no ground of its
// own), with the hand pointer. It
// reports a left click, and the mouse entering, moving over and leaving it.
class HotSpot : public QLabel {
  Q_OBJECT

 public:
  HotSpot(const QString& name, QWidget* parent);

 signals:
  void clicked();
  void hovered();
  void left();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

// A filled rectangle whose colour can change. Like a drawn shape it takes no
// mouse input, so the mouse reaches what lies beneath.
class FilledRect : public QWidget {
  Q_OBJECT

 public:
  FilledRect(const QString& name, QColor color, QWidget* parent);

  QColor fillColor() const { return color_; }
  void setFillColor(QColor color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
};

}  // namespace player::menu

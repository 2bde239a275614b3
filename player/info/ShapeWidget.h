#pragma once
// A rectangle shape of a window: filled or drawn as an outline. Like a drawn
// shape it takes no mouse input, so clicks and drags reach what lies beneath.
#include <QColor>
#include <QWidget>

namespace player::info {

class ShapeWidget : public QWidget {
  Q_OBJECT

 public:
  enum class Style { Filled, Outline };

  ShapeWidget(Style style, QColor color, QWidget* parent);

  Style style() const { return style_; }
  QColor color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Style style_;
  QColor color_;
};

}  // namespace player::info

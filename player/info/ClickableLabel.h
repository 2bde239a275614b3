#pragma once
#include <QLabel>

namespace player::info {

// A label (or an empty click area) that reports a left click.
class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace player::info

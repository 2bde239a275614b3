#pragma once
// A grey bevelled edge piece of the address bar's frame, drawn in code: the
// bar's left, right and bottom strips and its two bottom corners. Like the
// pictures they stand for, they only decorate and take no mouse input.
#include <QWidget>

namespace player::sources {

class BevelEdge : public QWidget {
  Q_OBJECT

 public:
  enum class Piece { LeftStrip, RightStrip, BottomStrip, BottomLeftCorner, BottomRightCorner };

  BevelEdge(Piece piece, QWidget* parent);

  Piece piece() const { return piece_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Piece piece_;
};

}  // namespace player::sources

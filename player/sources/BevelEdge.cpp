#include "player/sources/BevelEdge.h"

#include <QPainter>
#include <algorithm>

namespace player::sources {

namespace {
const QColor kHighlight(0xFF, 0xFF, 0xFF);
const QColor kFace(0xC0, 0xC0, 0xC0);
const QColor kShadow(0x80, 0x80, 0x80);
const QColor kDarkShadow(0x40, 0x40, 0x40);
constexpr int kBevel = 2;  // pixels of highlight and of shadow

// A raised bevel along one side: light on the outer (left or top) part, dark on
// the inner (right or bottom) part, as a raised frame is lit from the top left.
void DrawVerticalBevel(QPainter& painter, const QRect& area) {
  painter.fillRect(area, kFace);
  painter.fillRect(QRect(area.left(), area.top(), kBevel, area.height()), kHighlight);
  painter.fillRect(QRect(area.right() - kBevel + 1, area.top(), kBevel - 1, area.height()), kShadow);
  painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), kDarkShadow);
}

void DrawHorizontalBevel(QPainter& painter, const QRect& area) {
  painter.fillRect(area, kFace);
  painter.fillRect(QRect(area.left(), area.top(), area.width(), kBevel), kHighlight);
  painter.fillRect(QRect(area.left(), area.bottom() - kBevel + 1, area.width(), kBevel - 1), kShadow);
  painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), kDarkShadow);
}
}  // namespace

BevelEdge::BevelEdge(Piece piece, QWidget* parent) : QWidget(parent), piece_(piece) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BevelEdge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = rect();
  switch (piece_) {
    case Piece::LeftStrip:
    case Piece::RightStrip:
      DrawVerticalBevel(painter, area);
      break;
    case Piece::BottomStrip:
      DrawHorizontalBevel(painter, area);
      break;
    case Piece::BottomLeftCorner:
    case Piece::BottomRightCorner: {
      // The corner joins a side strip to the bottom strip: the strip's width on
      // its outer side, the bottom strip's height along the lower edge.
      const int stripWidth = std::min(area.width(), 7);
      const int stripHeight = std::min(area.height(), 7);
      const QRect side = piece_ == Piece::BottomLeftCorner
                             ? QRect(area.left(), area.top(), stripWidth, area.height())
                             : QRect(area.right() - stripWidth + 1, area.top(), stripWidth, area.height());
      DrawHorizontalBevel(painter, QRect(area.left(), area.bottom() - stripHeight + 1, area.width(), stripHeight));
      DrawVerticalBevel(painter, side);
      break;
    }
  }
}

}  // namespace player::sources

#include "flash/render/BitmapBrush.h"

#include <algorithm>
#include <cmath>

namespace flash::render {

namespace {

// Edge pixels are carried on at most this far on each side; a path reaching
// further out shows the picture repeated there instead.
constexpr int kMostEdgeExtension = 2048;
// A picture grown by its edges holds at most this many pixels (or four times its own).
constexpr qint64 kMostExtendedPixels = qint64(1) << 22;

QTransform ToQt(const swf::Matrix& m) { return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty); }

bool IsClipped(swf::FillType type) {
  return type == swf::FillType::ClippedBitmap || type == swf::FillType::NonSmoothedClippedBitmap;
}

// Pixels to add on a side that the path reaches `beyond` pixels past (a
// pixel more, for smoothing). Matrices close to singular can give infinite
// or undefined reaches; they are clamped before turning into whole numbers.
int Reach(double beyond) {
  const double pixels = std::ceil(beyond) + 1;
  if (!(pixels > 0)) return 0;
  return pixels >= kMostEdgeExtension ? kMostEdgeExtension : int(pixels);
}

// The picture with `left`, `top`, `right` and `bottom` pixels added around it,
// each a copy of the nearest edge pixel.
QImage ExtendEdges(const QImage& picture, int left, int top, int right, int bottom) {
  const int width = picture.width();
  const int height = picture.height();
  QImage out(width + left + right, height + top + bottom, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return picture;
  for (int y = 0; y < out.height(); ++y) {
    const int sourceY = std::clamp(y - top, 0, height - 1);
    const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(sourceY));
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    std::fill(row, row + left, source[0]);
    std::copy(source, source + width, row + left);
    std::fill(row + left + width, row + out.width(), source[width - 1]);
  }
  return out;
}

}  // namespace

bool IsSmoothedBitmap(swf::FillType type) {
  return type == swf::FillType::RepeatingBitmap || type == swf::FillType::ClippedBitmap;
}

QImage ColorTransformed(const QImage& picture, const ColorXform& color) {
  if (color.isIdentity()) return picture;
  QImage out = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb p = row[x];
      row[x] = color.apply({uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p)), uint8_t(qAlpha(p))}).rgba();
    }
  }
  return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QBrush BitmapFillBrush(const swf::FillStyle& style, const QImage& picture, const ColorXform& color,
                       const QRectF& pathBounds) {
  const QTransform toShape = ToQt(style.bitmapMatrix);
  bool invertible = false;
  const QTransform toPicture = toShape.inverted(&invertible);
  if (!invertible || picture.isNull()) return QBrush(Qt::transparent);

  QImage texture = ColorTransformed(picture, color).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QTransform brushTransform = toShape;
  if (IsClipped(style.type)) {
    // Qt's texture brushes always repeat: a picture grown by its own edge
    // pixels over the path's whole reach shows it once, clamped at its edges.
    const QRectF reach = toPicture.mapRect(pathBounds);
    int left = Reach(-reach.left());
    int top = Reach(-reach.top());
    int right = Reach(reach.right() - texture.width());
    int bottom = Reach(reach.bottom() - texture.height());
    // Bounded memory: a large picture is extended less far.
    const qint64 most = std::max<qint64>(4 * qint64(texture.width()) * texture.height(), kMostExtendedPixels);
    while (qint64(texture.width() + left + right) * (texture.height() + top + bottom) > most) {
      left /= 2;
      top /= 2;
      right /= 2;
      bottom /= 2;
    }
    texture = ExtendEdges(texture, left, top, right, bottom);
    brushTransform = QTransform::fromTranslate(-left, -top) * toShape;
  }
  QBrush brush(texture);
  brush.setTransform(brushTransform);
  return brush;
}

}  // namespace flash::render

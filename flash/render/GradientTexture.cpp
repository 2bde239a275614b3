#include "flash/render/GradientTexture.h"

#include <QImage>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "flash/render/PaintStyles.h"

namespace flash::render {

namespace {

constexpr double kHalf = 16384.0;
// Linear ramps get 256 texels across the gradient, as many as it has colours.
constexpr double kLinearTwipsPerTexel = 128.0;
constexpr int kWidestLinear = 4096;
// Radial pictures: at most this many texels a side; smoothing fills between.
constexpr int kRadialSide = 128;
constexpr int kWidestRadial = 256;

QTransform ToQt(const swf::Matrix& m) { return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty); }

double Spread(double t, swf::SpreadMode spread) {
  switch (spread) {
    case swf::SpreadMode::Repeat:
      return t - std::floor(t);
    case swf::SpreadMode::Reflect: {
      const double m = t - 2.0 * std::floor(t / 2.0);
      return m > 1.0 ? 2.0 - m : m;
    }
    case swf::SpreadMode::Pad:
      break;
  }
  return std::clamp(t, 0.0, 1.0);
}

// The radial position of (x, y) in a unit circle whose colours start at the
// focal point (fx, 0): how far along the ray from the focus to the rim it is.
double FocalDistance(double x, double y, double fx) {
  const double dx = x - fx;
  const double dy = y;
  const double dd = dx * dx + dy * dy;
  if (dd <= 0) return 0.0;
  const double fd = fx * dx;
  const double ff = fx * fx;
  const double s = (-fd + std::sqrt(std::max(0.0, fd * fd - dd * (ff - 1.0)))) / dd;
  return s > 0 ? 1.0 / s : 0.0;
}

// The part of gradient space to cover: the shape's reach, and the gradient
// square itself. Null when the gradient matrix cannot be inverted.
QRectF GradientReach(const swf::Gradient& gradient, const QRectF& shapeBounds) {
  bool invertible = false;
  const QTransform toGradient = ToQt(gradient.matrix).inverted(&invertible);
  if (!invertible) return {};
  const QRectF reach = toGradient.mapRect(shapeBounds);
  const QRectF square(-kHalf, -kHalf, 2 * kHalf, 2 * kHalf);
  return reach.isValid() ? reach.united(square) : square;
}

QRgb Premultiplied(QRgb color) { return qPremultiply(color); }

QBrush Textured(const QImage& texture, const QTransform& texelToGradient, const swf::Gradient& gradient) {
  QBrush brush(texture);
  brush.setTransform(texelToGradient * ToQt(gradient.matrix));
  return brush;
}

QBrush LinearBrush(const swf::FillStyle& style, const std::array<QRgb, 256>& table, const QRectF& reach) {
  const swf::Gradient& gradient = style.gradient;
  // Repeat and reflect tile by themselves; pad must cover all the shape reaches.
  double start = -kHalf;
  double twipsPerTexel = kLinearTwipsPerTexel;
  int width = 256;
  if (gradient.spread == swf::SpreadMode::Reflect) {
    width = 512;
  } else if (gradient.spread == swf::SpreadMode::Pad) {
    start = reach.left();
    const double span = reach.width();
    width = int(std::clamp(std::ceil(span / kLinearTwipsPerTexel), 1.0, double(kWidestLinear)));
    twipsPerTexel = span / width;
  }
  QImage texture(width, 1, QImage::Format_ARGB32_Premultiplied);
  auto* texels = reinterpret_cast<QRgb*>(texture.scanLine(0));
  for (int i = 0; i < width; ++i) {
    const double x = start + (i + 0.5) * twipsPerTexel;
    const double t = Spread((x + kHalf) / (2 * kHalf), gradient.spread);
    texels[i] = Premultiplied(table[std::lround(t * 255)]);
  }
  return Textured(texture, QTransform(twipsPerTexel, 0, 0, 1, start, 0), gradient);
}

QBrush RadialBrush(const swf::FillStyle& style, const std::array<QRgb, 256>& table, const QRectF& reach) {
  const swf::Gradient& gradient = style.gradient;
  const double focus = style.type == swf::FillType::FocalRadialGradient ? std::clamp(gradient.focalPoint, -0.99, 0.99) : 0.0;
  // Square texels, the longer side of the reach split into kRadialSide; a
  // repeating gradient that reaches far past its circle repeats its rings
  // there and gets more texels, up to kWidestRadial.
  const double longer = std::max(reach.width(), reach.height());
  const double rings = gradient.spread == swf::SpreadMode::Pad ? 1.0 : longer / (2 * kHalf);
  const int side = int(std::clamp(kRadialSide * rings, double(kRadialSide), double(kWidestRadial)));
  double twipsPerTexel = longer / side;
  // A texel more on every side: smoothing at the shape's edge then blends
  // with the gradient's own colours, not with the far side of the tiled
  // picture.
  const QRectF padded = reach.adjusted(-twipsPerTexel, -twipsPerTexel, twipsPerTexel, twipsPerTexel);
  twipsPerTexel = std::max(padded.width(), padded.height()) / (side + 2);
  const int width = std::max(1, int(std::ceil(padded.width() / twipsPerTexel)));
  const int height = std::max(1, int(std::ceil(padded.height() / twipsPerTexel)));
  QImage texture(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int row = 0; row < height; ++row) {
    auto* texels = reinterpret_cast<QRgb*>(texture.scanLine(row));
    const double y = (padded.top() + (row + 0.5) * twipsPerTexel) / kHalf;
    for (int column = 0; column < width; ++column) {
      const double x = (padded.left() + (column + 0.5) * twipsPerTexel) / kHalf;
      const double r = focus == 0.0 ? std::sqrt(x * x + y * y) : FocalDistance(x, y, focus);
      texels[column] = Premultiplied(table[std::lround(Spread(r, gradient.spread) * 255)]);
    }
  }
  return Textured(texture, QTransform(twipsPerTexel, 0, 0, twipsPerTexel, padded.left(), padded.top()), gradient);
}

}  // namespace

QBrush GradientTextureBrush(const swf::FillStyle& style, const ColorXform& color, const QRectF& shapeBounds) {
  const swf::Gradient& gradient = style.gradient;
  if (gradient.records.empty()) return QBrush(Qt::transparent);
  const std::array<QRgb, 256> table = GradientColors(gradient, color);
  const QRectF reach = GradientReach(gradient, shapeBounds);
  // A gradient squeezed to nothing shows its last colour, as if all of it were padding.
  if (reach.isEmpty() || !std::isfinite(reach.width()) || !std::isfinite(reach.height())) {
    return QBrush(QColor::fromRgba(table[255]));
  }
  if (style.type == swf::FillType::LinearGradient) return LinearBrush(style, table, reach);
  return RadialBrush(style, table, reach);
}

}  // namespace flash::render

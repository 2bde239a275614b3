/*
 * Turns fill and line styles into Qt brushes and pens after a colour transform.
 * DrawnGradientRecords caps and orders a gradient's stops. Normal gradients hand those stops to Qt
 * directly, while linear-RGB ones are first sampled into a 256-entry table by GradientColors.
 * BrushCache keeps built brushes by fill style address and colour transform, and takes gradient
 * and bitmap brushes from GradientTextureBrush and BitmapFillBrush.
 */
#include "flash/render/PaintStyles.h"

#include "flash/render/BitmapBrush.h"
#include "flash/render/GradientTexture.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <functional>

namespace flash::render {

namespace {

// The gradient square runs from -16384 to 16384 twips in gradient space.
constexpr double kGradientHalf = 16384.0;
// How many stops carry a linear-RGB gradient to Qt, which interpolates in sRGB.
constexpr int kLinearRgbStops = 33;

// The fields go to Qt in order: a and b form the first row, c and d the second, and tx and ty the
// translation.
QTransform ToQt(const swf::Matrix& m) { return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty); }

// The sRGB decoding curve maps a 0–255 channel to linear light in 0–1. FromLinear is its inverse,
// clamped to 0–255 and left unrounded for the caller.
float ToLinear(float srgb) {
  const float c = srgb / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float FromLinear(float linear) {
  const float c = linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
  return std::clamp(c * 255.0f, 0.0f, 255.0f);
}

// Alpha is always mixed straight. Black to white at t = 0.5 gives 128 in normal mode, but 188 in
// linear mode (linear 0.5 becomes about 187.5, then +0.5 and truncation).
QRgb Mix(const QColor& a, const QColor& b, float t, swf::InterpolationMode mode) {
  const auto lerp = [t](float x, float y) { return x + (y - x) * t; };
  const float alpha = lerp(a.alpha(), b.alpha());
  if (mode == swf::InterpolationMode::Linear) {
    return qRgba(int(FromLinear(lerp(ToLinear(a.red()), ToLinear(b.red()))) + 0.5f),
                 int(FromLinear(lerp(ToLinear(a.green()), ToLinear(b.green()))) + 0.5f),
                 int(FromLinear(lerp(ToLinear(a.blue()), ToLinear(b.blue()))) + 0.5f), int(alpha + 0.5f));
  }
  return qRgba(int(lerp(a.red(), b.red()) + 0.5f), int(lerp(a.green(), b.green()) + 0.5f),
               int(lerp(a.blue(), b.blue()) + 0.5f), int(alpha + 0.5f));
}

QGradient::Spread ToQt(swf::SpreadMode spread) {
  switch (spread) {
    case swf::SpreadMode::Reflect:
      return QGradient::ReflectSpread;
    case swf::SpreadMode::Repeat:
      return QGradient::RepeatSpread;
    case swf::SpreadMode::Pad:
      break;
  }
  return QGradient::PadSpread;
}

QBrush GradientBrush(const swf::FillStyle& style, const ColorXform& color) {
  const swf::Gradient& gradient = style.gradient;
  // With no stops nothing is drawn, and one stop is a plain colour with no gradient to build.
  if (gradient.records.empty()) return QBrush(Qt::transparent);
  if (gradient.records.size() == 1) return QBrush(color.apply(gradient.records.front().color));

  QGradient qtGradient;
  if (style.type == swf::FillType::LinearGradient) {
    qtGradient = QLinearGradient(-kGradientHalf, 0, kGradientHalf, 0);
  } else {
    // The focal point stops short of ±1 so it stays inside the radius-16384 circle. The gradient
    // matrix set on the brush below carries this square into shape coordinates.
    const double focal = style.type == swf::FillType::FocalRadialGradient
                             ? std::clamp(gradient.focalPoint, -0.999, 0.999) * kGradientHalf
                             : 0.0;
    qtGradient = QRadialGradient(QPointF(0, 0), kGradientHalf, QPointF(focal, 0));
  }
  qtGradient.setSpread(ToQt(gradient.spread));
  QGradientStops stops;
  if (gradient.interpolation == swf::InterpolationMode::Normal) {
    for (const swf::GradientRecord& record : DrawnGradientRecords(gradient)) {
      stops.append({record.ratio / 255.0, color.apply(record.color)});
    }
  } else {
    const std::array<QRgb, 256> table = GradientColors(gradient, color);
    // The linear-RGB table is sampled every 8 positions, i = 0…32 giving 0, 8, …, 248 and then
    // 256, which is capped at 255.
    for (int i = 0; i < kLinearRgbStops; ++i) {
      const int index = std::min(255, i * 256 / (kLinearRgbStops - 1));
      stops.append({index / 255.0, QColor::fromRgba(table[index])});
    }
  }
  qtGradient.setStops(stops);
  QBrush brush(qtGradient);
  brush.setTransform(ToQt(gradient.matrix));
  return brush;
}

}  // namespace

std::vector<swf::GradientRecord> DrawnGradientRecords(const swf::Gradient& gradient) {
  const size_t count = std::min(gradient.records.size(), kMostGradientStops);
  std::vector<swf::GradientRecord> records(gradient.records.begin(), gradient.records.begin() + count);
  // Ratios 0, 200, 100 become 0, 200, 200.
  for (size_t i = 1; i < records.size(); ++i) records[i].ratio = std::max(records[i].ratio, records[i - 1].ratio);
  return records;
}

std::array<QRgb, 256> GradientColors(const swf::Gradient& gradient, const ColorXform& color) {
  std::array<QRgb, 256> table{};
  // With no stops every entry stays zero.
  if (gradient.records.empty()) return table;
  const std::vector<swf::GradientRecord> records = DrawnGradientRecords(gradient);
  size_t next = 0;
  for (int position = 0; position < 256; ++position) {
    while (next < records.size() && records[next].ratio < position) ++next;
    // next is now the first stop at or past position. If none comes before it, the first colour is
    // used; if there is none, the last colour is used; otherwise the two stops around it are
    // blended. With stops 0 red and 255 blue, position 128 gets t = 128 / 255.
    if (next == 0) {
      table[position] = color.apply(records.front().color).rgba();
    } else if (next == records.size()) {
      table[position] = color.apply(records.back().color).rgba();
    } else {
      const swf::GradientRecord& before = records[next - 1];
      const swf::GradientRecord& after = records[next];
      const float span = float(after.ratio - before.ratio);
      const float t = span > 0 ? (position - before.ratio) / span : 1.0f;
      table[position] = Mix(color.apply(before.color), color.apply(after.color), t, gradient.interpolation);
    }
  }
  return table;
}

QBrush MakeFillBrush(const swf::FillStyle& style, const ColorXform& color) {
  if (style.type == swf::FillType::Solid) return QBrush(color.apply(style.color));
  if (style.isGradient()) return GradientBrush(style, color);
  return QBrush(Qt::transparent);
}

QPen MakeLinePen(const swf::LineStyle& style, const ColorXform& color, const QTransform& toDevice) {
  const QBrush brush = style.fill ? MakeFillBrush(*style.fill, color) : QBrush(color.apply(style.color));
  QPen pen(brush, style.width);
  // sqrt(|det|) is the mean linear scale of toDevice. A 10-twip line at scale 1/20 is 0.5 pixels
  // and becomes a one-pixel cosmetic pen, while a 20-twip line keeps its scaled width.
  const double deviceScale = std::sqrt(std::abs(toDevice.determinant()));
  if (style.width * deviceScale < 1.0) {
    // The thinnest line is one device pixel, however far the film is scaled down.
    pen.setCosmetic(true);
    pen.setWidthF(1.0);
  }
  switch (style.startCap) {
    case swf::CapStyle::None:
      pen.setCapStyle(Qt::FlatCap);
      break;
    case swf::CapStyle::Square:
      pen.setCapStyle(Qt::SquareCap);
      break;
    case swf::CapStyle::Round:
      pen.setCapStyle(Qt::RoundCap);
      break;
  }
  switch (style.join) {
    case swf::JoinStyle::Bevel:
      pen.setJoinStyle(Qt::BevelJoin);
      break;
    case swf::JoinStyle::Miter:
      pen.setJoinStyle(Qt::MiterJoin);
      pen.setMiterLimit(std::max(1.0, style.miterLimit));
      break;
    case swf::JoinStyle::Round:
      pen.setJoinStyle(Qt::RoundJoin);
      break;
  }
  return pen;
}

size_t BrushCache::KeyHash::operator()(const Key& key) const {
  // Everything the defaulted == compares goes into the hash: the style address, then the four
  // multipliers and four offsets, each folded in with factor 31.
  size_t hash = std::hash<const void*>()(key.style);
  for (int i = 0; i < 4; ++i) {
    hash = hash * 31 + std::hash<float>()(key.color.mult[i]);
    hash = hash * 31 + std::hash<float>()(key.color.add[i]);
  }
  return hash;
}

const QBrush& BrushCache::fillBrush(const swf::FillStyle& style, const ColorXform& color, const QRectF& pathBounds,
                                    const QImage* bitmap) {
  // Films that animate colour make a new key every frame: start afresh now
  // and then rather than grow without end (gradient textures take memory).
  constexpr size_t kMostBrushes = 1024;
  // The whole cache is emptied once it holds 1024 brushes, which ends every reference handed out
  // before. A returned reference lasts until a later call or clear() empties the cache.
  if (brushes_.size() >= kMostBrushes) brushes_.clear();
  const Key key{&style, color};
  auto found = brushes_.find(key);
  if (found == brushes_.end()) {
    // The key is only the style address and colour transform, so the path bounds and bitmap of a
    // key's first call are the ones its brush keeps. A bitmap style with no bitmap falls to
    // MakeFillBrush and comes out transparent.
    QBrush brush = style.isGradient()           ? GradientTextureBrush(style, color, pathBounds)
                   : style.isBitmap() && bitmap ? BitmapFillBrush(style, *bitmap, color, pathBounds)
                                                : MakeFillBrush(style, color);
    found = brushes_.emplace(key, std::move(brush)).first;
  }
  return found->second;
}

}  // namespace flash::render

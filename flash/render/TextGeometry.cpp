#include "flash/render/TextGeometry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTransform>
#include <memory>

#include "flash/render/FieldLayout.h"
#include "flash/render/TextContent.h"
#include "flash/render/TextFaces.h"

namespace flash::render {

namespace {

constexpr swf::Rgba kBlack{0, 0, 0, 255};

FillLayer SolidLayer(swf::Rgba color) {
  FillLayer layer;
  layer.style.type = swf::FillType::Solid;
  layer.style.color = color;
  layer.path.setFillRule(Qt::WindingFill);
  return layer;
}

QRectF ToQt(const swf::Rect& rect) { return QRectF(QPointF(rect.xMin, rect.yMin), QPointF(rect.xMax, rect.yMax)); }

void Finish(std::vector<FillLayer>& fills) {
  std::erase_if(fills, [](const FillLayer& layer) { return layer.path.isEmpty(); });
  for (FillLayer& layer : fills) layer.bounds = layer.path.boundingRect();
}

std::unique_ptr<TextFace> FaceFor(const swf::EditTextDefinition& field, const swf::Dictionary& fonts,
                                  GlyphOutlines& outlines) {
  const swf::FontDefinition* font = field.fontId ? fonts.font(*field.fontId) : nullptr;
  if (font && field.useOutlines && !font->glyphs.empty()) {
    return std::make_unique<EmbeddedFace>(*font, field.fontHeight, outlines);
  }
  // The system's fonts are known only to a GUI application.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  const std::string name = font ? font->name : field.fontClass;
  return std::make_unique<DeviceFace>(DeviceFont(name, font && font->bold, font && font->italic), field.fontHeight);
}

}  // namespace

ShapeGeometry StaticTextGeometry(const swf::TextDefinition& text, const swf::Dictionary& fonts,
                                 GlyphOutlines& outlines) {
  std::vector<FillLayer> fills;
  const swf::FontDefinition* font = nullptr;
  double scale = 0;
  swf::Rgba color = kBlack;
  double x = 0;
  double y = 0;
  int elements = 0;
  for (const swf::TextRecord& record : text.records) {
    if (record.fontId) {
      font = fonts.font(*record.fontId);
      scale = font ? record.height / font->emSquare() : 0;
    }
    if (record.color) color = *record.color;
    if (record.xOffset) x = *record.xOffset;
    if (record.yOffset) y = *record.yOffset;
    // Runs of one colour share a fill, whatever their fonts.
    if (fills.empty() || fills.back().style.color != color) fills.push_back(SolidLayer(color));
    for (const swf::GlyphEntry& glyph : record.glyphs) {
      if (font) {
        const QPainterPath& outline = outlines.outline(*font, glyph.index);
        if (elements + outline.elementCount() > kMostTextPathElements) break;
        elements += outline.elementCount();
        if (!outline.isEmpty()) fills.back().path.addPath(QTransform(scale, 0, 0, scale, x, y).map(outline));
      }
      x += glyph.advance;
    }
  }
  const swf::Matrix& m = text.matrix;
  const QTransform toCharacter(m.a, m.b, m.c, m.d, m.tx, m.ty);
  for (FillLayer& layer : fills) layer.path = toCharacter.map(layer.path);
  Finish(fills);

  ShapeGeometry geometry;
  geometry.bounds = ToQt(text.bounds);
  for (const FillLayer& layer : fills) geometry.bounds |= layer.bounds;
  geometry.groups.push_back(StyleGroup{std::move(fills), {}});
  return geometry;
}

ShapeGeometry EditTextGeometry(const swf::EditTextDefinition& field, const swf::Dictionary& fonts,
                               GlyphOutlines& outlines) {
  ShapeGeometry geometry;
  const QRectF box = ToQt(field.bounds).normalized();
  geometry.bounds = box;
  if (field.border) {
    StyleGroup frame;
    FillLayer background = SolidLayer({255, 255, 255, 255});
    background.path.addRect(box);
    frame.fills.push_back(std::move(background));
    Finish(frame.fills);
    // Half a pixel in, so that the one-pixel line covers whole pixels at 100%.
    QPainterPath border;
    border.addRect(box.adjusted(10, 10, -10, -10));
    swf::LineStyle line;
    line.width = 0;  // always one device pixel
    line.color = kBlack;
    line.join = swf::JoinStyle::Miter;
    frame.strokes.push_back({line, border});
    geometry.groups.push_back(std::move(frame));
  }

  const std::unique_ptr<TextFace> face = FaceFor(field, fonts, outlines);
  if (!face) return geometry;
  std::vector<FillLayer> fills{SolidLayer(field.textColor.value_or(kBlack))};
  QPainterPath& text = fills.back().path;
  for (const PlacedGlyph& glyph : LayOutField(InitialText(field), field, *face)) {
    if (text.elementCount() > kMostTextPathElements) break;
    face->addGlyph(text, glyph.character, glyph.origin);
  }
  // A field shows only what lies inside its box.
  if (!box.contains(text.boundingRect())) {
    QPainterPath clip;
    clip.addRect(box);
    text = text.intersected(clip);
  }
  Finish(fills);
  geometry.groups.push_back(StyleGroup{std::move(fills), {}});
  return geometry;
}

}  // namespace flash::render

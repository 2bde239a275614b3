#include "flash/render/TextGeometry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTransform>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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

// Glyphs gathered into solid fills, a few glyphs to a fill. Qt's anti-aliasing
// rasterizer keeps each pixel row's coverage cells in a list that it searches
// from the start for every new cell, so one fill across a long row of glyphs
// costs the square of their number (measured: a frame of 1000 glyphs drawn
// in 3 ms of processor time with 2 glyphs to a fill, 14 ms with 40).
class GlyphFills {
 public:
  static constexpr int kGlyphsPerFill = 2;

  // The path for the next glyph, or null once the text's budget is spent.
  QPainterPath* next(swf::Rgba color) {
    const int inLast = fills_.empty() ? 0 : fills_.back().path.elementCount();
    if (elements_ + inLast >= kMostTextPathElements) return nullptr;
    if (fills_.empty() || fills_.back().style.color != color || glyphs_ == kGlyphsPerFill) {
      elements_ += inLast;
      fills_.push_back(SolidLayer(color));
      glyphs_ = 0;
    }
    ++glyphs_;
    return &fills_.back().path;
  }

  std::vector<FillLayer> take() { return std::move(fills_); }

 private:
  std::vector<FillLayer> fills_;
  int glyphs_ = 0;
  int elements_ = 0;
};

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

// A face for each span, one per distinct font, size and style; empty when
// a device font is needed and no system fonts are known.
class SpanFaces {
 public:
  SpanFaces(const swf::EditTextDefinition& field, const swf::Dictionary& fonts, GlyphOutlines& outlines) {
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    for (const swf::EditTextSpan& span : field.spans) {
      const swf::FontDefinition* font = span.fontId ? fonts.font(*span.fontId) : nullptr;
      const bool embedded = font && field.useOutlines && !font->glyphs.empty();
      if (!embedded && !gui) {
        faces_.clear();
        return;
      }
      const Key key{embedded ? font : nullptr, span.fontName, span.fontHeight, span.bold, span.italic};
      auto found = std::find_if(keys_.begin(), keys_.end(), [&](const Key& k) { return k == key; });
      if (found == keys_.end()) {
        keys_.push_back(key);
        owned_.push_back(embedded ? std::unique_ptr<TextFace>(std::make_unique<EmbeddedFace>(*font, span.fontHeight, outlines))
                                  : std::make_unique<DeviceFace>(DeviceFont(span.fontName, span.bold, span.italic),
                                                                 span.fontHeight));
        found = keys_.end() - 1;
      }
      faces_.push_back(owned_[static_cast<size_t>(found - keys_.begin())].get());
    }
  }
  // The face of each span, or none at all.
  const std::vector<TextFace*>& faces() const { return faces_; }

 private:
  struct Key {
    const swf::FontDefinition* embedded;
    std::string name;
    uint16_t height;
    bool bold, italic;
    bool operator==(const Key&) const = default;
  };
  std::vector<Key> keys_;
  std::vector<std::unique_ptr<TextFace>> owned_;
  std::vector<TextFace*> faces_;
};

}  // namespace

ShapeGeometry StaticTextGeometry(const swf::TextDefinition& text, const swf::Dictionary& fonts,
                                 GlyphOutlines& outlines) {
  GlyphFills glyphs;
  const swf::FontDefinition* font = nullptr;
  double scale = 0;
  swf::Rgba color = kBlack;
  double x = 0;
  double y = 0;
  for (const swf::TextRecord& record : text.records) {
    if (record.fontId) {
      font = fonts.font(*record.fontId);
      scale = font ? record.height / font->emSquare() : 0;
    }
    if (record.color) color = *record.color;
    if (record.xOffset) x = *record.xOffset;
    if (record.yOffset) y = *record.yOffset;
    for (const swf::GlyphEntry& glyph : record.glyphs) {
      const QPainterPath& outline = font ? outlines.outline(*font, glyph.index) : QPainterPath();
      if (!outline.isEmpty()) {
        QPainterPath* into = glyphs.next(color);
        if (!into) break;
        into->addPath(QTransform(scale, 0, 0, scale, x, y).map(outline));
      }
      x += glyph.advance;
    }
  }
  std::vector<FillLayer> fills = glyphs.take();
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
  // The film's border flag shows a white box with a black frame; scripts
  // may show either in a colour of their own.
  const std::optional<swf::Rgba> background = field.border ? swf::Rgba{255, 255, 255, 255} : field.backgroundColor;
  const std::optional<swf::Rgba> frameColor = field.border ? kBlack : field.borderColor;
  if (background || frameColor) {
    StyleGroup frame;
    if (background) {
      FillLayer fill = SolidLayer(*background);
      fill.path.addRect(box);
      frame.fills.push_back(std::move(fill));
      Finish(frame.fills);
    }
    if (frameColor) {
      // Half a pixel in, so that the one-pixel line covers whole pixels at 100%.
      QPainterPath border;
      border.addRect(box.adjusted(10, 10, -10, -10));
      swf::LineStyle line;
      line.width = 0;  // always one device pixel
      line.color = *frameColor;
      line.join = swf::JoinStyle::Miter;
      frame.strokes.push_back({line, border});
    }
    geometry.groups.push_back(std::move(frame));
  }

  // Text in one format, or in spans of their own.
  std::vector<FieldRun> runs;
  std::vector<swf::Rgba> colors;
  const std::unique_ptr<TextFace> face = field.spans.empty() ? FaceFor(field, fonts, outlines) : nullptr;
  const SpanFaces spanFaces(field, fonts, outlines);
  if (field.spans.empty()) {
    if (!face) return geometry;
    runs.push_back({InitialText(field), face.get(), field.align});
    colors.push_back(field.textColor.value_or(kBlack));
  } else {
    if (spanFaces.faces().empty()) return geometry;
    for (size_t i = 0; i < field.spans.size(); ++i) {
      const swf::EditTextSpan& span = field.spans[i];
      QString text = DecodeFilmText(span.text);
      if (field.password) text.fill(u'*');
      runs.push_back({std::move(text), spanFaces.faces()[i], span.align});
      colors.push_back(span.color);
    }
  }
  GlyphFills glyphs;
  for (const PlacedGlyph& glyph : LayOutField(runs, field)) {
    QPainterPath* into = glyphs.next(colors[glyph.run]);
    if (!into) break;
    runs[glyph.run].face->addGlyph(*into, glyph.character, glyph.origin);
  }
  std::vector<FillLayer> fills = glyphs.take();
  // A field shows only what lies inside its box.
  QPainterPath clip;
  clip.addRect(box);
  for (FillLayer& layer : fills) {
    if (!box.contains(layer.path.boundingRect())) layer.path = layer.path.intersected(clip);
  }
  Finish(fills);
  geometry.groups.push_back(StyleGroup{std::move(fills), {}});
  return geometry;
}

std::string EditTextLook(const swf::EditTextFields& field) {
  std::string look;
  look.reserve(96 + field.initialText.size() + field.fontClass.size());
  const auto number = [&look](int64_t value) {
    look.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  const auto text = [&](const std::string& value) {
    number(int64_t(value.size()));
    look += value;
  };
  const auto color = [&](const std::optional<swf::Rgba>& value) {
    number(value ? (int64_t(value->r) << 24 | value->g << 16 | value->b << 8 | value->a) : -1);
  };
  number(field.bounds.xMin);
  number(field.bounds.xMax);
  number(field.bounds.yMin);
  number(field.bounds.yMax);
  const bool flags[] = {field.wordWrap, field.multiline, field.password, field.readOnly, field.autoSize,
                        field.noSelect,  field.border,    field.wasStatic, field.html,     field.useOutlines};
  for (bool flag : flags) look += flag ? '1' : '0';
  number(field.fontId ? *field.fontId : -1);
  text(field.fontClass);
  number(field.fontHeight);
  color(field.textColor);
  number(field.maxLength ? *field.maxLength : -1);
  number(int64_t(field.align));
  number(field.leftMargin);
  number(field.rightMargin);
  number(field.indent);
  number(field.leading);
  color(field.backgroundColor);
  color(field.borderColor);
  text(field.initialText);
  number(int64_t(field.spans.size()));
  for (const swf::EditTextSpan& span : field.spans) {
    text(span.text);
    number(span.fontId ? *span.fontId : -1);
    text(span.fontName);
    look += span.bold ? '1' : '0';
    look += span.italic ? '1' : '0';
    number(span.fontHeight);
    color(span.color);
    number(int64_t(span.align));
  }
  return look;
}

}  // namespace flash::render

#include "flash/render/TextFaces.h"

#include <QFontMetricsF>
#include <QTransform>

namespace flash::render {

namespace {
// Device outlines are taken at this pixel size and scaled, so that a film's
// font height (up to 65535 twips) never reaches the system's font engine.
constexpr int kReferencePixels = 1024;
// Without a layout a font has no metrics; these are typical of Latin fonts.
constexpr double kAscentShare = 0.8;
constexpr double kDescentShare = 0.2;

// Appends `outline`, scaled by `scale` and moved to `origin`, to `into`
// element by element, so that no path is made for a single glyph.
void AppendPlaced(QPainterPath& into, const QPainterPath& outline, double scale, QPointF origin) {
  const auto place = [&](const QPainterPath::Element& e) {
    return QPointF(e.x * scale + origin.x(), e.y * scale + origin.y());
  };
  const int count = outline.elementCount();
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element& e = outline.elementAt(i);
    if (e.isMoveTo()) {
      into.moveTo(place(e));
    } else if (e.isLineTo()) {
      into.lineTo(place(e));
    } else if (e.isCurveTo() && i + 2 < count) {
      into.cubicTo(place(e), place(outline.elementAt(i + 1)), place(outline.elementAt(i + 2)));
      i += 2;
    }
  }
}
}  // namespace

EmbeddedFace::EmbeddedFace(const swf::FontDefinition& font, double height, GlyphOutlines& outlines)
    : font_(font), height_(height), scale_(height / font.emSquare()), outlines_(outlines) {
  if (!font.hasCodes) return;
  byCode_.reserve(font.glyphs.size());
  for (size_t i = 0; i < font.glyphs.size(); ++i) byCode_.emplace(font.glyphs[i].code, i);  // the first wins
}

double EmbeddedFace::ascent() const { return font_.layout ? font_.layout->ascent * scale_ : height_ * kAscentShare; }

double EmbeddedFace::descent() const {
  return font_.layout ? font_.layout->descent * scale_ : height_ * kDescentShare;
}

const swf::Glyph* EmbeddedFace::find(char32_t c, size_t& index) const {
  const auto found = byCode_.find(c);
  if (found == byCode_.end()) return nullptr;
  index = found->second;
  return &font_.glyphs[index];
}

double EmbeddedFace::advance(char32_t c) {
  size_t index = 0;
  const swf::Glyph* glyph = find(c, index);
  // Fonts often leave out the space, which still has to part the words.
  if (!glyph) return c == U' ' ? height_ / 4 : 0.0;
  if (font_.layout) return glyph->advance * scale_;
  return outlines_.outline(font_, index).boundingRect().right() * scale_;
}

void EmbeddedFace::addGlyph(QPainterPath& into, char32_t c, QPointF origin) {
  size_t index = 0;
  if (!find(c, index)) return;
  const QPainterPath& outline = outlines_.outline(font_, index);
  if (outline.isEmpty()) return;
  AppendPlaced(into, outline, scale_, origin);
}

QFont DeviceFont(const std::string& name, bool bold, bool italic) {
  QFont font;
  if (name == "_sans") {
    font.setFamily(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
  } else if (name == "_serif" || name.empty()) {
    font.setFamily(QStringLiteral("serif"));
    font.setStyleHint(QFont::Serif);
  } else if (name == "_typewriter") {
    font.setFamily(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
  } else {
    font.setFamily(QString::fromUtf8(name.data(), qsizetype(name.size())));
  }
  font.setBold(bold);
  font.setItalic(italic);
  font.setPixelSize(kReferencePixels);
  // Outlines as designed: hinting belongs to one size and this one is scaled.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

DeviceFace::DeviceFace(const QFont& font, double height) : font_(font), scale_(height / kReferencePixels) {
  const QFontMetricsF metrics(font_);
  ascent_ = metrics.ascent() * scale_;
  descent_ = metrics.descent() * scale_;
}

double DeviceFace::ascent() const { return ascent_; }
double DeviceFace::descent() const { return descent_; }

double DeviceFace::advance(char32_t c) {
  const auto found = advances_.find(c);
  if (found != advances_.end()) return found->second;
  const double width = QFontMetricsF(font_).horizontalAdvance(QString::fromUcs4(&c, 1)) * scale_;
  advances_.emplace(c, width);
  return width;
}

void DeviceFace::addGlyph(QPainterPath& into, char32_t c, QPointF origin) {
  auto found = outlines_.find(c);
  if (found == outlines_.end()) {
    QPainterPath outline;
    outline.addText(QPointF(0, 0), font_, QString::fromUcs4(&c, 1));
    found = outlines_.emplace(c, QTransform::fromScale(scale_, scale_).map(outline)).first;
  }
  AppendPlaced(into, found->second, 1.0, origin);
}

}  // namespace flash::render

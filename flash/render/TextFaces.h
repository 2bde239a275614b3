#pragma once
// The faces text is drawn with: a film's embedded glyphs, or a font of the
// system standing in for a device font. Both give metrics and outlines in
// twips for one font height, so that layout and drawing need not know which.
#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <string>
#include <unordered_map>

#include "flash/render/GlyphOutlines.h"
#include "flash/swf/FontDefinitions.h"

namespace flash::render {

class TextFace {
 public:
  virtual ~TextFace() = default;
  virtual double ascent() const = 0;  // twips above the baseline
  virtual double descent() const = 0;
  // How far the pen moves after `c`; 0 for a character the face lacks.
  virtual double advance(char32_t c) = 0;
  // Adds the outline of `c` with its origin (on the baseline) at `origin`.
  virtual void addGlyph(QPainterPath& into, char32_t c, QPointF origin) = 0;
};

// A film's font, its glyphs found by character code.
class EmbeddedFace : public TextFace {
 public:
  EmbeddedFace(const swf::FontDefinition& font, double height, GlyphOutlines& outlines);
  double ascent() const override;
  double descent() const override;
  double advance(char32_t c) override;
  void addGlyph(QPainterPath& into, char32_t c, QPointF origin) override;

 private:
  const swf::Glyph* find(char32_t c, size_t& index) const;

  const swf::FontDefinition& font_;
  double height_;
  double scale_;  // EM units to twips
  GlyphOutlines& outlines_;
  std::unordered_map<char32_t, size_t> byCode_;
};

// The system font for a device font name: "_sans", "_serif", "_typewriter"
// or a family name, which the system matches as well as it can.
QFont DeviceFont(const std::string& name, bool bold, bool italic);

// Outlines of a system font, taken at one large size and scaled to the height.
// Needs a QGuiApplication (the system's fonts are known through it).
class DeviceFace : public TextFace {
 public:
  DeviceFace(const QFont& font, double height);
  double ascent() const override;
  double descent() const override;
  double advance(char32_t c) override;
  void addGlyph(QPainterPath& into, char32_t c, QPointF origin) override;

 private:
  QFont font_;
  double scale_;  // reference pixels to twips
  double ascent_;
  double descent_;
  std::unordered_map<char32_t, double> advances_;
  std::unordered_map<char32_t, QPainterPath> outlines_;
};

}  // namespace flash::render

#pragma once
// Makes test films byte for byte, so that each test builds exactly the film
// it needs (including broken ones). Records use the engine's record types
// (flash/swf/Records.h, ControlTags.h) so a test can compare what it wrote
// with what the reader gives back.
//
//   ShapeBuilder square(3);
//   square.fill1(square.addFill(SolidFill({255, 0, 0, 255}))).rectangle(0, 0, 2000, 2000);
//   SwfWriter film;
//   film.frameSize({0, 8000, 0, 6000}).setBackgroundColor({0, 0, 255, 255})
//       .defineShape(1, square).place(1, 1).showFrame();
//   std::vector<uint8_t> bytes = film.bytes();  // End is added
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "flash/swf/ControlTags.h"
#include "flash/swf/Records.h"

namespace swf::writer {

// Little-endian bytes and bit fields, most significant bit first. Byte
// writes start on a whole byte (a partial one is padded with zeros).
class BitWriter {
 public:
  void ub(uint32_t value, unsigned bits);
  void sb(int32_t value, unsigned bits);
  void fb(double value, unsigned bits);  // 16.16
  void flag(bool value) { ub(value ? 1 : 0, 1); }
  void align();

  void u8(uint8_t value);
  void u16(uint16_t value);
  void u32(uint32_t value);
  void s16(int16_t value) { u16(static_cast<uint16_t>(value)); }
  void fixed8(double value);  // 8.8
  void string(const std::string& text);  // with its zero terminator
  void bytes(std::span<const uint8_t> data);

  // The bits a value needs as a UB or SB field.
  static unsigned unsignedBits(uint32_t value);
  static unsigned signedBits(int32_t value);
  static int32_t toFixed16(double value);

  const std::vector<uint8_t>& data();  // aligns first
  std::vector<uint8_t> take();

 private:
  std::vector<uint8_t> data_;
  unsigned bitCount_ = 0;  // bits used in the last byte (0: none pending)
};

// Records, written the way a film stores them.
void WriteRect(BitWriter& out, const swf::Rect& rect);
void WriteMatrix(BitWriter& out, const swf::Matrix& matrix);
void WriteColorTransform(BitWriter& out, const swf::ColorTransform& cx, bool withAlpha);
void WriteRgb(BitWriter& out, swf::Rgba color);
void WriteRgba(BitWriter& out, swf::Rgba color);
// `shapeVersion` 1..4 picks RGB or RGBA and LINESTYLE or LINESTYLE2.
void WriteFillStyle(BitWriter& out, const swf::FillStyle& style, int shapeVersion);
void WriteLineStyle(BitWriter& out, const swf::LineStyle& style, int shapeVersion);
void WriteFillStyleArray(BitWriter& out, const std::vector<swf::FillStyle>& styles, int shapeVersion);
void WriteLineStyleArray(BitWriter& out, const std::vector<swf::LineStyle>& styles, int shapeVersion);
// A SHAPE: index widths for `fillCount` and `lineCount` styles, the records
// and the end record (as in DefineShape and morph shapes).
void WriteShapeRecords(BitWriter& out, const std::vector<swf::ShapeRecord>& records, size_t fillCount,
                       size_t lineCount, int shapeVersion);

// Style helpers.
swf::FillStyle SolidFill(swf::Rgba color);
swf::FillStyle LinearGradientFill(const swf::Matrix& matrix, std::vector<swf::GradientRecord> records,
                                  swf::SpreadMode spread = swf::SpreadMode::Pad,
                                  swf::InterpolationMode interpolation = swf::InterpolationMode::Normal);
swf::FillStyle RadialGradientFill(const swf::Matrix& matrix, std::vector<swf::GradientRecord> records,
                                  swf::SpreadMode spread = swf::SpreadMode::Pad,
                                  swf::InterpolationMode interpolation = swf::InterpolationMode::Normal);
swf::FillStyle FocalGradientFill(const swf::Matrix& matrix, std::vector<swf::GradientRecord> records,
                                 double focalPoint, swf::SpreadMode spread = swf::SpreadMode::Pad,
                                 swf::InterpolationMode interpolation = swf::InterpolationMode::Normal);
swf::FillStyle BitmapFill(uint16_t bitmapId, const swf::Matrix& matrix, swf::FillType type = swf::FillType::ClippedBitmap);
swf::LineStyle SolidLine(uint16_t width, swf::Rgba color);
swf::Matrix Translate(int32_t x, int32_t y);
swf::Matrix Scale(double sx, double sy, int32_t x = 0, int32_t y = 0);

// Builds a DefineShape body. Positions given to moveTo/lineTo/curveTo are
// absolute (twips); the builder writes the deltas the format wants. Style
// indices are 1-based as in the film (0: none). Bounds are taken from the
// points drawn unless set.
class ShapeBuilder {
 public:
  explicit ShapeBuilder(int version = 3) : version_(version) {}

  int version() const { return version_; }
  // Adds to the first style arrays (before any record) and returns the index.
  uint32_t addFill(const swf::FillStyle& style);
  uint32_t addLine(const swf::LineStyle& style);

  ShapeBuilder& fill0(uint32_t index);
  ShapeBuilder& fill1(uint32_t index);
  ShapeBuilder& line(uint32_t index);
  // Replaces the style arrays from here on (DefineShape2 and later).
  ShapeBuilder& newStyles(std::vector<swf::FillStyle> fills, std::vector<swf::LineStyle> lines);
  ShapeBuilder& moveTo(int32_t x, int32_t y);
  ShapeBuilder& lineTo(int32_t x, int32_t y);
  ShapeBuilder& curveTo(int32_t controlX, int32_t controlY, int32_t anchorX, int32_t anchorY);
  // A closed axis-aligned rectangle from the current styles.
  ShapeBuilder& rectangle(int32_t x, int32_t y, int32_t width, int32_t height);
  ShapeBuilder& record(const swf::ShapeRecord& record);  // as it stands

  ShapeBuilder& bounds(const swf::Rect& rect);
  ShapeBuilder& edgeBounds(const swf::Rect& rect);  // DefineShape4
  ShapeBuilder& windingRule(bool nonZero);            // DefineShape4
  ShapeBuilder& strokeHints(bool nonScaling, bool scaling);

  const std::vector<swf::FillStyle>& fillStyles() const { return fills_; }
  const std::vector<swf::LineStyle>& lineStyles() const { return lines_; }
  const std::vector<swf::ShapeRecord>& records() const { return records_; }
  swf::Rect shapeBounds() const;

  // The tag body: id, bounds, styles and records with the end record.
  std::vector<uint8_t> body(uint16_t characterId) const;

 private:
  swf::StyleChangeRecord& styleChange();
  void include(int32_t x, int32_t y);

  int version_;
  std::vector<swf::FillStyle> fills_;
  std::vector<swf::LineStyle> lines_;
  std::vector<swf::ShapeRecord> records_;
  int32_t x_ = 0;
  int32_t y_ = 0;
  std::optional<swf::Rect> bounds_;
  std::optional<swf::Rect> edgeBounds_;
  std::optional<swf::Rect> drawn_;
  bool windingRule_ = false;
  bool nonScalingStrokes_ = false;
  bool scalingStrokes_ = false;
};

// A stream of tags: the main film's or a sprite's.
class TagWriter {
 public:
  // Any tag: code and body as given. `longHeader` forces the 6-byte header
  // even for short bodies; `declaredLength` writes a wrong length on purpose.
  TagWriter& tag(uint16_t code, std::span<const uint8_t> body, bool longHeader = false,
                 std::optional<uint32_t> declaredLength = std::nullopt);
  // Bytes as they stand, with no tag header (for broken films).
  TagWriter& rawBytes(std::span<const uint8_t> bytes);

  TagWriter& showFrame();
  TagWriter& end();
  TagWriter& setBackgroundColor(swf::Rgba color);
  TagWriter& frameLabel(const std::string& label, bool anchor = false);
  TagWriter& fileAttributes(bool actionScript3, bool useNetwork = false);
  TagWriter& defineShape(uint16_t characterId, const ShapeBuilder& shape);  // DefineShape, 2, 3 or 4 by version
  // A sprite with `sprite`'s tags; End is added. The frame count is the
  // sprite's ShowFrames unless given.
  TagWriter& defineSprite(uint16_t characterId, const TagWriter& sprite,
                          std::optional<uint16_t> frameCount = std::nullopt);
  TagWriter& placeObject(uint16_t characterId, uint16_t depth, const swf::Matrix& matrix = {},
                         std::optional<swf::ColorTransform> cx = std::nullopt);  // PlaceObject (version 1)
  TagWriter& placeObject2(const swf::PlaceObjectTag& tag);
  // PlaceObject3 with the fields of `tag`; `filterBytes` (a count and filters)
  // are written as they stand when given; otherwise the tag's own `filters`
  // are written when it `hasFilters`.
  TagWriter& placeObject3(const swf::PlaceObjectTag& tag, std::span<const uint8_t> filterBytes = {});
  // Shortcuts for PlaceObject2: a new character at a depth, and a move.
  TagWriter& place(uint16_t characterId, uint16_t depth, const swf::Matrix& matrix = {});
  TagWriter& move(uint16_t depth, const swf::Matrix& matrix);
  TagWriter& defineScalingGrid(uint16_t characterId, const swf::Rect& grid);
  TagWriter& removeObject(uint16_t characterId, uint16_t depth);  // RemoveObject
  TagWriter& removeObject2(uint16_t depth);

  int frames() const { return showFrames_; }
  bool ended() const { return ended_; }
  const std::vector<uint8_t>& data() const { return data_; }

 private:
  std::vector<uint8_t> data_;
  int showFrames_ = 0;
  bool ended_ = false;
};

enum class FilmCompression { None, Zlib, Lzma };

// A whole film: header and tags. Header fields are right unless overridden.
class SwfWriter : public TagWriter {
 public:
  SwfWriter& compression(FilmCompression c) { compression_ = c; return *this; }
  SwfWriter& version(uint8_t v) { version_ = v; return *this; }
  SwfWriter& frameSize(const swf::Rect& rect) { frameSize_ = rect; return *this; }
  SwfWriter& frameRate(double framesPerSecond);
  SwfWriter& frameRateRaw(uint16_t fixed8) { frameRate_ = fixed8; return *this; }
  SwfWriter& frameCount(uint16_t count) { frameCount_ = count; return *this; }  // default: the ShowFrames
  SwfWriter& fileLength(uint32_t length) { fileLength_ = length; return *this; }  // default: the true length
  SwfWriter& signature(const std::string& threeLetters) { signature_ = threeLetters; return *this; }
  SwfWriter& omitEnd() { omitEnd_ = true; return *this; }  // no End tag added

  // The film's bytes; End is added unless written already or omitted.
  std::vector<uint8_t> bytes() const;
  std::string text() const;  // the same bytes, for writing files
  // The uncompressed film (signature "FWS").
  std::vector<uint8_t> uncompressedBytes() const;

 private:
  FilmCompression compression_ = FilmCompression::None;
  uint8_t version_ = 10;
  swf::Rect frameSize_{0, 11000, 0, 8000};
  uint16_t frameRate_ = 12 * 256;
  std::optional<uint16_t> frameCount_;
  std::optional<uint32_t> fileLength_;
  std::optional<std::string> signature_;
  bool omitEnd_ = false;
};

// The body of an ExportAssets tag naming each character: (id, name) pairs.
std::vector<uint8_t> ExportAssetsBody(const std::vector<std::pair<uint16_t, std::string>>& names);

// Compresses as the film formats do (exposed for tests of broken streams).
std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> data);
// Raw LZMA data; `properties` receives the 5 property bytes.
std::vector<uint8_t> LzmaCompress(std::span<const uint8_t> data, uint8_t (&properties)[5]);

}  // namespace swf::writer

#pragma once
// The small records a film is built from: rectangles, matrices, colours, colour
// transforms, fill and line styles and the records of a shape's outline.
// Coordinates are in twips (1/20 pixel) as the film stores them.
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace swf {

struct Rect {
  int32_t xMin = 0;
  int32_t xMax = 0;
  int32_t yMin = 0;
  int32_t yMax = 0;

  int32_t width() const { return xMax - xMin; }
  int32_t height() const { return yMax - yMin; }
  bool operator==(const Rect&) const = default;
};

// An affine transform, laid out like QTransform:
//   x' = a*x + c*y + tx,  y' = b*x + d*y + ty   (tx, ty in twips).
// In the film's own terms a = ScaleX, b = RotateSkew0, c = RotateSkew1, d = ScaleY.
struct Matrix {
  double a = 1.0;
  double b = 0.0;
  double c = 0.0;
  double d = 1.0;
  int32_t tx = 0;
  int32_t ty = 0;

  bool operator==(const Matrix&) const = default;
};

struct Rgba {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;

  bool operator==(const Rgba&) const = default;
};

// A colour transform: each channel becomes channel * mult / 256 + add, clamped
// to 0..255. Multipliers are 8.8 fixed point (256 is 1.0).
struct ColorTransform {
  int16_t redMult = 256;
  int16_t greenMult = 256;
  int16_t blueMult = 256;
  int16_t alphaMult = 256;
  int16_t redAdd = 0;
  int16_t greenAdd = 0;
  int16_t blueAdd = 0;
  int16_t alphaAdd = 0;

  bool isIdentity() const { return *this == ColorTransform{}; }
  Rgba apply(Rgba color) const;
  bool operator==(const ColorTransform&) const = default;
};

enum class FillType : uint8_t {
  Solid = 0x00,
  LinearGradient = 0x10,
  RadialGradient = 0x12,
  FocalRadialGradient = 0x13,
  RepeatingBitmap = 0x40,
  ClippedBitmap = 0x41,
  NonSmoothedRepeatingBitmap = 0x42,
  NonSmoothedClippedBitmap = 0x43,
};

enum class SpreadMode : uint8_t { Pad = 0, Reflect = 1, Repeat = 2 };
enum class InterpolationMode : uint8_t { Normal = 0, Linear = 1 };  // Normal: sRGB, Linear: linear RGB

struct GradientRecord {
  uint8_t ratio = 0;  // 0..255 along the gradient
  Rgba color;
  bool operator==(const GradientRecord&) const = default;
};

// Gradients live in a square from -16384 to 16384 twips that `matrix` maps
// into shape space.
struct Gradient {
  Matrix matrix;
  SpreadMode spread = SpreadMode::Pad;
  InterpolationMode interpolation = InterpolationMode::Normal;
  std::vector<GradientRecord> records;
  double focalPoint = 0.0;  // -1..1, focal radial gradients only
  bool operator==(const Gradient&) const = default;
};

struct FillStyle {
  FillType type = FillType::Solid;
  Rgba color;         // Solid
  Gradient gradient;  // the gradient types
  uint16_t bitmapId = 0;  // the bitmap types (0xFFFF: no bitmap)
  Matrix bitmapMatrix;

  bool isGradient() const {
    return type == FillType::LinearGradient || type == FillType::RadialGradient ||
           type == FillType::FocalRadialGradient;
  }
  bool isBitmap() const { return (static_cast<uint8_t>(type) & 0x40) != 0; }
  bool operator==(const FillStyle&) const = default;
};

enum class CapStyle : uint8_t { Round = 0, None = 1, Square = 2 };
enum class JoinStyle : uint8_t { Round = 0, Bevel = 1, Miter = 2 };

struct LineStyle {
  uint16_t width = 0;  // twips
  Rgba color;          // used when `fill` is empty
  CapStyle startCap = CapStyle::Round;
  CapStyle endCap = CapStyle::Round;
  JoinStyle join = JoinStyle::Round;
  double miterLimit = 3.0;  // JoinStyle::Miter only
  bool noHScale = false;
  bool noVScale = false;
  bool pixelHinting = false;
  bool noClose = false;
  std::optional<FillStyle> fill;  // LINESTYLE2 with a fill instead of a colour
  bool operator==(const LineStyle&) const = default;
};

// The style arrays a style-change record brings; the file always holds both.
struct NewStyles {
  std::vector<FillStyle> fills;
  std::vector<LineStyle> lines;
  bool operator==(const NewStyles&) const = default;
};

// Style indices in shape records are 1-based into the current style arrays;
// 0 means "no style".
struct StyleChangeRecord {
  std::optional<std::pair<int32_t, int32_t>> moveTo;  // absolute, twips
  std::optional<uint32_t> fillStyle0;
  std::optional<uint32_t> fillStyle1;
  std::optional<uint32_t> lineStyle;
  // When set, these arrays replace the current styles from here on. Held
  // apart so that the far more common edge records stay small.
  std::shared_ptr<const NewStyles> newStyles;
  // Compares the style arrays by value.
  bool operator==(const StyleChangeRecord& other) const;
};

struct StraightEdgeRecord {
  int32_t dx = 0;
  int32_t dy = 0;
  bool operator==(const StraightEdgeRecord&) const = default;
};

// A quadratic curve: the control point is at (controlDx, controlDy) from the
// current point, the anchor at (anchorDx, anchorDy) from the control point.
struct CurvedEdgeRecord {
  int32_t controlDx = 0;
  int32_t controlDy = 0;
  int32_t anchorDx = 0;
  int32_t anchorDy = 0;
  bool operator==(const CurvedEdgeRecord&) const = default;
};

using ShapeRecord = std::variant<StyleChangeRecord, StraightEdgeRecord, CurvedEdgeRecord>;

}  // namespace swf

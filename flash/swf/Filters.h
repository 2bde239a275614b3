#pragma once
// Bitmap filters and blend modes of placed clips, as a film's PlaceObject3
// gives them and as scripts set them. Plain numbers in pixels and radians;
// the renderer turns them into pictures. Header only: the interpreter uses
// it without the format reader.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "flash/swf/Records.h"

namespace swf {

// Blend modes by the numbers films store (0 and 1 are both normal).
enum class BlendMode : uint8_t {
  Normal = 1,
  Layer = 2,
  Multiply = 3,
  Screen = 4,
  Lighten = 5,
  Darken = 6,
  Difference = 7,
  Add = 8,
  Subtract = 9,
  Invert = 10,
  Alpha = 11,
  Erase = 12,
  Overlay = 13,
  Hardlight = 14,
};

// The mode a stored number stands for; unknown numbers draw as normal.
inline BlendMode BlendModeFromNumber(unsigned number) {
  if (number < 1 || number > 14) return BlendMode::Normal;
  return static_cast<BlendMode>(number);
}

// Filter kinds by the numbers films store.
enum class FilterKind : uint8_t {
  DropShadow = 0,
  Blur = 1,
  Glow = 2,
  Bevel = 3,
  GradientGlow = 4,
  Convolution = 5,
  ColorMatrix = 6,
  GradientBevel = 7,
};

struct GradientStop {
  Rgba color;
  uint8_t ratio = 0;
  bool operator==(const GradientStop&) const = default;
};

// One filter. Each kind uses the fields its comment names; the others keep
// their defaults.
struct Filter {
  // The largest blur and pass count the player accepts; larger are clamped.
  static constexpr double kMostBlur = 255;
  static constexpr int kMostPasses = 15;
  static constexpr int kMostKernelSide = 15;

  FilterKind kind = FilterKind::Blur;
  // Blurs of every kind but the colour matrix and convolution, in pixels.
  double blurX = 4, blurY = 4;
  int passes = 1;  // the filter's quality
  // Shadows, glows and bevels.
  Rgba color{0, 0, 0, 255};      // drop shadow and glow colour; bevel shadow
  Rgba highlight{255, 255, 255, 255};  // bevel highlight
  double angle = 0;     // radians
  double distance = 0;  // pixels
  double strength = 1;  // 0 to 255
  bool inner = false;
  bool knockout = false;
  bool hideObject = false;  // the object is not drawn, only what the filter makes
  bool onTop = false;       // bevels: drawn over the whole object (an "outer" and "inner" bevel)
  // Gradient glow and gradient bevel.
  std::vector<GradientStop> gradient;
  // Convolution: `kernel` has matrixX * matrixY numbers, row by row.
  int matrixX = 0, matrixY = 0;
  std::vector<float> kernel;
  float divisor = 1, bias = 0;
  bool clamp = true, preserveAlpha = true;
  Rgba defaultColor{0, 0, 0, 0};  // convolution: what lies outside the picture
  // Colour matrix: 4 rows of 5 (red, green, blue, alpha, offset in 0-255 steps).
  std::array<float, 20> colorMatrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

  bool operator==(const Filter&) const = default;

  // Brings every number into the range the player draws with.
  void clampSettings() {
    blurX = InRange(blurX, 0, kMostBlur);
    blurY = InRange(blurY, 0, kMostBlur);
    passes = std::clamp(passes, 0, kMostPasses);
    angle = std::isfinite(angle) ? angle : 0;
    distance = InRange(distance, -32768, 32767);
    strength = InRange(strength, 0, 255);
    matrixX = std::clamp(matrixX, 0, kMostKernelSide);
    matrixY = std::clamp(matrixY, 0, kMostKernelSide);
    kernel.resize(size_t(matrixX) * size_t(matrixY), 0.0f);
    for (float& number : kernel) number = std::isfinite(number) ? number : 0.0f;
    if (!std::isfinite(divisor)) divisor = 1;
    if (!std::isfinite(bias)) bias = 0;
    for (float& number : colorMatrix) number = std::isfinite(number) ? number : 0.0f;
    if (gradient.size() > 16) gradient.resize(16);
  }

 private:
  // Infinities go to the nearer end; NaN to the low one.
  static double InRange(double value, double low, double high) {
    if (!std::isfinite(value)) return value > 0 ? high : low;
    return std::clamp(value, low, high);
  }
};

}  // namespace swf

#pragma once
// The settings of the filters of flash.filters: which each filter has, in
// its constructor's order, and how each converts what a script writes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "flash/avm1/Activation.h"
#include "flash/avm1/Object.h"
#include "flash/swf/Filters.h"

namespace avm1::filters {

enum class FilterKind {
  Blur,
  DropShadow,
  Glow,
  Bevel,
  GradientGlow,
  GradientBevel,
  Convolution,
  ColorMatrix,
  DisplacementMap,
};

// The colours of a gradient filter: a fixed store of stops, of which the
// first `count` are in use. Stops past the count keep their values, and
// come back when a longer colour list is set.
struct GradientStops {
  static constexpr int kMax = 16;
  int count = 0;
  uint32_t colors[kMax] = {};
  uint8_t alphas[kMax] = {};
  uint8_t ratios[kMax] = {};
};

class FilterObject final : public Object {
 public:
  FilterObject(Object* proto, bool caseSensitive, FilterKind kind, std::vector<Value> values)
      : Object(proto, caseSensitive), kind(kind), values(std::move(values)) {}
  void trace(Tracer& tracer) const override {
    Object::trace(tracer);
    for (const Value& value : values) tracer.mark(value);
  }
  FilterKind kind;
  std::vector<Value> values;   // the plain settings, in the order of the class's
  std::vector<double> matrix;  // colour matrix or convolution kernel
  GradientStops gradient;
  double pointX = 0, pointY = 0;  // the displacement map's offset
  // Settings read as undefined until the constructor has run (a script
  // subclass's constructor before its super() call).
  bool constructed = false;
};

// How a setting takes what a script writes.
enum class Coerce {
  Blur,      // number from 0 to 255 (NaN stays)
  Quality,   // integer from 0 to 15
  Number,    // any number
  Integer,   // 32-bit integer
  Scale,     // number from -65535 to 65535
  Angle,     // degrees, wrapped into one turn
  Color,     // 0xRRGGBB
  Alpha,     // 0 to 1 in steps of 1/255
  Strength,  // 0 to 255 in steps of 1/256
  Boolean,
  BevelType,    // "inner", "outer" or "full" (anything else is "full")
  MapMode,      // "wrap", "clamp", "ignore" or "color" (anything else is "wrap")
  KernelSize,   // a convolution kernel's side, 0 to 15
  Kernel,       // the convolution kernel's numbers
  ColorMatrix,  // the 4x5 colour matrix
  Colors,       // gradient stops: colours (sets the count)
  Alphas,       // alphas of the stops in use
  Ratios,       // ratios of the stops in use (can only lower the count)
  Bitmap,       // a BitmapData
  MapPoint,     // whole-pixel offset
};

struct Setting {
  FilterKind kind;
  const char* name;
  Coerce coerce;
  double initial;  // for the numeric and boolean settings
};

using K = FilterKind;
using C = Coerce;

// Every filter's settings in constructor order, one filter after another.
inline constexpr Setting kSettings[] = {
    {K::Blur, "blurX", C::Blur, 4},
    {K::Blur, "blurY", C::Blur, 4},
    {K::Blur, "quality", C::Quality, 1},

    {K::DropShadow, "distance", C::Number, 4},
    {K::DropShadow, "angle", C::Angle, 45},
    {K::DropShadow, "color", C::Color, 0},
    {K::DropShadow, "alpha", C::Alpha, 1},
    {K::DropShadow, "blurX", C::Blur, 4},
    {K::DropShadow, "blurY", C::Blur, 4},
    {K::DropShadow, "strength", C::Strength, 1},
    {K::DropShadow, "quality", C::Quality, 1},
    {K::DropShadow, "inner", C::Boolean, 0},
    {K::DropShadow, "knockout", C::Boolean, 0},
    {K::DropShadow, "hideObject", C::Boolean, 0},

    {K::Glow, "color", C::Color, 0xFF0000},
    {K::Glow, "alpha", C::Alpha, 1},
    {K::Glow, "blurX", C::Blur, 6},
    {K::Glow, "blurY", C::Blur, 6},
    {K::Glow, "strength", C::Strength, 2},
    {K::Glow, "quality", C::Quality, 1},
    {K::Glow, "inner", C::Boolean, 0},
    {K::Glow, "knockout", C::Boolean, 0},

    {K::Bevel, "distance", C::Number, 4},
    {K::Bevel, "angle", C::Angle, 45},
    {K::Bevel, "highlightColor", C::Color, 0xFFFFFF},
    {K::Bevel, "highlightAlpha", C::Alpha, 1},
    {K::Bevel, "shadowColor", C::Color, 0},
    {K::Bevel, "shadowAlpha", C::Alpha, 1},
    {K::Bevel, "blurX", C::Blur, 4},
    {K::Bevel, "blurY", C::Blur, 4},
    {K::Bevel, "strength", C::Strength, 1},
    {K::Bevel, "quality", C::Quality, 1},
    {K::Bevel, "type", C::BevelType, 0},
    {K::Bevel, "knockout", C::Boolean, 0},

    {K::GradientGlow, "distance", C::Number, 4},
    {K::GradientGlow, "angle", C::Angle, 45},
    {K::GradientGlow, "colors", C::Colors, 0},
    {K::GradientGlow, "alphas", C::Alphas, 0},
    {K::GradientGlow, "ratios", C::Ratios, 0},
    {K::GradientGlow, "blurX", C::Blur, 4},
    {K::GradientGlow, "blurY", C::Blur, 4},
    {K::GradientGlow, "strength", C::Strength, 1},
    {K::GradientGlow, "quality", C::Quality, 1},
    {K::GradientGlow, "type", C::BevelType, 0},
    {K::GradientGlow, "knockout", C::Boolean, 0},

    {K::GradientBevel, "distance", C::Number, 4},
    {K::GradientBevel, "angle", C::Angle, 45},
    {K::GradientBevel, "colors", C::Colors, 0},
    {K::GradientBevel, "alphas", C::Alphas, 0},
    {K::GradientBevel, "ratios", C::Ratios, 0},
    {K::GradientBevel, "blurX", C::Blur, 4},
    {K::GradientBevel, "blurY", C::Blur, 4},
    {K::GradientBevel, "strength", C::Strength, 1},
    {K::GradientBevel, "quality", C::Quality, 1},
    {K::GradientBevel, "type", C::BevelType, 0},
    {K::GradientBevel, "knockout", C::Boolean, 0},

    {K::Convolution, "matrixX", C::KernelSize, 0},
    {K::Convolution, "matrixY", C::KernelSize, 0},
    {K::Convolution, "matrix", C::Kernel, 0},
    {K::Convolution, "divisor", C::Number, 1},
    {K::Convolution, "bias", C::Number, 0},
    {K::Convolution, "preserveAlpha", C::Boolean, 1},
    {K::Convolution, "clamp", C::Boolean, 1},
    {K::Convolution, "color", C::Color, 0},
    {K::Convolution, "alpha", C::Alpha, 0},

    {K::ColorMatrix, "matrix", C::ColorMatrix, 0},

    {K::DisplacementMap, "mapBitmap", C::Bitmap, 0},
    {K::DisplacementMap, "mapPoint", C::MapPoint, 0},
    {K::DisplacementMap, "componentX", C::Integer, 0},
    {K::DisplacementMap, "componentY", C::Integer, 0},
    {K::DisplacementMap, "scaleX", C::Scale, 0},
    {K::DisplacementMap, "scaleY", C::Scale, 0},
    {K::DisplacementMap, "mode", C::MapMode, 0},
    {K::DisplacementMap, "color", C::Color, 0},
    {K::DisplacementMap, "alpha", C::Alpha, 0},
};

inline constexpr size_t kSettingCount = sizeof(kSettings) / sizeof(kSettings[0]);

// Where a filter's settings start in kSettings, and how many it has.
std::pair<size_t, size_t> SettingsOf(FilterKind kind);
// A setting of `filter` (`index` counts within its class) as scripts read it.
Value ReadSetting(Activation& act, FilterObject& filter, const Setting& setting, size_t index);
// Converts what a script gave and keeps it.
void WriteSetting(Activation& act, FilterObject& filter, const Setting& setting, size_t index, const Value& value);
// What a new filter holds before its constructor's arguments.
Value Initial(const Setting& setting);
// The filter as the renderer draws it; none for a filter it does not draw.
std::optional<swf::Filter> EngineFilter(const FilterObject& filter);

}  // namespace avm1::filters

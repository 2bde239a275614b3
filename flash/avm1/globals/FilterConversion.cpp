// Script filter objects turned into the filters the renderer draws.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "flash/avm1/globals/FilterSettings.h"

namespace avm1::filters {

namespace {

// A filter's setting by name: its value as the object holds it.
const Value* SettingValue(const FilterObject& filter, const char* name) {
  // A setting is found by its position within its kind's settings, and that position indexes the
  // filter's values. A name that is not among this kind's settings gives null.
  const auto [first, count] = SettingsOf(filter.kind);
  for (size_t i = 0; i < count; ++i) {
    if (std::strcmp(kSettings[first + i].name, name) == 0 && i < filter.values.size()) return &filter.values[i];
  }
  return nullptr;
}

// Anything that is not a number, including a missing setting, gives the default. A Blur without a
// number for blurX therefore reads as 4.
double NumberOf(const FilterObject& filter, const char* name, double otherwise = 0) {
  const Value* value = SettingValue(filter, name);
  return value && value->isNumber() ? value->number() : otherwise;
}

// Only a boolean true counts; truthy numbers or strings read as false.
bool FlagOf(const FilterObject& filter, const char* name) {
  const Value* value = SettingValue(filter, name);
  return value && value->isBoolean() && value->boolean();
}

swf::Rgba ColorOf(const FilterObject& filter, const char* colorName, const char* alphaName) {
  const auto rgb = static_cast<uint32_t>(NumberOf(filter, colorName));
  // A NaN alpha reads as 0. Other alphas are clamped to 0..1 and rounded, so 0.5 becomes 128.
  const double alpha = std::isnan(NumberOf(filter, alphaName)) ? 0 : NumberOf(filter, alphaName);
  return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), uint8_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255))};
}

// Shadows, glows and bevels share blur, quality, strength, angle and distance.
void ReadShadow(const FilterObject& filter, swf::Filter& out) {
  out.blurX = NumberOf(filter, "blurX", 4);
  out.blurY = NumberOf(filter, "blurY", 4);
  out.passes = static_cast<int>(NumberOf(filter, "quality", 1));
  out.strength = NumberOf(filter, "strength", 1);
  // Scripts give the angle in degrees and the renderer takes radians, so 90 becomes pi/2.
  out.angle = NumberOf(filter, "angle") * std::numbers::pi / 180;
  out.distance = NumberOf(filter, "distance");
  out.knockout = FlagOf(filter, "knockout");
}

// "inner", "outer" or "full", as the bevels' and gradient filters' type.
void ReadBevelType(const FilterObject& filter, swf::Filter& out) {
  const Value* type = SettingValue(filter, "type");
  // A missing or non-string type reads as "full".
  const std::string name = type && type->isString() ? type->string() : "full";
  out.inner = name == "inner";
  out.onTop = name == "full";
}

}  // namespace

std::optional<swf::Filter> EngineFilter(const FilterObject& filter) {
  // A filter whose constructor never ran has no renderer form.
  if (!filter.constructed) return std::nullopt;
  swf::Filter out;
  switch (filter.kind) {
    case K::Blur:
      out.kind = swf::FilterKind::Blur;
      out.blurX = NumberOf(filter, "blurX", 4);
      out.blurY = NumberOf(filter, "blurY", 4);
      out.passes = static_cast<int>(NumberOf(filter, "quality", 1));
      break;
    case K::DropShadow:
    case K::Glow:
      out.kind = filter.kind == K::Glow ? swf::FilterKind::Glow : swf::FilterKind::DropShadow;
      ReadShadow(filter, out);
      out.color = ColorOf(filter, "color", "alpha");
      out.inner = FlagOf(filter, "inner");
      out.hideObject = FlagOf(filter, "hideObject");
      break;
    case K::Bevel:
      out.kind = swf::FilterKind::Bevel;
      ReadShadow(filter, out);
      out.highlight = ColorOf(filter, "highlightColor", "highlightAlpha");
      out.color = ColorOf(filter, "shadowColor", "shadowAlpha");
      ReadBevelType(filter, out);
      break;
    case K::GradientGlow:
    case K::GradientBevel:
      out.kind = filter.kind == K::GradientGlow ? swf::FilterKind::GradientGlow : swf::FilterKind::GradientBevel;
      ReadShadow(filter, out);
      ReadBevelType(filter, out);
      // Stops come from the native gradient store, not from the values slots, which is where the
      // Colors, Alphas and Ratios writers keep them.
      for (int i = 0; i < filter.gradient.count; ++i) {
        const uint32_t rgb = filter.gradient.colors[i];
        out.gradient.push_back(
            {{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), filter.gradient.alphas[i]}, filter.gradient.ratios[i]});
      }
      break;
    case K::Convolution:
      out.kind = swf::FilterKind::Convolution;
      out.matrixX = static_cast<int>(NumberOf(filter, "matrixX"));
      out.matrixY = static_cast<int>(NumberOf(filter, "matrixY"));
      for (double number : filter.matrix) out.kernel.push_back(static_cast<float>(number));
      out.divisor = static_cast<float>(NumberOf(filter, "divisor", 1));
      out.bias = static_cast<float>(NumberOf(filter, "bias"));
      out.preserveAlpha = FlagOf(filter, "preserveAlpha");
      out.clamp = FlagOf(filter, "clamp");
      out.defaultColor = ColorOf(filter, "color", "alpha");
      break;
    case K::ColorMatrix:
      out.kind = swf::FilterKind::ColorMatrix;
      // The renderer's matrix has a fixed size, and entries the script matrix lacks are zero.
      for (size_t i = 0; i < out.colorMatrix.size(); ++i) {
        out.colorMatrix[i] = i < filter.matrix.size() ? static_cast<float>(filter.matrix[i]) : 0.0f;
      }
      break;
    case K::DisplacementMap:
      return std::nullopt;  // drawn by nothing here: the clip shows unfiltered
  }
  // Every kind that reaches this point has its settings clamped last; DisplacementMap has already
  // returned.
  out.clampSettings();
  return out;
}

}  // namespace avm1::filters

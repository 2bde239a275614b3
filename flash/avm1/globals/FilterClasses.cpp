// flash.filters: BitmapFilter and the filters built on it. Each filter keeps
// its settings natively; the prototype's accessors convert what scripts
// write into the range the filter accepts, and the constructor sets its
// arguments through them in order.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/globals/BitmapDataObject.h"
#include "flash/avm1/globals/GeomSupport.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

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
  std::vector<Value> values;  // the plain settings, in the order of the class's
  std::vector<double> matrix;  // colour matrix or convolution kernel
  GradientStops gradient;
  double pointX = 0, pointY = 0;  // the displacement map's offset
  // Settings read as undefined until the constructor has run (a script
  // subclass's constructor before its super() call).
  bool constructed = false;
};

// How a setting takes what a script writes.
enum class Coerce {
  Blur,        // number from 0 to 255 (NaN stays)
  Quality,     // integer from 0 to 15
  Number,      // any number
  Integer,     // 32-bit integer
  Scale,       // number from -65535 to 65535
  Angle,       // degrees, wrapped into one turn
  Color,       // 0xRRGGBB
  Alpha,       // 0 to 1 in steps of 1/255
  Strength,    // 0 to 255 in steps of 1/256
  Boolean,
  BevelType,   // "inner", "outer" or "full" (anything else is "full")
  MapMode,     // "wrap", "clamp", "ignore" or "color" (anything else is "wrap")
  KernelSize,  // a convolution kernel's side, 0 to 15
  Kernel,      // the convolution kernel's numbers
  ColorMatrix,  // the 4x5 colour matrix
  Colors,      // gradient stops: colours (sets the count)
  Alphas,      // alphas of the stops in use
  Ratios,      // ratios of the stops in use (can only lower the count)
  Bitmap,      // a BitmapData
  MapPoint,    // whole-pixel offset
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
constexpr Setting kSettings[] = {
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

constexpr size_t kSettingCount = sizeof(kSettings) / sizeof(kSettings[0]);

// Where a filter's settings start in kSettings, and how many it has.
std::pair<size_t, size_t> SettingsOf(FilterKind kind) {
  size_t first = kSettingCount, count = 0;
  for (size_t i = 0; i < kSettingCount; ++i) {
    if (kSettings[i].kind != kind) continue;
    if (first == kSettingCount) first = i;
    ++count;
  }
  return {first, count};
}

double ClampNumber(double value, double low, double high) {
  // Comparisons leave NaN as it is, as the player does.
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

// A number cut to an integer type the way a float converts: saturating, NaN as 0.
double Truncated(double value, double low, double high) {
  if (std::isnan(value)) return 0;
  return std::trunc(ClampNumber(value, low, high));
}

// What a script gives as a list: its length and elements, read as members so
// that strings and other objects answer as the player reads them.
struct ListArg {
  Object* object = nullptr;
  uint32_t length = 0;
};

ListArg ListOf(Activation& act, const Value& value) {
  ListArg list;
  if (value.isUndefined() || value.isNull()) return list;
  list.object = value.isObject() ? value.object() : act.toObject(value);
  const double length = NumberMember(act, list.object, "length");
  list.length = length > 0 ? static_cast<uint32_t>(std::min(length, 65536.0)) : 0;
  return list;
}

Value Element(Activation& act, const ListArg& list, uint32_t index) {
  return Member(act, list.object, std::to_string(index));
}

Value NumberArray(Activation& act, const double* numbers, size_t count) {
  ArrayObject* array = act.runtime().makeArray();
  for (size_t i = 0; i < count; ++i) array->push(Value(numbers[i]));
  return Value(static_cast<Object*>(array));
}

// The kernel holds at least matrixX * matrixY numbers (the convolution's
// first two settings); growing pads with zeros.
void FitKernel(FilterObject& filter) {
  const double x = filter.values[0].number(), y = filter.values[1].number();
  const size_t wanted = static_cast<size_t>(x) * static_cast<size_t>(y);
  if (filter.matrix.size() < wanted) filter.matrix.resize(wanted, 0.0);
}

// Reads a setting of `filter` (index within its class).
Value ReadSetting(Activation& act, FilterObject& filter, const Setting& setting, size_t index) {
  const GradientStops& stops = filter.gradient;
  switch (setting.coerce) {
    case C::Kernel:
    case C::ColorMatrix: return NumberArray(act, filter.matrix.data(), filter.matrix.size());
    case C::Colors: {
      double colors[GradientStops::kMax];
      for (int i = 0; i < stops.count; ++i) colors[i] = stops.colors[i];
      return NumberArray(act, colors, static_cast<size_t>(stops.count));
    }
    case C::Alphas: {
      double alphas[GradientStops::kMax];
      for (int i = 0; i < stops.count; ++i) alphas[i] = stops.alphas[i] / 255.0;
      return NumberArray(act, alphas, static_cast<size_t>(stops.count));
    }
    case C::Ratios: {
      double ratios[GradientStops::kMax];
      for (int i = 0; i < stops.count; ++i) ratios[i] = stops.ratios[i];
      return NumberArray(act, ratios, static_cast<size_t>(stops.count));
    }
    case C::MapPoint: return NewPoint(act, filter.pointX, filter.pointY);
    default: return filter.values[index];
  }
}

// Writes a setting of `filter` from what a script gave.
void WriteSetting(Activation& act, FilterObject& filter, const Setting& setting, size_t index, const Value& value) {
  Value& slot = filter.values[index];
  GradientStops& stops = filter.gradient;
  switch (setting.coerce) {
    case C::Blur: slot = Value(ClampNumber(act.toNumber(value), 0, 255)); return;
    case C::Quality: slot = Value(ClampNumber(act.toInt32(value), 0, 15)); return;
    case C::Number: slot = Value(act.toNumber(value)); return;
    case C::Integer: slot = Value(act.toInt32(value)); return;
    case C::Scale: slot = Value(ClampNumber(act.toNumber(value), -65535, 65535)); return;
    case C::Angle: slot = Value(std::fmod(act.toNumber(value), 360.0)); return;
    case C::Color: slot = Value(static_cast<double>(static_cast<uint32_t>(act.toInt32(value)) & 0xFFFFFF)); return;
    case C::Alpha: slot = Value(Truncated(act.toNumber(value) * 255, 0, 255) / 255); return;
    case C::Strength: slot = Value(std::min(Truncated(act.toNumber(value) * 256, 0, 65535), 65280.0) / 256); return;
    case C::Boolean: slot = Value(act.toBoolean(value)); return;
    case C::BevelType: {
      const std::string text = act.toString(value);
      slot = Value(text == "inner" || text == "outer" ? text : std::string("full"));
      return;
    }
    case C::MapMode: {
      const std::string text = act.toString(value);
      slot = Value(text == "clamp" || text == "ignore" || text == "color" ? text : std::string("wrap"));
      return;
    }
    case C::KernelSize:
      slot = Value(ClampNumber(act.toInt32(value), 0, 15));
      FitKernel(filter);
      return;
    case C::Kernel: {
      const ListArg list = ListOf(act, value);
      filter.matrix.assign(list.length, 0.0);
      for (uint32_t i = 0; i < list.length; ++i) filter.matrix[i] = act.toNumber(Element(act, list, i));
      FitKernel(filter);
      return;
    }
    case C::ColorMatrix: {
      if (value.isUndefined() || value.isNull()) return;
      const ListArg list = ListOf(act, value);
      filter.matrix.assign(20, 0.0);
      for (uint32_t i = 0; i < 20; ++i) filter.matrix[i] = act.toNumber(Element(act, list, i));
      return;
    }
    case C::Colors: {
      const ListArg list = ListOf(act, value);
      stops.count = static_cast<int>(std::min<uint32_t>(list.length, GradientStops::kMax));
      for (int i = 0; i < stops.count; ++i) {
        stops.colors[i] = static_cast<uint32_t>(act.toInt32(Element(act, list, static_cast<uint32_t>(i)))) & 0xFFFFFF;
      }
      return;
    }
    case C::Alphas: {
      // Sets the stops in use, opaque where the list is short; the count stays.
      if (!value.isObject()) return;
      const ListArg list = ListOf(act, value);
      for (int i = 0; i < stops.count; ++i) {
        double alpha = 255;
        if (static_cast<uint32_t>(i) < list.length) {
          const double given = act.toNumber(Element(act, list, static_cast<uint32_t>(i)));
          if (std::isfinite(given)) alpha = Truncated(given * 255 + 0.5, 0, 255);
        }
        stops.alphas[i] = static_cast<uint8_t>(alpha);
      }
      return;
    }
    case C::Ratios: {
      if (!value.isObject()) return;
      const ListArg list = ListOf(act, value);
      stops.count = std::min(stops.count, static_cast<int>(std::min<uint32_t>(list.length, GradientStops::kMax)));
      for (int i = 0; i < stops.count; ++i) {
        stops.ratios[i] = static_cast<uint8_t>(
            ClampNumber(act.toInt32(Element(act, list, static_cast<uint32_t>(i))), 0, 255));
      }
      return;
    }
    case C::Bitmap:
      if (dynamic_cast<BitmapDataObject*>(value.object())) slot = value;
      return;
    case C::MapPoint: {
      // Only an object with both coordinates gives a point; anything else is the origin.
      Object* point = value.isObject() ? value.object() : nullptr;
      if (point && (!act.hasProperty(point, "x") || !act.hasProperty(point, "y"))) point = nullptr;
      filter.pointX = point ? act.toInt32(Member(act, point, "x")) : 0;
      filter.pointY = point ? act.toInt32(Member(act, point, "y")) : 0;
      return;
    }
  }
}

// What a new filter holds before its constructor's arguments.
Value Initial(const Setting& setting) {
  switch (setting.coerce) {
    case C::Boolean: return Value(setting.initial != 0);
    case C::BevelType: return Value("inner");
    case C::MapMode: return Value("wrap");
    case C::Bitmap: return Value();
    default: return Value(setting.initial);
  }
}

template <size_t I>
Value GetSetting(Activation& act, Object* self, std::span<const Value>) {
  auto* filter = dynamic_cast<FilterObject*>(self);
  if (!filter || filter->kind != kSettings[I].kind || !filter->constructed) return Value();
  return ReadSetting(act, *filter, kSettings[I], I - SettingsOf(kSettings[I].kind).first);
}

template <size_t I>
Value SetSetting(Activation& act, Object* self, std::span<const Value> args) {
  auto* filter = dynamic_cast<FilterObject*>(self);
  if (!filter || filter->kind != kSettings[I].kind || !filter->constructed || args.empty()) return Value();
  WriteSetting(act, *filter, kSettings[I], I - SettingsOf(kSettings[I].kind).first, args[0]);
  return Value();
}

struct Accessors {
  NativeFn get, set;
};

template <size_t... I>
constexpr std::array<Accessors, sizeof...(I)> MakeAccessors(std::index_sequence<I...>) {
  return {{{GetSetting<I>, SetSetting<I>}...}};
}

constexpr auto kAccessors = MakeAccessors(std::make_index_sequence<kSettingCount>{});

template <FilterKind Kind>
Object* MakeFilter(Activation& act, Object* proto) {
  const auto [first, count] = SettingsOf(Kind);
  std::vector<Value> values;
  for (size_t i = first; i < first + count; ++i) values.push_back(Initial(kSettings[i]));
  auto* filter =
      act.runtime().heap().make<FilterObject>(proto, act.runtime().caseSensitive(), Kind, std::move(values));
  if (Kind == K::ColorMatrix) {
    // The identity: ones on the diagonal of the 4x5 matrix.
    filter->matrix.assign(20, 0.0);
    for (size_t i = 0; i < 20; i += 6) filter->matrix[i] = 1;
  }
  return filter;
}

template <FilterKind Kind>
Value ConstructFilter(Activation& act, Object* self, std::span<const Value> args) {
  auto* filter = dynamic_cast<FilterObject*>(self);
  if (!filter || filter->kind != Kind) return Value();
  const auto [first, count] = SettingsOf(Kind);
  if (filter->constructed) {
    // A second call through super() converts its arguments and changes nothing.
    auto* scratch = act.runtime().heap().make<FilterObject>(nullptr, act.runtime().caseSensitive(), Kind,
                                                            filter->values);
    for (size_t i = 0; i < count && i < args.size(); ++i) WriteSetting(act, *scratch, kSettings[first + i], i, args[i]);
    return Value(self);
  }
  filter->constructed = true;
  // Filters show who made them.
  filter->setFlags("__constructor__", 0, DontEnum);
  for (size_t i = 0; i < count && i < args.size(); ++i) {
    const Value argument[] = {args[i]};
    kAccessors[first + i].set(act, self, std::span<const Value>(argument));
  }
  return Value(self);
}

// A copy of the filter, settings and prototype alike.
Value CloneFilter(Activation& act, Object* self, std::span<const Value>) {
  auto* filter = dynamic_cast<FilterObject*>(self);
  if (!filter) return Value();
  auto* copy = act.runtime().heap().make<FilterObject>(filter->proto(), act.runtime().caseSensitive(),
                                                        filter->kind, filter->values);
  copy->matrix = filter->matrix;
  copy->gradient = filter->gradient;
  copy->pointX = filter->pointX;
  copy->pointY = filter->pointY;
  copy->constructed = filter->constructed;
  if (const Property* made = filter->own("__constructor__")) copy->define("__constructor__", made->value, made->flags);
  if (const Property* made = filter->own("constructor")) copy->define("constructor", made->value, made->flags);
  return Value(static_cast<Object*>(copy));
}

Value ConstructBitmapFilter(Activation&, Object*, std::span<const Value>) { return Value(); }

// The order of the settings on a filter's prototype, which is the order
// for..in lists them in (it differs from the constructor's for some).
std::vector<std::string_view> PrototypeOrder(FilterKind kind) {
  switch (kind) {
    case K::Bevel:
      return {"distance", "angle", "highlightColor", "highlightAlpha", "shadowColor", "shadowAlpha",
              "quality",  "strength", "knockout",     "blurX",          "blurY",       "type"};
    case K::DropShadow:
      return {"distance", "angle", "color", "alpha", "quality", "inner",
              "knockout", "blurX", "blurY", "strength", "hideObject"};
    case K::Glow: return {"color", "alpha", "quality", "inner", "knockout", "blurX", "blurY", "strength"};
    case K::GradientGlow:
    case K::GradientBevel:
      return {"distance", "angle", "colors", "alphas", "ratios", "blurX",
              "blurY",    "quality", "strength", "knockout", "type"};
    default: {
      std::vector<std::string_view> names;
      for (const Setting& setting : kSettings) {
        if (setting.kind == kind) names.push_back(setting.name);
      }
      return names;
    }
  }
}

template <FilterKind Kind>
void InstallFilter(Runtime& runtime, Object* package, const char* name, FunctionObject* base) {
  // The prototype is an instance of BitmapFilter, as a script class's would be.
  Value baseProto;
  if (const Property* prototype = base->own("prototype")) baseProto = prototype->value;
  Object* prototype =
      runtime.heap().make<NativePrototype>(baseProto.object(), runtime.caseSensitive(), MakeFilter<Kind>);
  prototype->define("__constructor__", Value(static_cast<Object*>(base)), DontEnum);
  const auto [first, count] = SettingsOf(Kind);
  for (std::string_view setting : PrototypeOrder(Kind)) {
    for (size_t i = first; i < first + count; ++i) {
      if (setting != kSettings[i].name) continue;
      prototype->defineAccessor(kSettings[i].name, runtime.makeFunction(kAccessors[i].get),
                                runtime.makeFunction(kAccessors[i].set), 0);
    }
  }
  // Called as a function it sets up `this` only when that is an unset filter (super()).
  FunctionObject* constructor = runtime.makeFunction(ConstructFilter<Kind>, ConstructFilter<Kind>);
  constructor->define("prototype", Value(prototype), kHidden);
  constructor->setObjectMaker(MakeFilter<Kind>);
  package->define(name, Value(static_cast<Object*>(constructor)), kHidden);
}

}  // namespace

Value CopyOfFilter(Activation& act, const Value& value) {
  auto* filter = dynamic_cast<FilterObject*>(value.object());
  if (!filter || !filter->constructed) return Value();
  return CloneFilter(act, filter, {});
}

void InstallFilterClasses(Runtime& runtime) {
  Object* filters = FlashPackage(runtime, "filters");
  Object* prototype = runtime.makeObject();
  const NativeMethod methods[] = {{"clone", CloneFilter, 0}};
  runtime.defineMethods(prototype, methods);
  FunctionObject* base = runtime.makeClass(nullptr, ConstructBitmapFilter, prototype);
  filters->define("BitmapFilter", Value(static_cast<Object*>(base)), kHidden);
  InstallFilter<K::Blur>(runtime, filters, "BlurFilter", base);
  InstallFilter<K::DropShadow>(runtime, filters, "DropShadowFilter", base);
  InstallFilter<K::Glow>(runtime, filters, "GlowFilter", base);
  InstallFilter<K::Bevel>(runtime, filters, "BevelFilter", base);
  InstallFilter<K::GradientGlow>(runtime, filters, "GradientGlowFilter", base);
  InstallFilter<K::GradientBevel>(runtime, filters, "GradientBevelFilter", base);
  InstallFilter<K::Convolution>(runtime, filters, "ConvolutionFilter", base);
  InstallFilter<K::ColorMatrix>(runtime, filters, "ColorMatrixFilter", base);
  InstallFilter<K::DisplacementMap>(runtime, filters, "DisplacementMapFilter", base);
}

}  // namespace avm1

// flash.filters: BitmapFilter and the filters built on it. Each filter keeps
// its settings natively; the prototype's accessors convert what scripts
// write into the range the filter accepts, and the constructor sets its
// arguments through them in order.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "flash/avm1/ArrayObject.h"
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

class FilterObject final : public Object {
 public:
  FilterObject(Object* proto, bool caseSensitive, FilterKind kind, std::vector<Value> values)
      : Object(proto, caseSensitive), kind(kind), values(std::move(values)) {}
  void trace(Tracer& tracer) const override {
    Object::trace(tracer);
    for (const Value& value : values) tracer.mark(value);
  }
  FilterKind kind;
  std::vector<Value> values;  // in the order of the class's settings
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
  Angle,     // degrees, wrapped into one turn
  Color,     // 0xRRGGBB
  Alpha,     // 0 to 1 in steps of 1/255
  Strength,  // 0 to 255 in steps of 1/256
  Boolean,
  BevelType,  // "inner", "outer" or "full"
  MapMode,    // "wrap", "clamp", "ignore" or "color"
  Numbers,    // an array of numbers, kept as a copy
  Colors,     // an array of colours
  Alphas,     // an array of alphas
  Ratios,     // an array of ratios from 0 to 255
  Bitmap,     // a BitmapData, or undefined
  Point,      // a point, kept as a copy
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

    {K::Convolution, "matrixX", C::Integer, 0},
    {K::Convolution, "matrixY", C::Integer, 0},
    {K::Convolution, "matrix", C::Numbers, 0},
    {K::Convolution, "divisor", C::Number, 1},
    {K::Convolution, "bias", C::Number, 0},
    {K::Convolution, "preserveAlpha", C::Boolean, 1},
    {K::Convolution, "clamp", C::Boolean, 1},
    {K::Convolution, "color", C::Color, 0},
    {K::Convolution, "alpha", C::Alpha, 0},

    {K::ColorMatrix, "matrix", C::Numbers, 0},

    {K::DisplacementMap, "mapBitmap", C::Bitmap, 0},
    {K::DisplacementMap, "mapPoint", C::Point, 0},
    {K::DisplacementMap, "componentX", C::Integer, 0},
    {K::DisplacementMap, "componentY", C::Integer, 0},
    {K::DisplacementMap, "scaleX", C::Number, 0},
    {K::DisplacementMap, "scaleY", C::Number, 0},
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

Value CopyOfArray(Activation& act, const Value& from, double (*convert)(Activation&, const Value&)) {
  ArrayObject* copy = act.runtime().makeArray();
  if (Object* source = from.object()) {
    const double length = NumberMember(act, source, "length");
    for (uint32_t i = 0; i < length && i < (1u << 16); ++i) {
      copy->push(Value(convert(act, Member(act, source, std::to_string(i)))));
    }
  }
  return Value(static_cast<Object*>(copy));
}

double AsNumber(Activation& act, const Value& value) { return act.toNumber(value); }
double AsColor(Activation& act, const Value& value) {
  return static_cast<double>(static_cast<uint32_t>(act.toInt32(value)) & 0xFFFFFF);
}
double AsAlpha(Activation& act, const Value& value) { return ClampNumber(act.toNumber(value), 0, 1); }
double AsRatio(Activation& act, const Value& value) { return ClampNumber(act.toNumber(value), 0, 255); }

// The value a setting keeps for what a script wrote; `old` when the text names no choice.
Value Coerced(Activation& act, Coerce coerce, const Value& value, const Value& old) {
  switch (coerce) {
    case C::Blur: return Value(ClampNumber(act.toNumber(value), 0, 255));
    case C::Quality: return Value(ClampNumber(act.toInt32(value), 0, 15));
    case C::Number: return Value(act.toNumber(value));
    case C::Integer: return Value(act.toInt32(value));
    case C::Angle: return Value(std::fmod(act.toNumber(value), 360.0));
    case C::Color: return Value(AsColor(act, value));
    case C::Alpha: return Value(Truncated(act.toNumber(value) * 255, 0, 255) / 255);
    case C::Strength: return Value(Truncated(act.toNumber(value) * 256, 0, 65535) > 0xFF00
                                       ? 255.0
                                       : Truncated(act.toNumber(value) * 256, 0, 65535) / 256);
    case C::Boolean: return Value(act.toBoolean(value));
    case C::BevelType: {
      const std::string text = act.toString(value);
      return text == "inner" || text == "outer" || text == "full" ? Value(text) : old;
    }
    case C::MapMode: {
      const std::string text = act.toString(value);
      return text == "wrap" || text == "clamp" || text == "ignore" || text == "color" ? Value(text) : old;
    }
    case C::Numbers: return CopyOfArray(act, value, AsNumber);
    case C::Colors: return CopyOfArray(act, value, AsColor);
    case C::Alphas: return CopyOfArray(act, value, AsAlpha);
    case C::Ratios: return CopyOfArray(act, value, AsRatio);
    case C::Bitmap: return value.isObject() ? value : Value();
    case C::Point: {
      Object* point = value.object();
      return NewPoint(act, NumberMember(act, point, "x"), NumberMember(act, point, "y"));
    }
  }
  return Value();
}

// What a new filter holds before its constructor's arguments.
Value Initial(Activation& act, const Setting& setting) {
  switch (setting.coerce) {
    case C::Boolean: return Value(setting.initial != 0);
    case C::BevelType: return Value("inner");
    case C::MapMode: return Value("wrap");
    case C::Numbers:
    case C::Colors:
    case C::Alphas:
    case C::Ratios: {
      ArrayObject* array = act.runtime().makeArray();
      if (setting.kind == K::ColorMatrix) {
        // The identity: a one on the diagonal of the 4x5 matrix.
        for (int i = 0; i < 20; ++i) array->push(Value(i % 6 == 0 ? 1.0 : 0.0));
      }
      return Value(static_cast<Object*>(array));
    }
    case C::Bitmap: return Value();
    case C::Point: return NewPoint(act, 0, 0);
    default: return Value(setting.initial);
  }
}

// Arrays go out as copies so that scripts cannot change a filter behind its back.
Value Exposed(Activation& act, const Value& value) {
  if (dynamic_cast<ArrayObject*>(value.object())) return CopyOfArray(act, value, AsNumber);
  return value;
}

template <size_t I>
Value GetSetting(Activation& act, Object* self, std::span<const Value>) {
  auto* filter = dynamic_cast<FilterObject*>(self);
  if (!filter || filter->kind != kSettings[I].kind || !filter->constructed) return Value();
  return Exposed(act, filter->values[I - SettingsOf(kSettings[I].kind).first]);
}

template <size_t I>
Value SetSetting(Activation& act, Object* self, std::span<const Value> args) {
  auto* filter = dynamic_cast<FilterObject*>(self);
  if (!filter || filter->kind != kSettings[I].kind || !filter->constructed || args.empty()) return Value();
  Value& slot = filter->values[I - SettingsOf(kSettings[I].kind).first];
  slot = Coerced(act, kSettings[I].coerce, args[0], slot);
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
  for (size_t i = first; i < first + count; ++i) values.push_back(Initial(act, kSettings[i]));
  return act.runtime().heap().make<FilterObject>(proto, act.runtime().caseSensitive(), Kind, std::move(values));
}

template <FilterKind Kind>
Value ConstructFilter(Activation& act, Object* self, std::span<const Value> args) {
  auto* filter = dynamic_cast<FilterObject*>(self);
  if (!filter || filter->kind != Kind) return Value();
  const auto [first, count] = SettingsOf(Kind);
  if (filter->constructed) {
    // A second call through super() converts its arguments and changes nothing.
    for (size_t i = 0; i < count && i < args.size(); ++i) {
      Coerced(act, kSettings[first + i].coerce, args[i], filter->values[i]);
    }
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
  std::vector<Value> values;
  for (const Value& value : filter->values) values.push_back(Exposed(act, value));
  auto* copy = act.runtime().heap().make<FilterObject>(filter->proto(), act.runtime().caseSensitive(),
                                                        filter->kind, std::move(values));
  copy->constructed = filter->constructed;
  if (const Property* made = filter->own("__constructor__")) copy->define("__constructor__", made->value, made->flags);
  if (const Property* made = filter->own("constructor")) copy->define("constructor", made->value, made->flags);
  return Value(copy);
}

Value ConstructBitmapFilter(Activation&, Object*, std::span<const Value>) { return Value(); }

template <FilterKind Kind>
void InstallFilter(Runtime& runtime, Object* package, const char* name, FunctionObject* base) {
  // The prototype is an instance of BitmapFilter, as a script class's would be.
  Value baseProto;
  if (const Property* prototype = base->own("prototype")) baseProto = prototype->value;
  Object* prototype =
      runtime.heap().make<NativePrototype>(baseProto.object(), runtime.caseSensitive(), MakeFilter<Kind>);
  prototype->define("__constructor__", Value(static_cast<Object*>(base)), DontEnum);
  const auto [first, count] = SettingsOf(Kind);
  for (size_t i = first; i < first + count; ++i) {
    prototype->defineAccessor(kSettings[i].name, runtime.makeFunction(kAccessors[i].get),
                              runtime.makeFunction(kAccessors[i].set), 0);
  }
  // Called as a function it sets up `this` only when that is an unset filter (super()).
  FunctionObject* constructor = runtime.makeFunction(ConstructFilter<Kind>, ConstructFilter<Kind>);
  constructor->define("prototype", Value(prototype), kHidden);
  constructor->setObjectMaker(MakeFilter<Kind>);
  package->define(name, Value(static_cast<Object*>(constructor)), kHidden);
}

}  // namespace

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

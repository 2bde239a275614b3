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
#include "flash/avm1/globals/FilterSettings.h"
#include "flash/avm1/globals/GeomSupport.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

using namespace filters;

template <size_t I>
Value GetSetting(Activation& act, Object* self, std::span<const Value>) {
  auto* filter = dynamic_cast<FilterObject*>(self);
  if (!filter || filter->kind != kSettings[I].kind || !filter->constructed) return Value();
  return ReadSetting(act, *filter, kSettings[I], I - SettingsOf(kSettings[I].kind).first);
}

template <size_t I>
Value SetSetting(Activation& act, Object* self, std::span<const Value> args) {
  auto* filter = dynamic_cast<FilterObject*>(self);
  // The same checks as the getter apply. A call without an argument changes nothing.
  if (!filter || filter->kind != kSettings[I].kind || !filter->constructed || args.empty()) return Value();
  WriteSetting(act, *filter, kSettings[I], I - SettingsOf(kSettings[I].kind).first, args[0]);
  return Value();
}

struct Accessors {
  NativeFn get, set;
};

// Builds one get/set pair per setting at compile time, so kAccessors[i] always belongs to
// kSettings[i].
template <size_t... I>
constexpr std::array<Accessors, sizeof...(I)> MakeAccessors(std::index_sequence<I...>) {
  return {{{GetSetting<I>, SetSetting<I>}...}};
}

constexpr auto kAccessors = MakeAccessors(std::make_index_sequence<kSettingCount>{});

// Makes the object that `new` hands to the constructor. Each setting starts from Initial(), and
// the filter counts as unconstructed until ConstructFilter runs.
template <FilterKind Kind>
Object* MakeFilter(Activation& act, Object* proto) {
  const auto [first, count] = SettingsOf(Kind);
  std::vector<Value> values;
  for (size_t i = first; i < first + count; ++i) values.push_back(Initial(kSettings[i]));
  auto* filter = act.runtime().heap().make<FilterObject>(proto, act.runtime().caseSensitive(), Kind, std::move(values));
  if (Kind == K::ColorMatrix) {
    // The identity: ones on the diagonal of the 4x5 matrix.
    filter->matrix.assign(20, 0.0);
    // With rows of five, the diagonal of row r sits at 5r + r. So i takes the values 0, 6, 12 and
    // 18.
    for (size_t i = 0; i < 20; i += 6) filter->matrix[i] = 1;
  }
  return filter;
}

template <FilterKind Kind>
Value ConstructFilter(Activation& act, Object* self, std::span<const Value> args) {
  auto* filter = dynamic_cast<FilterObject*>(self);
  if (!filter || filter->kind != Kind) return Value();
  const auto [first, count] = SettingsOf(Kind);
  // The arguments are written into a scratch filter that starts from the current values. Their
  // conversions still run, including any valueOf and any throw, but the filter itself is left
  // unchanged.
  if (filter->constructed) {
    // A second call through super() converts its arguments and changes nothing.
    auto* scratch =
        act.runtime().heap().make<FilterObject>(nullptr, act.runtime().caseSensitive(), Kind, filter->values);
    for (size_t i = 0; i < count && i < args.size(); ++i) WriteSetting(act, *scratch, kSettings[first + i], i, args[i]);
    return Value(self);
  }
  // The flag is set before the arguments are applied because SetSetting ignores filters that are
  // not yet constructed.
  filter->constructed = true;
  // Filters show who made them.
  filter->setFlags("__constructor__", 0, DontEnum);
  // Arguments go through the setters in kSettings order, which is the constructor's order. Extra
  // arguments are ignored, and any setting without an argument keeps its initial value.
  for (size_t i = 0; i < count && i < args.size(); ++i) {
    const Value argument[] = {args[i]};
    kAccessors[first + i].set(act, self, std::span<const Value>(argument));
  }
  return Value(self);
}

// A copy of the filter, settings and prototype alike.
Value CloneFilter(Activation& act, Object* self, std::span<const Value>) {
  // The constructed flag is copied too, so a clone of an unconstructed filter stays inert to its
  // accessors.
  auto* filter = dynamic_cast<FilterObject*>(self);
  if (!filter) return Value();
  auto* copy = act.runtime().heap().make<FilterObject>(filter->proto(), act.runtime().caseSensitive(), filter->kind,
                                                       filter->values);
  copy->matrix = filter->matrix;
  copy->gradient = filter->gradient;
  copy->pointX = filter->pointX;
  copy->pointY = filter->pointY;
  copy->constructed = filter->constructed;
  // The own constructor members are copied with their flags, so a clone shows the same maker as
  // its original.
  if (const Property* made = filter->own("__constructor__")) copy->define("__constructor__", made->value, made->flags);
  if (const Property* made = filter->own("constructor")) copy->define("constructor", made->value, made->flags);
  return Value(static_cast<Object*>(copy));
}

// BitmapFilter itself has no settings, so constructing it does nothing.
Value ConstructBitmapFilter(Activation&, Object*, std::span<const Value>) { return Value(); }

// The order of the settings on a filter's prototype, which is the order
// for..in lists them in (it differs from the constructor's for some).
std::vector<std::string_view> PrototypeOrder(FilterKind kind) {
  switch (kind) {
    case K::Bevel:
      return {"distance", "angle",    "highlightColor", "highlightAlpha", "shadowColor", "shadowAlpha",
              "quality",  "strength", "knockout",       "blurX",          "blurY",       "type"};
    case K::DropShadow:
      return {"distance", "angle", "color", "alpha",    "quality",   "inner",
              "knockout", "blurX", "blurY", "strength", "hideObject"};
    case K::Glow:
      return {"color", "alpha", "quality", "inner", "knockout", "blurX", "blurY", "strength"};
    case K::GradientGlow:
    case K::GradientBevel:
      return {"distance", "angle",   "colors",   "alphas",   "ratios", "blurX",
              "blurY",    "quality", "strength", "knockout", "type"};
    // Kinds without a listed order use the order of their entries in kSettings.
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
  // Accessors are defined in prototype order, with flags 0 so that for..in lists them. A listed
  // name that is not a setting of this kind gets no accessor.
  for (std::string_view setting : PrototypeOrder(Kind)) {
    for (size_t i = first; i < first + count; ++i) {
      if (setting != kSettings[i].name) continue;
      prototype->defineAccessor(kSettings[i].name, runtime.makeFunction(kAccessors[i].get),
                                runtime.makeFunction(kAccessors[i].set), 0);
    }
  }
  // Called as a function it sets up `this` only when that is an unset filter (super()).
  FunctionObject* constructor = runtime.makeFunction(ConstructFilter<Kind>, ConstructFilter<Kind>);
  // The object maker is what makes `new` produce a FilterObject of this kind, which
  // ConstructFilter then fills in.
  constructor->define("prototype", Value(prototype), kHidden);
  constructor->setObjectMaker(MakeFilter<Kind>);
  package->define(name, Value(static_cast<Object*>(constructor)), kHidden);
}

}  // namespace

// Non-filters and unconstructed filters give undefined; any other filter gives a clone.
Value CopyOfFilter(Activation& act, const Value& value) {
  auto* filter = dynamic_cast<FilterObject*>(value.object());
  if (!filter || !filter->constructed) return Value();
  return CloneFilter(act, filter, {});
}

namespace {

// Packs the colour as 0xRRGGBB. For example, r 255, g 128, b 0 gives 16711680 + 32768 = 16744448.
Value Rgb(swf::Rgba color) { return Value(double((uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b)); }
Value Alpha(swf::Rgba color) { return Value(color.a / 255.0); }
Value Degrees(double radians) { return Value(radians * 180 / 3.14159265358979323846); }

Value BevelType(const swf::Filter& filter) {
  // onTop is checked first, so a filter marked both onTop and inner reads as "full".
  return Value(std::string(filter.onTop ? "full" : filter.inner ? "inner" : "outer"));
}

Value NumberList(Activation& act, const std::vector<double>& numbers) {
  std::vector<Value> items;
  for (double number : numbers) items.emplace_back(number);
  return Value(static_cast<Object*>(act.runtime().makeArray(std::move(items))));
}

// The constructor's arguments that make a script filter like `filter`.
std::vector<Value> ConstructorArguments(Activation& act, const swf::Filter& f) {
  using FK = swf::FilterKind;
  // The renderer's pass count is what scripts see as quality.
  const Value quality(double(f.passes));
  switch (f.kind) {
    case FK::Blur:
      return {Value(f.blurX), Value(f.blurY), quality};
    case FK::DropShadow:
      return {Value(f.distance), Degrees(f.angle), Rgb(f.color),  Alpha(f.color),      Value(f.blurX),
              Value(f.blurY),    Value(f.strength), quality,     Value(f.inner), Value(f.knockout), Value(f.hideObject)};
    case FK::Glow:
      return {Rgb(f.color), Alpha(f.color), Value(f.blurX), Value(f.blurY), Value(f.strength), quality,
              Value(f.inner), Value(f.knockout)};
    case FK::Bevel:
      return {Value(f.distance), Degrees(f.angle), Rgb(f.highlight), Alpha(f.highlight), Rgb(f.color),
              Alpha(f.color),    Value(f.blurX),   Value(f.blurY),   Value(f.strength),  quality,
              BevelType(f),      Value(f.knockout)};
    case FK::GradientGlow:
    case FK::GradientBevel: {
      std::vector<double> colors, alphas, ratios;
      for (const swf::GradientStop& stop : f.gradient) {
        colors.push_back(Rgb(stop.color).number());
        alphas.push_back(stop.color.a / 255.0);
        ratios.push_back(stop.ratio);
      }
      return {Value(f.distance), Degrees(f.angle), NumberList(act, colors), NumberList(act, alphas),
              NumberList(act, ratios), Value(f.blurX), Value(f.blurY), Value(f.strength), quality, BevelType(f),
              Value(f.knockout)};
    }
    case FK::Convolution:
      return {Value(double(f.matrixX)), Value(double(f.matrixY)),
              NumberList(act, std::vector<double>(f.kernel.begin(), f.kernel.end())), Value(double(f.divisor)),
              Value(double(f.bias)), Value(f.preserveAlpha), Value(f.clamp), Rgb(f.defaultColor),
              Alpha(f.defaultColor)};
    case FK::ColorMatrix:
      return {NumberList(act, std::vector<double>(f.colorMatrix.begin(), f.colorMatrix.end()))};
  }
  // A kind outside the listed ones gives no arguments, so its constructor keeps the initial
  // settings.
  return {};
}

// ColorMatrix, and any value not listed, maps to ColorMatrixFilter.
const char* ClassName(swf::FilterKind kind) {
  switch (kind) {
    case swf::FilterKind::Blur:
      return "BlurFilter";
    case swf::FilterKind::DropShadow:
      return "DropShadowFilter";
    case swf::FilterKind::Glow:
      return "GlowFilter";
    case swf::FilterKind::Bevel:
      return "BevelFilter";
    case swf::FilterKind::GradientGlow:
      return "GradientGlowFilter";
    case swf::FilterKind::GradientBevel:
      return "GradientBevelFilter";
    case swf::FilterKind::Convolution:
      return "ConvolutionFilter";
    case swf::FilterKind::ColorMatrix:
      break;
  }
  return "ColorMatrixFilter";
}

}  // namespace

Value ScriptFilter(Activation& act, const swf::Filter& filter) {
  // Made as `new flash.filters.SomeFilter(...)` would make it, so that its
  // settings go through the same conversions as a script's.
  Object* package = FlashPackage(act.runtime(), "filters");
  // The class is looked up on the package at call time, so whatever constructor that member holds
  // then is the one that runs. If the member is missing or not a function, the result is
  // undefined.
  const Property* found = package->own(ClassName(filter.kind));
  auto* constructor = found ? dynamic_cast<FunctionObject*>(found->value.object()) : nullptr;
  if (!constructor) return Value();
  const std::vector<Value> arguments = ConstructorArguments(act, filter);
  return act.construct(Value(static_cast<Object*>(constructor)), arguments);
}

// The BitmapFilter prototype carries clone, so every filter class installed below inherits it
// through its own prototype.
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

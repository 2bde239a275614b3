// flash.geom.ColorTransform: multipliers and offsets of the four channels,
// and rgb, which sets the offsets of a single colour.
#include <cmath>
#include <cstdint>
#include <utility>

#include "flash/avm1/globals/ColorTransformObject.h"
#include "flash/avm1/globals/GeomSupport.h"

namespace avm1 {

namespace {

using Field = double StageColorTransform::*;

struct Channel {
  const char* name;
  Field field;
};

// In the order of the constructor's arguments and of toString.
constexpr Channel kChannels[] = {
    {"redMultiplier", &StageColorTransform::redMult},  {"greenMultiplier", &StageColorTransform::greenMult},
    {"blueMultiplier", &StageColorTransform::blueMult}, {"alphaMultiplier", &StageColorTransform::alphaMult},
    {"redOffset", &StageColorTransform::redAdd},        {"greenOffset", &StageColorTransform::greenAdd},
    {"blueOffset", &StageColorTransform::blueAdd},      {"alphaOffset", &StageColorTransform::alphaAdd},
};

// dynamic_cast turns a null or foreign self into null, and the accessors and concat then return
// undefined and change nothing.
ColorTransformObject* Cast(Object* self) { return dynamic_cast<ColorTransformObject*>(self); }

// Eight or more arguments fill the channels in kChannels order, and any extras are ignored.
// Exactly one argument that is a ColorTransformObject copies its value. Any other count, such as
// seven numbers, keeps the default-constructed StageColorTransform.
Value ConstructColorTransform(Activation& act, Object* made, std::span<const Value> args) {
  StageColorTransform value;
  if (args.size() >= 8) {
    for (size_t i = 0; i < 8; ++i) value.*kChannels[i].field = act.toNumber(args[i]);
  } else if (args.size() == 1) {
    if (ColorTransformObject* other = Cast(args[0].object())) value = other->value;
  }
  Runtime& runtime = act.runtime();
  // made may be null. The object then gets no prototype and no __constructor__.
  Object* proto = made ? made->proto() : nullptr;
  auto* object = runtime.heap().make<ColorTransformObject>(proto, runtime.caseSensitive(), value);
  // Only an own __constructor__ of made is copied, and it keeps its flags.
  if (const Property* constructor = made ? made->own("__constructor__") : nullptr) {
    object->define("__constructor__", constructor->value, constructor->flags);
  }
  return Value(static_cast<Object*>(object));
}

template <size_t I>
Value GetChannel(Activation&, Object* self, std::span<const Value>) {
  ColorTransformObject* object = Cast(self);
  return object ? Value(object->value.*kChannels[I].field) : Value();
}

template <size_t I>
Value SetChannel(Activation& act, Object* self, std::span<const Value> args) {
  ColorTransformObject* object = Cast(self);
  // With no argument the channel keeps its value. The setter always returns undefined.
  if (object && !args.empty()) object->value.*kChannels[I].field = act.toNumber(args[0]);
  return Value();
}

// Offsets wrap into 32 bits and are joined bitwise, as the player packs them
// (a negative blue offset covers the other two).
uint32_t Wrap(double value) {
  // NaN and infinities give 0.
  if (!std::isfinite(value)) return 0;
  // fmod keeps the sign, so the int64 cast then wraps negatives: -1 becomes 4294967295 and
  // 4294967297 becomes 1.
  return static_cast<uint32_t>(static_cast<int64_t>(std::fmod(std::trunc(value), 4294967296.0)));
}

Value GetRgb(Activation&, Object* self, std::span<const Value>) {
  ColorTransformObject* object = Cast(self);
  if (!object) return Value();
  const StageColorTransform& t = object->value;
  // Nothing masks the offsets to 8 bits. A redAdd of 256 reaches bit 24, and a blueAdd of -1 sets
  // every bit, so rgb reads as -1.
  const uint32_t rgb = (Wrap(t.redAdd) << 16) | (Wrap(t.greenAdd) << 8) | Wrap(t.blueAdd);
  // The packed bits are read back as a signed 32-bit number, so a set top bit gives a negative
  // result.
  return Value(static_cast<double>(static_cast<int32_t>(rgb)));
}

// Setting rgb makes the colour solid: no multipliers, the colour as offsets.
Value SetRgb(Activation& act, Object* self, std::span<const Value> args) {
  ColorTransformObject* object = Cast(self);
  if (!object || args.empty()) return Value();
  // Only the low 24 bits are used, and the alpha multiplier and offset are left as they were.
  const uint32_t rgb = static_cast<uint32_t>(act.toInt32(args[0]));
  StageColorTransform& t = object->value;
  t.redMult = t.greenMult = t.blueMult = 0;
  t.redAdd = (rgb >> 16) & 0xFF;
  t.greenAdd = (rgb >> 8) & 0xFF;
  t.blueAdd = rgb & 0xFF;
  return Value();
}

// concat changes this object in place and does nothing unless the argument is also a
// ColorTransformObject.
Value Concat(Activation&, Object* self, std::span<const Value> args) {
  ColorTransformObject* object = Cast(self);
  ColorTransformObject* other = args.empty() ? nullptr : Cast(args[0].object());
  if (!object || !other) return Value();
  StageColorTransform& t = object->value;
  const StageColorTransform& o = other->value;
  // Offsets first: they scale by this transform's multipliers as they were.
  t.redAdd += o.redAdd * t.redMult;
  t.greenAdd += o.greenAdd * t.greenMult;
  t.blueAdd += o.blueAdd * t.blueMult;
  t.alphaAdd += o.alphaAdd * t.alphaMult;
  t.redMult *= o.redMult;
  t.greenMult *= o.greenMult;
  t.blueMult *= o.blueMult;
  t.alphaMult *= o.alphaMult;
  return Value();
}

Value ToStringMethod(Activation& act, Object* self, std::span<const Value>) {
  // The eight properties are listed in the same order as kChannels.
  return Value(Describe(act, self,
                        {{"redMultiplier", "redMultiplier"},
                         {"greenMultiplier", "greenMultiplier"},
                         {"blueMultiplier", "blueMultiplier"},
                         {"alphaMultiplier", "alphaMultiplier"},
                         {"redOffset", "redOffset"},
                         {"greenOffset", "greenOffset"},
                         {"blueOffset", "blueOffset"},
                         {"alphaOffset", "alphaOffset"}}));
}

// The fold defines one hidden accessor pair per index in the order of the pack, so the pack order
// sets the property order.
template <size_t... I>
void DefineChannels(Runtime& runtime, Object* prototype, std::index_sequence<I...>) {
  (prototype->defineAccessor(kChannels[I].name, runtime.makeFunction(GetChannel<I>),
                             runtime.makeFunction(SetChannel<I>), kHidden | OnlyFrom8),
   ...);
}

}  // namespace

// All eight channels are passed so that ConstructColorTransform takes its eight-argument path.
Value NewColorTransform(Activation& act, const StageColorTransform& value) {
  Value args[8];
  for (size_t i = 0; i < 8; ++i) args[i] = Value(value.*kChannels[i].field);
  return Construct(act, act.runtime().prototypes().colorTransformClass, args);
}

void InstallColorTransformClass(Runtime& runtime, Object* package) {
  Object* prototype = runtime.makeObject();
  // alphaMultiplier comes first among the prototype's properties, as in the player.
  DefineChannels(runtime, prototype, std::index_sequence<3, 0, 1, 2, 7, 4, 5, 6>{});
  prototype->defineAccessor("rgb", runtime.makeFunction(GetRgb), runtime.makeFunction(SetRgb), kHidden | OnlyFrom8);
  const NativeMethod methods[] = {{"concat", Concat}, {"toString", ToStringMethod}};
  runtime.defineMethods(prototype, methods);
  FunctionObject* constructor = runtime.makeClass(nullptr, ConstructColorTransform, prototype);
  // NewColorTransform constructs through this stored constructor, so it needs this install to have
  // run first.
  runtime.prototypes().colorTransformClass = constructor;
  package->define("ColorTransform", Value(static_cast<Object*>(constructor)), kHidden);
}

}  // namespace avm1

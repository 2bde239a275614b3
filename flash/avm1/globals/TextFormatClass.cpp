// TextFormat: a character and paragraph format. Its properties live on the
// object natively and are reached through accessors on TextFormat.prototype,
// which the first TextFormat made puts there (again after a script gives
// the class a new prototype). A property left null is not set.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/Function.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/StringText.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

const Value kNull(static_cast<Object*>(nullptr));

class TextFormatObject final : public Object {
 public:
  using Object::Object;
  TextFormatValues values;
  std::string display = "block";  // "block", "inline" or "none"; no field uses it
};

TextFormatValues* ValuesOf(Object* self) {
  auto* format = dynamic_cast<TextFormatObject*>(self);
  return format ? &format->values : nullptr;
}

Value ToValue(Activation&, const std::optional<std::string>& value) { return value ? Value(*value) : kNull; }
Value ToValue(Activation&, const std::optional<double>& value) { return value ? Value(*value) : kNull; }
Value ToValue(Activation&, const std::optional<bool>& value) { return value ? Value(*value) : kNull; }
Value ToValue(Activation& act, const std::optional<std::vector<double>>& value) {
  if (!value) return kNull;
  std::vector<Value> items(value->begin(), value->end());
  return Value(static_cast<Object*>(act.runtime().makeArray(std::move(items))));
}

template <auto Member>
Value Get(Activation& act, Object* self, std::span<const Value>) {
  const TextFormatValues* values = ValuesOf(self);
  return values ? ToValue(act, values->*Member) : Value();
}

// Whole numbers: films from version 8 round (halves to even), older ones
// cut the fraction; `least` bounds them below.
double WholeNumber(Activation& act, const Value& value, std::optional<double> least) {
  double number = act.toNumber(value);
  if (act.version() >= 8) number = std::isfinite(number) ? std::nearbyint(number) : number;
  double whole = act.toInt32(Value(number));
  if (least) whole = std::max(whole, *least);
  return whole;
}

// A font's name keeps its first 64 characters.
constexpr size_t kLongestFontName = 64;

// What a setter reads of the value written, in the player's order: an
// object's valueOf twice and its toString once, whatever the property.
struct Written {
  Value value;
  Value firstNumber;  // what valueOf gave first: colours take it
  Value number;       // other numbers: the second from version 8, else the first
  std::string text;   // what toString gave
};

Written Read(Activation& act, const Value& value) {
  if (!value.isObject()) return {value, value, value, value.isNullish() ? std::string() : act.toString(value)};
  Written written{value, act.callMethod(value, "valueOf", {}), {}, {}};
  const Value second = act.callMethod(value, "valueOf", {});
  written.number = act.version() >= 8 ? second : written.firstNumber;
  written.text = act.toString(act.callMethod(value, "toString", {}));
  return written;
}

// How a setter converts what a script writes; null and undefined unset.
enum class Kind { Text, Font, Flag, Whole, Margin, Indent, Color, Number, Align, Stops };

template <auto Member, Kind K>
Value Set(Activation& act, Object* self, std::span<const Value> args) {
  TextFormatValues* values = ValuesOf(self);
  if (!values) return Value();
  const Written written = Read(act, act.argument(args, 0));
  const Value& value = written.value;
  auto& member = values->*Member;
  using Stored = typename std::remove_reference_t<decltype(member)>::value_type;
  if constexpr (K == Kind::Align) {
    // Only the names change it, in any case.
    for (const char* known : {"left", "center", "right", "justify"}) {
      if (!value.isNullish() && SameName(written.text, known, false)) member = std::string(known);
    }
  } else if constexpr (K == Kind::Stops) {
    // An array's elements; anything else unsets them.
    if (!dynamic_cast<ArrayObject*>(value.object())) {
      member.reset();
      return Value();
    }
    const double length = act.toNumber(act.getMember(value, "length"));
    const int count = std::isfinite(length) ? static_cast<int>(std::clamp(length, 0.0, 10000.0)) : 0;
    Stored stops;
    for (int i = 0; i < count; ++i) stops.push_back(WholeNumber(act, act.getMember(value, std::to_string(i)), {}));
    member = std::move(stops);
  } else if (value.isNullish()) {
    member.reset();
  } else if constexpr (K == Kind::Text) {
    member = written.text;
  } else if constexpr (K == Kind::Font) {
    member = CharSubstring(written.text, 0, kLongestFontName, act.version() >= 6);
  } else if constexpr (K == Kind::Flag) {
    member = act.toBoolean(value);
  } else if constexpr (K == Kind::Whole) {
    member = WholeNumber(act, written.number, {});
  } else if constexpr (K == Kind::Margin) {
    member = WholeNumber(act, written.number, 0.0);
  } else if constexpr (K == Kind::Indent) {
    // Before version 8 these are not negative either.
    member = WholeNumber(act, written.number, act.version() >= 8 ? std::nullopt : std::optional<double>(0.0));
  } else if constexpr (K == Kind::Color) {
    member = static_cast<double>(static_cast<uint32_t>(act.toInt32(written.firstNumber)));
  } else if constexpr (K == Kind::Number) {
    member = act.toNumber(written.number);
  }
  return Value();
}

Value GetDisplay(Activation&, Object* self, std::span<const Value>) {
  auto* format = dynamic_cast<TextFormatObject*>(self);
  return format ? Value(format->display) : Value();
}

// One of the three names, or else "block".
Value SetDisplay(Activation& act, Object* self, std::span<const Value> args) {
  auto* format = dynamic_cast<TextFormatObject*>(self);
  if (!format) return Value();
  const Value value = Read(act, act.argument(args, 0)).value;
  const std::string name = value.isNullish() ? std::string() : act.toString(value);
  format->display = name == "inline" || name == "none" ? name : "block";
  return Value();
}

using V = TextFormatValues;

// The prototype's properties in the player's order; the last two from version 8.
const struct {
  const char* name;
  NativeFn get;
  NativeFn set;
} kProperties[] = {
    {"font", Get<&V::font>, Set<&V::font, Kind::Font>},
    {"size", Get<&V::size>, Set<&V::size, Kind::Whole>},
    {"color", Get<&V::color>, Set<&V::color, Kind::Color>},
    {"url", Get<&V::url>, Set<&V::url, Kind::Text>},
    {"target", Get<&V::target>, Set<&V::target, Kind::Text>},
    {"bold", Get<&V::bold>, Set<&V::bold, Kind::Flag>},
    {"italic", Get<&V::italic>, Set<&V::italic, Kind::Flag>},
    {"underline", Get<&V::underline>, Set<&V::underline, Kind::Flag>},
    {"align", Get<&V::align>, Set<&V::align, Kind::Align>},
    {"leftMargin", Get<&V::leftMargin>, Set<&V::leftMargin, Kind::Margin>},
    {"rightMargin", Get<&V::rightMargin>, Set<&V::rightMargin, Kind::Margin>},
    {"indent", Get<&V::indent>, Set<&V::indent, Kind::Indent>},
    {"leading", Get<&V::leading>, Set<&V::leading, Kind::Indent>},
    {"blockIndent", Get<&V::blockIndent>, Set<&V::blockIndent, Kind::Indent>},
    {"tabStops", Get<&V::tabStops>, Set<&V::tabStops, Kind::Stops>},
    {"bullet", Get<&V::bullet>, Set<&V::bullet, Kind::Flag>},
    {"display", GetDisplay, SetDisplay},
    {"kerning", Get<&V::kerning>, Set<&V::kerning, Kind::Flag>},
    {"letterSpacing", Get<&V::letterSpacing>, Set<&V::letterSpacing, Kind::Number>},
};

Object* Prototype(Activation& act) {
  const Value constructor = act.getMember(Value(act.runtime().global()), "TextFormat");
  const Value prototype = act.getMember(constructor, "prototype");
  return prototype.isObject() ? prototype.object() : nullptr;
}

// Puts the accessors on the class's prototype unless they are there.
void EnsureAccessors(Activation& act, Object* prototype) {
  if (!prototype || prototype->own("size")) return;
  const size_t count = act.version() >= 8 ? std::size(kProperties) : std::size(kProperties) - 2;
  for (size_t i = 0; i < count; ++i) {
    prototype->defineAccessor(kProperties[i].name, act.runtime().makeFunction(kProperties[i].get),
                              act.runtime().makeFunction(kProperties[i].set), 0);
  }
}

// getTextExtent(text): the size the text takes on one line in this format.
// Only the film's fonts are known here, not the system's, so the size comes
// from proportions typical of Latin faces; no text takes no room at all.
Value GetTextExtent(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value();
  const std::string text = act.toString(act.argument(args, 0));
  const double points = act.toNumber(act.getMember(Value(self), "size"));
  const double size = std::isfinite(points) && points > 0 ? points : 12;
  const size_t characters = CharLength(text, true);
  const double ascent = characters ? std::round(size * 0.9) : 0;
  const double descent = characters ? std::round(size * 0.22) : 0;
  const double width = std::round(static_cast<double>(characters) * size * 0.5);
  Object* extent = act.runtime().makeObject();
  extent->define("ascent", Value(ascent));
  extent->define("descent", Value(descent));
  extent->define("width", Value(width));
  extent->define("height", Value(ascent + descent));
  extent->define("textFieldHeight", Value(ascent + descent + 4));
  extent->define("textFieldWidth", Value(width + 4));
  return Value(extent);
}

// Each TextFormat has getTextExtent of its own: a bare function, without
// even a prototype link, as the player makes it.
void DefineTextExtent(Activation& act, Object* format) {
  Runtime& runtime = act.runtime();
  Object* function = runtime.heap().make<FunctionObject>(nullptr, runtime.caseSensitive(), GetTextExtent, nullptr);
  format->define("getTextExtent", Value(function));
}

Object* MakeTextFormatObject(Activation& act, Object* proto) {
  return act.runtime().heap().make<TextFormatObject>(proto, act.runtime().caseSensitive());
}

// new TextFormat(font, size, color, bold, italic, underline, url, target,
// align, leftMargin, rightMargin, indent, leading): numbers cut to whole
// ones, null and undefined leave a property unset. Gives the new object.
Value TextFormatConstructor(Activation& act, Object* self, std::span<const Value> args) {
  EnsureAccessors(act, Prototype(act));
  TextFormatValues* values = ValuesOf(self);
  if (!values) return Value();
  DefineTextExtent(act, self);
  const auto given = [&](size_t i) { return i < args.size() && !args[i].isNullish(); };
  const auto whole = [&](size_t i) { return static_cast<double>(act.toInt32(args[i])); };
  if (given(0)) values->font = CharSubstring(act.toString(args[0]), 0, kLongestFontName, act.version() >= 6);
  if (given(1)) values->size = whole(1);
  if (given(2)) values->color = static_cast<double>(static_cast<uint32_t>(act.toInt32(args[2])));
  if (given(3)) values->bold = act.toBoolean(args[3]);
  if (given(4)) values->italic = act.toBoolean(args[4]);
  if (given(5)) values->underline = act.toBoolean(args[5]);
  if (given(6)) values->url = act.toString(args[6]);
  if (given(7)) values->target = act.toString(args[7]);
  if (given(8)) {
    const std::string align = act.toString(args[8]);
    for (const char* known : {"left", "center", "right", "justify"}) {
      if (SameName(align, known, false)) values->align = std::string(known);
    }
  }
  if (given(9)) values->leftMargin = whole(9);
  if (given(10)) values->rightMargin = whole(10);
  if (given(11)) values->indent = whole(11);
  if (given(12)) values->leading = whole(12);
  return Value(self);
}

}  // namespace

Object* MakeTextFormat(Activation& act, const TextFormatValues& values) {
  Object* prototype = Prototype(act);
  EnsureAccessors(act, prototype);
  auto* format = static_cast<TextFormatObject*>(
      MakeTextFormatObject(act, prototype ? prototype : act.runtime().prototypes().object));
  format->values = values;
  DefineTextExtent(act, format);
  return format;
}

void MergeTextFormat(Activation&, Object* from, TextFormatValues& into) {
  if (const TextFormatValues* values = ValuesOf(from)) into = WithChanges(into, *values);
}

void InstallTextFormatClass(Runtime& runtime) {
  FunctionObject* constructor = runtime.makeClass(TextFormatConstructor, TextFormatConstructor, runtime.makeObject());
  constructor->setObjectMaker(MakeTextFormatObject);
  runtime.global()->define("TextFormat", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1

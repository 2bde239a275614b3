// TextFormat: a character format as a plain object. A member left null is
// not set (a new TextFormat) or differs across the text it was read from.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/StringText.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

const Value kNull(static_cast<Object*>(nullptr));

template <typename T>
Value Optional(const std::optional<T>& value) {
  return value ? Value(*value) : kNull;
}

// The members in the order the player lists them.
void DefineMembers(Runtime& runtime, Object* format, const TextFormatValues& values, int version) {
  format->define("font", Optional(values.font));
  format->define("size", Optional(values.size));
  format->define("color", Optional(values.color));
  format->define("url", Optional(values.url));
  format->define("target", Optional(values.target));
  format->define("bold", Optional(values.bold));
  format->define("italic", Optional(values.italic));
  format->define("underline", Optional(values.underline));
  format->define("align", Optional(values.align));
  format->define("leftMargin", Optional(values.leftMargin));
  format->define("rightMargin", Optional(values.rightMargin));
  format->define("indent", Optional(values.indent));
  format->define("leading", Optional(values.leading));
  format->define("blockIndent", Optional(values.blockIndent));
  if (values.tabStops) {
    std::vector<Value> stops(values.tabStops->begin(), values.tabStops->end());
    format->define("tabStops", Value(static_cast<Object*>(runtime.makeArray(std::move(stops)))));
  } else {
    format->define("tabStops", kNull);
  }
  format->define("bullet", Optional(values.bullet));
  format->define("display", Value("block"));
  if (version >= 8) {
    format->define("kerning", Optional(values.kerning));
    format->define("letterSpacing", Optional(values.letterSpacing));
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

Value TextFormatConstructor(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value();
  TextFormatValues values;
  DefineMembers(act.runtime(), self, values, act.version());
  self->define("getTextExtent", Value(static_cast<Object*>(act.runtime().makeFunction(GetTextExtent))));
  // new TextFormat(font, size, color, bold, italic, underline, url, target,
  // align, leftMargin, rightMargin, indent, leading)
  static constexpr const char* kArguments[] = {"font",   "size",  "color",      "bold",        "italic", "underline", "url",
                                               "target", "align", "leftMargin", "rightMargin", "indent", "leading"};
  for (size_t i = 0; i < args.size() && i < std::size(kArguments); ++i) {
    if (!args[i].isUndefined()) act.setMember(self, kArguments[i], args[i]);
  }
  return Value();
}

std::optional<std::string> ReadString(Activation& act, const Value& value) {
  if (value.isNullish()) return std::nullopt;
  return act.toString(value);
}

std::optional<double> ReadNumber(Activation& act, const Value& value) {
  if (value.isNullish()) return std::nullopt;
  const double number = act.toNumber(value);
  if (std::isnan(number)) return std::nullopt;
  return number;
}

// Tab stops: any object's elements up to its length, as numbers.
std::optional<std::vector<double>> ReadNumbers(Activation& act, const Value& value) {
  if (value.isNullish()) return std::nullopt;
  std::vector<double> numbers;
  if (!value.isObject()) return numbers;
  const double length = act.toNumber(act.getMember(value, "length"));
  const int count = std::isfinite(length) ? static_cast<int>(std::clamp(length, 0.0, 10000.0)) : 0;
  for (int i = 0; i < count; ++i) numbers.push_back(act.toNumber(act.getMember(value, std::to_string(i))));
  return numbers;
}

std::optional<bool> ReadBool(Activation& act, const Value& value) {
  if (value.isNullish()) return std::nullopt;
  return act.toBoolean(value);
}

}  // namespace

Object* MakeTextFormat(Activation& act, const TextFormatValues& values) {
  Runtime& runtime = act.runtime();
  const Value constructor = act.getMember(Value(runtime.global()), "TextFormat");
  const Value prototype = act.getMember(constructor, "prototype");
  Object* format = runtime.makeObject(prototype.isObject() ? prototype.object() : runtime.prototypes().object);
  DefineMembers(runtime, format, values, act.version());
  return format;
}

void MergeTextFormat(Activation& act, Object* from, TextFormatValues& into) {
  if (!from) return;
  const Value object(from);
  const auto set = [&](auto& member, auto read, const char* name) {
    if (auto value = read(act, act.getMember(object, name))) member = value;
  };
  set(into.font, ReadString, "font");
  set(into.url, ReadString, "url");
  set(into.target, ReadString, "target");
  set(into.size, ReadNumber, "size");
  set(into.color, ReadNumber, "color");
  set(into.leftMargin, ReadNumber, "leftMargin");
  set(into.rightMargin, ReadNumber, "rightMargin");
  set(into.indent, ReadNumber, "indent");
  set(into.leading, ReadNumber, "leading");
  set(into.blockIndent, ReadNumber, "blockIndent");
  set(into.letterSpacing, ReadNumber, "letterSpacing");
  set(into.bold, ReadBool, "bold");
  set(into.italic, ReadBool, "italic");
  set(into.underline, ReadBool, "underline");
  set(into.bullet, ReadBool, "bullet");
  set(into.kerning, ReadBool, "kerning");
  set(into.tabStops, ReadNumbers, "tabStops");
  // Only the names of the alignments are taken.
  if (auto align = ReadString(act, act.getMember(object, "align"))) {
    for (const char* name : {"left", "center", "right", "justify"}) {
      if (SameName(*align, name, false)) into.align = name;
    }
  }
}

void InstallTextFormatClass(Runtime& runtime) {
  FunctionObject* constructor = runtime.makeClass(TextFormatConstructor, TextFormatConstructor, runtime.makeObject());
  runtime.global()->define("TextFormat", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1

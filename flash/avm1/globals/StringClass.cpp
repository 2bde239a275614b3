// String: the constructor, String.fromCharCode and the methods of strings.
//
// Indexes count characters: bytes in films before version 6, UTF-8
// characters from version 6 on. The methods work on any `this`: they read
// its text through toString, so they may be borrowed by other objects.
#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/NumberText.h"
#include "flash/avm1/StringText.h"
#include "flash/avm1/globals/BoxedPrimitive.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

bool Utf8(const Activation& act) { return act.version() >= 6; }

// The text a method works on: `this` as a string.
std::string ThisText(Activation& act, Object* self) { return self ? act.toString(Value(self)) : "undefined"; }

// The characters [from, to) of text, with from <= to <= length.
Value Characters(std::string_view text, int32_t from, int32_t to, bool utf8) {
  if (to <= from) return Value(std::string());
  return Value(CharSubstring(text, static_cast<size_t>(from), static_cast<size_t>(to - from), utf8));
}

// A position counted from the end when negative, kept within [0, length].
int32_t WrappedIndex(int32_t index, int32_t length) {
  if (index < 0) return std::max(0, length + index);
  return std::min(index, length);
}

Value StringCall(Activation& act, Object*, std::span<const Value> args) {
  return Value(args.empty() ? std::string() : act.toString(args[0]));
}

Value StringConstruct(Activation& act, Object* made, std::span<const Value> args) {
  std::string text = args.empty() ? std::string() : act.toString(args[0]);
  const auto length = static_cast<double>(CharLength(text, Utf8(act)));
  BoxObject* box = MakeBox(act, made, act.runtime().prototypes().string, Value(std::move(text)));
  // The length is an ordinary property of the object, fixed when it is made.
  box->define("length", Value(length), kHidden);
  return Value(static_cast<Object*>(box));
}

// toString and valueOf answer the text of a String object only.
Value ToStringMethod(Activation& act, Object* self, std::span<const Value>) {
  if (!self) return Value();
  const Value primitive = self->primitive();
  if (primitive.isString()) return primitive;
  (void)act;
  return Value();
}

Value ValueOf(Activation& act, Object* self, std::span<const Value>) {
  if (!self) return Value();
  const Value primitive = self->primitive();
  return primitive.isString() ? primitive : Value(act.toString(Value(self)));
}

Value CharAt(Activation& act, Object* self, std::span<const Value> args) {
  const std::string text = ThisText(act, self);
  if (args.empty()) return Value();
  const int32_t index = act.toInt32(args[0]);
  if (index < 0) return Value(std::string());
  return Value(CharSubstring(text, static_cast<size_t>(index), 1, Utf8(act)));
}

Value CharCodeAt(Activation& act, Object* self, std::span<const Value> args) {
  const std::string text = ThisText(act, self);
  if (args.empty()) return Value();
  const int32_t index = act.toInt32(args[0]);
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (index < 0) return Value(kNaN);
  const auto code = avm1::CharCodeAt(text, static_cast<size_t>(index), Utf8(act));
  if (!code) return Value(act.version() >= 6 ? kNaN : 0.0);
  return Value(static_cast<double>(*code));
}

Value Concat(Activation& act, Object* self, std::span<const Value> args) {
  std::string text = ThisText(act, self);
  for (const Value& arg : args) text += act.toString(arg);
  return Value(std::move(text));
}

Value IndexOf(Activation& act, Object* self, std::span<const Value> args) {
  const std::string text = ThisText(act, self);
  if (args.empty()) return Value();
  const std::string needle = act.toString(args[0]);
  const int32_t from = args.size() > 1 ? std::max(0, act.toInt32(args[1])) : 0;
  const auto found = avm1::IndexOf(text, needle, static_cast<size_t>(from), Utf8(act));
  return found ? Value(static_cast<double>(*found)) : Value(-1);
}

// The last match that starts at or before the second argument.
Value LastIndexOf(Activation& act, Object* self, std::span<const Value> args) {
  const std::string text = ThisText(act, self);
  if (args.empty()) return Value();
  const std::string needle = act.toString(args[0]);
  size_t from = SIZE_MAX;
  if (args.size() > 1 && !args[1].isUndefined()) {
    const int32_t index = act.toInt32(args[1]);
    if (index < 0) return Value(-1);
    from = static_cast<size_t>(index);
  }
  const auto found = avm1::LastIndexOf(text, needle, from, Utf8(act));
  return found ? Value(static_cast<double>(*found)) : Value(-1);
}

Value Slice(Activation& act, Object* self, std::span<const Value> args) {
  const std::string text = ThisText(act, self);
  if (args.empty()) return Value();
  const bool utf8 = Utf8(act);
  const auto length = static_cast<int32_t>(std::min<size_t>(CharLength(text, utf8), INT32_MAX));
  const int32_t from = WrappedIndex(act.toInt32(args[0]), length);
  const int32_t to = args.size() > 1 && !args[1].isUndefined() ? WrappedIndex(act.toInt32(args[1]), length) : length;
  return Characters(text, from, to, utf8);
}

// substr(start, count): a negative start counts from the end. A negative
// count is read the player's odd way: as a position from the end, but
// nothing when it reaches back to the start's own distance.
Value Substr(Activation& act, Object* self, std::span<const Value> args) {
  const std::string text = ThisText(act, self);
  if (args.empty()) return Value();
  const bool utf8 = Utf8(act);
  const auto length = static_cast<int64_t>(std::min<size_t>(CharLength(text, utf8), INT32_MAX));
  int64_t start = act.toInt32(args[0]);
  int64_t count = length;
  if (args.size() > 1 && !args[1].isUndefined()) {
    count = act.toInt32(args[1]);
    if (count < 0) {
      count = -count <= start ? 0 : std::max<int64_t>(count + length, 0);
      if (start < 0 && count >= -start) count = 0;
    }
  }
  if (start < 0) start += length;
  start = std::clamp<int64_t>(start, 0, length);
  count = std::clamp<int64_t>(count, 0, length - start);
  return Characters(text, static_cast<int32_t>(start), static_cast<int32_t>(start + count), utf8);
}

// substring(a, b): empty when a is past the end; otherwise both kept
// within the text, and swapped when b < a.
Value Substring(Activation& act, Object* self, std::span<const Value> args) {
  const std::string text = ThisText(act, self);
  if (args.empty()) return Value();
  const bool utf8 = Utf8(act);
  const auto length = static_cast<int32_t>(std::min<size_t>(CharLength(text, utf8), INT32_MAX));
  int32_t from = std::max(act.toInt32(args[0]), 0);
  if (from >= length) return Value(std::string());
  int32_t to = length;
  if (args.size() > 1 && !args[1].isUndefined()) to = std::clamp(act.toInt32(args[1]), 0, length);
  if (to < from) std::swap(from, to);
  return Characters(text, from, to, utf8);
}

// split(separator, limit). Version 5 splits at a comma when no separator is
// given, keeps the whole text for an empty one and only looks at the
// separator's first character; later versions split into characters for an
// empty separator and keep the whole text when there is none.
Value Split(Activation& act, Object* self, std::span<const Value> args) {
  const std::string text = ThisText(act, self);
  const bool utf8 = Utf8(act);
  ArrayObject* array = act.runtime().makeArray();
  const Value result(static_cast<Object*>(array));
  const bool noSeparator = args.empty() || args[0].isUndefined();
  std::string separator;
  if (act.version() < 6) {
    separator = noSeparator ? std::string(",") : act.toString(args[0]);
    if (separator.empty()) {
      array->push(Value(text));
      return result;
    }
  } else {
    if (noSeparator) {
      array->push(Value(text));
      return result;
    }
    separator = act.toString(args[0]);
    if (text.empty()) {
      if (!separator.empty()) array->push(Value(text));
      return result;
    }
  }
  int64_t limit = INT32_MAX;
  if (args.size() > 1 && !args[1].isUndefined()) limit = act.toInt32(args[1]);
  if (limit <= 0) return result;
  if (act.version() < 6) {
    if (text.empty() || separator.size() > 1) {
      array->push(Value(text));
      return result;
    }
  }
  if (separator.empty()) {
    const size_t count = CharLength(text, utf8);
    for (size_t i = 0; i < count && static_cast<int64_t>(i) < limit; ++i) {
      array->push(Value(CharSubstring(text, i, 1, utf8)));
    }
    return result;
  }
  size_t start = 0;
  for (int64_t pieces = 0; pieces < limit; ++pieces) {
    const size_t end = text.find(separator, start);
    if (end == std::string::npos) {
      array->push(Value(text.substr(start)));
      break;
    }
    array->push(Value(text.substr(start, end - start)));
    start = end + separator.size();
  }
  return result;
}

Value ToUpperCase(Activation& act, Object* self, std::span<const Value>) {
  return Value(ToUpper(ThisText(act, self), Utf8(act)));
}

Value ToLowerCase(Activation& act, Object* self, std::span<const Value>) {
  return Value(ToLower(ThisText(act, self), Utf8(act)));
}

// The case functions of the first players, still reached through ASnative:
// they change ASCII letters only.
std::string AsciiCase(std::string text, bool upper) {
  for (char& c : text) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

Value OldToUpperCase(Activation& act, Object* self, std::span<const Value>) {
  return Value(AsciiCase(ThisText(act, self), true));
}

Value OldToLowerCase(Activation& act, Object* self, std::span<const Value>) {
  return Value(AsciiCase(ThisText(act, self), false));
}

// String.fromCharCode(code, ...): the low 16 bits of each code; a zero
// ends the text.
Value FromCharCodeMethod(Activation& act, Object*, std::span<const Value> args) {
  std::string text;
  for (const Value& arg : args) {
    if (!AppendCharCode(text, ToUint16(act.toNumber(arg)), Utf8(act))) break;
  }
  return Value(std::move(text));
}

constexpr NativeMethod kPrototypeMethods[] = {
    {"valueOf", ValueOf},         {"toString", ToStringMethod},   {"toUpperCase", ToUpperCase},
    {"toLowerCase", ToLowerCase}, {"charAt", CharAt},             {"charCodeAt", CharCodeAt},
    {"concat", Concat},           {"indexOf", IndexOf},           {"lastIndexOf", LastIndexOf},
    {"slice", Slice},             {"substring", Substring},       {"split", Split},
    {"substr", Substr},
};

}  // namespace

NativeFn StringNative(int group, int index) {
  if (group == 102) {
    constexpr NativeFn kOldCase[] = {OldToUpperCase, OldToLowerCase};
    return index >= 0 && index < 2 ? kOldCase[index] : nullptr;
  }
  if (group != 251) return nullptr;
  constexpr NativeFn kByNumber[] = {StringCall, ValueOf,     ToStringMethod, ToUpperCase, ToLowerCase,
                                    CharAt,     CharCodeAt,  Concat,         IndexOf,     LastIndexOf,
                                    Slice,      Substring,   Split,          Substr,      FromCharCodeMethod};
  return index >= 0 && index < static_cast<int>(std::size(kByNumber)) ? kByNumber[index] : nullptr;
}

void InstallStringClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  runtime.prototypes().string = prototype;
  runtime.defineMethods(prototype, kPrototypeMethods);
  FunctionObject* constructor = runtime.makeClass(StringCall, StringConstruct, prototype);
  const NativeMethod statics[] = {{"fromCharCode", FromCharCodeMethod}};
  runtime.defineMethods(constructor, statics);
  runtime.global()->define("String", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1

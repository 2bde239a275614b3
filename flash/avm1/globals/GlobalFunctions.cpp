// The functions of the global object: number parsing and checks, escape and
// unescape, trace, the timers of setInterval and setTimeout, and ASnative,
// which hands out built-ins by their number.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "flash/avm1/Activation.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsDigitIn(char c, int radix, int& digit) {
  if (c >= '0' && c <= '9') {
    digit = c - '0';
  } else if (c >= 'a' && c <= 'z') {
    digit = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'Z') {
    digit = c - 'A' + 10;
  } else {
    return false;
  }
  return digit < radix;
}

bool IsSign(char c) { return c == '+' || c == '-'; }

// parseInt as the player does it, quirks included: "0x" is taken off before
// any sign or space whatever the radix, a sign before "0x" gives NaN unless
// the radix makes "0x" digits, and text of "0" and octal digits alone is
// octal when no radix is given.
double ParseInt(std::string_view text, int radix) {
  const bool signed_ = !text.empty() && IsSign(text[0]);
  const size_t first = signed_ ? 1 : 0;
  const bool zero = text.size() > first && text[first] == '0';
  const bool hex = zero && text.size() > first + 1 && (text[first + 1] == 'x' || text[first + 1] == 'X');
  bool ignoreSign = false;
  if (hex) {
    if (signed_) {
      if (radix < 34) return kNaN;  // also when no radix was given (0)
      ignoreSign = true;
    } else {
      if (radix == 0) radix = 16;
      text.remove_prefix(2);
    }
  } else if (zero && radix == 0 && text.substr(1).find_first_not_of("01234567") == std::string_view::npos) {
    radix = 8;
  }
  if (radix == 0) radix = 10;
  while (!text.empty() && (text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '\r')) {
    text.remove_prefix(1);
  }
  double sign = 1;
  if (!text.empty() && IsSign(text[0])) {
    if (text[0] == '-' && !ignoreSign) sign = -1;
    text.remove_prefix(1);
  }
  double result = 0;
  bool any = false;
  int digit = 0;
  for (const char c : text) {
    if (!IsDigitIn(c, radix, digit)) break;
    result = result * radix + digit;
    any = true;
  }
  return any ? std::copysign(result, sign) : kNaN;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDecimal(char c) { return c >= '0' && c <= '9'; }

// parseFloat: the longest number at the start of the text, after spaces.
double ParseFloat(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && IsSpace(text[at])) ++at;
  std::string number;
  if (at < text.size() && IsSign(text[at])) number += text[at++];
  bool digits = false;
  while (at < text.size() && IsDecimal(text[at])) {
    number += text[at++];
    digits = true;
  }
  if (at < text.size() && text[at] == '.') {
    number += text[at++];
    while (at < text.size() && IsDecimal(text[at])) {
      number += text[at++];
      digits = true;
    }
  }
  if (!digits) return kNaN;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::string exponent = "e";
    ++at;
    if (at < text.size() && IsSign(text[at])) exponent += text[at++];
    bool exponentDigits = false;
    while (at < text.size() && IsDecimal(text[at])) {
      exponent += text[at++];
      exponentDigits = true;
    }
    if (exponentDigits) number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}

// escape: every byte but ASCII letters and digits becomes %XY. Films of
// version 6 on hold UTF-8, so a character turns into the escapes of its bytes.
std::string Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Gathers unescaped bytes into UTF-8 the way the player does from version 6
// on: a byte that cannot start a character stands for the character of the
// same code, a broken sequence becomes U+FFFD, a byte above 0xF7 ends the
// text and so does a sequence cut short by the end.
class LooseUtf8 {
 public:
  // False once the text has ended.
  bool add(unsigned char byte) {
    if (left_ > 0) {
      if ((byte & 0xC0) == 0x80) {
        out_ += static_cast<char>(byte);
        --left_;
      } else {
        out_.resize(sequenceStart_);
        out_ += "\xEF\xBF\xBD";
        left_ = 0;
      }
      return true;
    }
    if (byte < 0x80) {
      out_ += static_cast<char>(byte);
    } else if (byte < 0xC0) {
      out_ += '\xC2';
      out_ += static_cast<char>(byte);
    } else if (byte > 0xF7) {
      return false;
    } else {
      sequenceStart_ = out_.size();
      out_ += static_cast<char>(byte);
      left_ = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    }
    return true;
  }
  std::string finish() {
    if (left_ > 0) out_.resize(sequenceStart_);
    return std::move(out_);
  }

 private:
  std::string out_;
  size_t sequenceStart_ = 0;
  int left_ = 0;
};

// unescape: %XY gives the byte XY, '+' a space; a '%' not followed by two
// hex digits is dropped with what broke it (unless that is a non-ASCII
// byte). A zero byte ends the text. Before version 6 bytes stay bytes and an
// empty result is undefined.
Value Unescape(std::string_view text, int version) {
  std::string bytes;
  LooseUtf8 utf8;
  bool ended = false;
  const auto add = [&](unsigned char byte) {
    if (ended || byte == 0) {
      ended = true;
      return;
    }
    if (version < 6) {
      bytes += static_cast<char>(byte);
    } else if (!utf8.add(byte)) {
      ended = true;
    }
  };
  for (size_t at = 0; at < text.size() && !ended; ++at) {
    const char c = text[at];
    if (c == '%') {
      const int high = at + 1 < text.size() ? HexValue(text[at + 1]) : -1;
      const int low = high >= 0 && at + 2 < text.size() ? HexValue(text[at + 2]) : -1;
      if (high >= 0 && low >= 0) {
        add(static_cast<unsigned char>(high * 16 + low));
        at += 2;
      } else {
        // Skip to the character that broke the escape and drop it, unless
        // it is part of a non-ASCII character.
        const size_t broken = at + (high >= 0 ? 2 : 1);
        if (broken < text.size() && version >= 6 && static_cast<unsigned char>(text[broken]) > 0x7F) {
          add(static_cast<unsigned char>(text[broken]));
        }
        at = broken;
      }
    } else if (c == '+') {
      add(' ');
    } else {
      add(static_cast<unsigned char>(c));
    }
  }
  if (version < 6) return bytes.empty() ? Value() : Value(std::move(bytes));
  return Value(utf8.finish());
}

Value ParseIntFn(Activation& act, Object*, std::span<const Value> args) {
  if (args.empty()) return Value();
  int radix = 0;
  if (args.size() > 1) {
    radix = act.toInt32(args[1]);
    if (radix < 2 || radix > 36) return Value(kNaN);
  }
  return Value(ParseInt(act.toString(args[0]), radix));
}

Value ParseFloatFn(Activation& act, Object*, std::span<const Value> args) {
  if (args.empty()) return Value();
  return Value(ParseFloat(act.toString(args[0])));
}

Value IsNaNFn(Activation& act, Object*, std::span<const Value> args) {
  if (args.empty()) return Value(true);
  return Value(std::isnan(act.toNumber(args[0])));
}

Value IsFiniteFn(Activation& act, Object*, std::span<const Value> args) {
  if (args.empty()) return Value(false);
  return Value(std::isfinite(act.toNumber(args[0])));
}

Value EscapeFn(Activation& act, Object*, std::span<const Value> args) {
  if (args.empty()) return Value();
  return Value(Escape(act.toString(args[0])));
}

Value UnescapeFn(Activation& act, Object*, std::span<const Value> args) {
  if (args.empty()) return Value();
  return Unescape(act.toString(args[0]), act.version());
}

// The function form of trace converts as strings convert in the film's
// version (undefined is empty before version 7), unlike the Trace action.
Value TraceFn(Activation& act, Object*, std::span<const Value> args) {
  act.runtime().trace(act.toString(act.argument(args, 0)));
  return Value();
}

// Nothing is drawn between frames here, so there is nothing to hurry.
Value UpdateAfterEvent(Activation&, Object*, std::span<const Value>) { return Value(); }

// setInterval(function, ms, args...) or setInterval(object, "method", ms,
// args...); setTimeout the same, firing once. Gives the timer's id.
Value StartTimer(Activation& act, std::span<const Value> args, bool once) {
  Object* first = act.argument(args, 0).object();
  if (!first) return Value();
  Timer timer;
  size_t intervalAt = 1;
  if (first->isFunction()) {
    timer.function = Value(first);
  } else {
    timer.object = first;
    timer.method = act.toString(act.argument(args, 1));
    intervalAt = 2;
  }
  const Value interval = act.argument(args, intervalAt);
  if (interval.isUndefined()) return Value();
  timer.interval = act.toInt32(interval);
  if (args.size() > intervalAt + 1) timer.args.assign(args.begin() + intervalAt + 1, args.end());
  timer.once = once;
  Runtime& runtime = act.runtime();
  timer.due = runtime.host().timer() + timer.interval;
  return Value(runtime.timers().add(std::move(timer)));
}

Value SetIntervalFn(Activation& act, Object*, std::span<const Value> args) { return StartTimer(act, args, false); }

Value SetTimeoutFn(Activation& act, Object*, std::span<const Value> args) { return StartTimer(act, args, true); }

Value ClearTimerFn(Activation& act, Object*, std::span<const Value> args) {
  act.runtime().timers().remove(act.toInt32(act.argument(args, 0)));
  return Value();
}

// ASnative(2, 0): whether the code that calls it runs under `new`.
Value AsNewFn(Activation& act, Object*, std::span<const Value>) { return Value(act.constructing()); }

// What ASnative gives for a number it knows nothing of, within a known group.
Value DoNothing(Activation&, Object*, std::span<const Value>) { return Value(); }

Value ASSetNativeFn(Activation& act, Object*, std::span<const Value> args);
Value ASSetNativeAccessorFn(Activation& act, Object*, std::span<const Value> args);

// The groups ASnative hands out, by their numbers in the player.
NativeFn NativeByNumber(int group, int index, bool& knownGroup) {
  knownGroup = true;
  switch (group) {
    case 2:
      return index == 0 ? AsNewFn : DoNothing;
    case 4:
      return index == 0 ? ASSetNativeFn : index == 1 ? ASSetNativeAccessorFn : DoNothing;
    case 103: {
      const NativeFn date = DateNative(index);
      return date ? date : DoNothing;
    }
    case 5: {
      const NativeFn mouse = MouseNative(index);
      return mouse ? mouse : DoNothing;
    }
    case 666: {
      const NativeFn stage = StageNative(index);
      return stage ? stage : DoNothing;
    }
    case 100: {
      const NativeFn kGlobals[] = {EscapeFn, UnescapeFn, ParseIntFn, ParseFloatFn, TraceFn, XmlEscapeNative()};
      return index >= 0 && index < 6 ? kGlobals[index] : DoNothing;
    }
    case 101: {
      if (index == 12) return BroadcastMessageNative();
      const NativeFn native = index < 10 ? ObjectNative(index) : FunctionNative(index);
      return native ? native : DoNothing;
    }
    case 252: {
      const NativeFn array = ArrayNative(index);
      return array ? array : DoNothing;
    }
    case 301: {
      const NativeFn loadVars = LoadVarsNative(index);
      return loadVars ? loadVars : DoNothing;
    }
    case 102:
    case 251: {
      const NativeFn string = StringNative(group, index);
      return string ? string : DoNothing;
    }
    case 106:
    case 107: {
      const NativeFn native = group == 106 ? NumberNative(index) : BooleanNative(index);
      return native ? native : DoNothing;
    }
    case 104:
      return index == 200 ? MovieClipCreateTextField() : DoNothing;
    case 200: {
      const NativeFn math = MathNative(index);
      return math ? math : DoNothing;
    }
    case 250: {
      constexpr NativeFn kTimers[] = {SetIntervalFn, ClearTimerFn, SetTimeoutFn};
      return index >= 0 && index < 3 ? kTimers[index] : DoNothing;
    }
    default:
      knownGroup = false;
      return nullptr;
  }
}

// A new function object for a built-in's number; null for an unknown group.
// The native a number names; null for an unknown group, DoNothing for an
// unknown index in a known one.
NativeFn NativeOrNothing(int group, int index) {
  bool knownGroup = false;
  NativeFn native = NativeByNumber(group, index, knownGroup);
  if (!knownGroup) return nullptr;
  return !native || index < 0 || index > 0xFFFF ? DoNothing : native;
}

Object* NativeFunction(Activation& act, int group, int index) {
  const NativeFn native = NativeOrNothing(group, index);
  return native ? act.runtime().makeFunction(native) : nullptr;
}

// ASnative(group, index): a new function object each time.
Value ASnativeFn(Activation& act, Object*, std::span<const Value> args) {
  if (args.size() != 2) return Value();
  const int group = act.toInt32(args[0]);
  const int index = act.toInt32(args[1]);
  Object* function = NativeFunction(act, group, index);
  return function ? Value(function) : Value();
}

// ASconstructor(group, index): as ASnative, with a prototype object of its
// own, so that `new` makes objects of it.
Value ASconstructorFn(Activation& act, Object*, std::span<const Value> args) {
  if (args.size() != 2) return Value();
  const int group = act.toInt32(args[0]);
  const NativeFn native = NativeOrNothing(group, act.toInt32(args[1]));
  if (!native) return Value();
  Runtime& runtime = act.runtime();
  return Value(static_cast<Object*>(runtime.makeClass(native, nullptr, runtime.makeObject())));
}

// A name in an ASSetNative list may start with the first version that sees
// it: "6name" to "9name" and "10name"; a lone leading "1" is dropped.
uint16_t TakeVersionPrefix(std::string_view& name) {
  if (name.empty()) return 0;
  constexpr uint16_t kByDigit[] = {OnlyFrom6, OnlyFrom7, OnlyFrom8, OnlyFrom9};
  if (name[0] >= '6' && name[0] <= '9') {
    const uint16_t flags = kByDigit[name[0] - '6'];
    name.remove_prefix(1);
    return flags;
  }
  if (name[0] != '1') return 0;
  name.remove_prefix(1);
  if (name.empty() || name[0] != '0') return 0;
  name.remove_prefix(1);
  return OnlyFrom10;
}

// ASSetNative(object, group, "a,b,c", first) and ASSetNativeAccessor: the
// player's own set-up gives objects their built-ins by number this way. A
// method takes one number, an accessor two (getter, then setter).
Value SetNatives(Activation& act, std::span<const Value> args, bool accessors) {
  if (args.size() < 3) return Value();
  Object* object = act.toObject(args[0]);
  const int group = act.toInt32(args[1]);
  const std::string names = act.toString(args[2]);
  int index = args.size() > 3 ? act.toInt32(args[3]) : 0;
  std::string_view rest = names;
  while (true) {
    const size_t comma = rest.find(',');
    std::string_view name = rest.substr(0, comma);
    const uint16_t flags = TakeVersionPrefix(name);
    Object* first = NativeFunction(act, group, index++);
    if (!accessors) {
      if (object && !name.empty()) {
        const bool had = object->own(name) != nullptr;
        act.setMember(object, name, first ? Value(first) : Value());
        if (!had) object->setFlags(name, flags, 0);
      }
    } else {
      Object* setter = NativeFunction(act, group, index++);
      if (object && !name.empty() && first) object->defineAccessor(name, first, setter, flags);
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return Value();
}

Value ASSetNativeFn(Activation& act, Object*, std::span<const Value> args) { return SetNatives(act, args, false); }

Value ASSetNativeAccessorFn(Activation& act, Object*, std::span<const Value> args) {
  return SetNatives(act, args, true);
}

FunctionObject* BareFunction(Runtime& runtime, NativeFn fn) {
  return runtime.heap().make<FunctionObject>(nullptr, runtime.caseSensitive(), fn, nullptr);
}

}  // namespace

Value UnescapeUrl(std::string_view text, int version) { return Unescape(text, version); }

void InstallGlobalFunctions(Runtime& runtime) {
  Object* global = runtime.global();
  const NativeMethod functions[] = {
      {"escape", EscapeFn, DontEnum},
      {"unescape", UnescapeFn, DontEnum},
      {"parseInt", ParseIntFn, DontEnum},
      {"parseFloat", ParseFloatFn, DontEnum},
      {"trace", TraceFn, DontEnum},
      {"updateAfterEvent", UpdateAfterEvent, DontEnum},
      {"isNaN", IsNaNFn, DontEnum},
      {"isFinite", IsFiniteFn, DontEnum},
      {"setInterval", SetIntervalFn, DontEnum},
      {"clearInterval", ClearTimerFn, DontEnum},
      {"setTimeout", SetTimeoutFn, DontEnum},
      {"ASSetNative", ASSetNativeFn, DontEnum},
      {"ASSetNativeAccessor", ASSetNativeAccessorFn, DontEnum},
  };
  // ASnative itself is made bare, without even a prototype link.
  global->define("ASnative", Value(static_cast<Object*>(BareFunction(runtime, ASnativeFn))), DontEnum);
  global->define("ASconstructor", Value(static_cast<Object*>(BareFunction(runtime, ASconstructorFn))), DontEnum);
  runtime.defineMethods(global, functions);
  // One function clears both kinds of timer.
  if (const Property* clear = global->own("clearInterval")) global->define("clearTimeout", clear->value, DontEnum);
  global->define("showRedrawRegions", Value(static_cast<Object*>(runtime.makeFunction(DoNothing))), DontEnum);
  // The player's set-up leaves two more functions behind: one made in
  // script (so it has a prototype object) and one made bare.
  global->define("AsSetupError",
                 Value(static_cast<Object*>(runtime.makeClass(DoNothing, nullptr, runtime.makeObject()))), DontEnum);
  global->define("enableDebugConsole", Value(static_cast<Object*>(BareFunction(runtime, DoNothing))), DontEnum);
  // Version 4 had no NaN or Infinity: there they are undefined, 0 as numbers.
  if (runtime.version() >= 5) {
    global->define("NaN", Value(kNaN), DontEnum);
    global->define("Infinity", Value(std::numeric_limits<double>::infinity()), DontEnum);
  }
  // The player's own set-up scripts leave a variable `o` behind.
  global->define("o", Value::null());
}

}  // namespace avm1

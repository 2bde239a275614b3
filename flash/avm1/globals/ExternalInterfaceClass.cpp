// flash.external.ExternalInterface: calls between a film and the page that
// holds it. A desktop player has no page, so the film learns that no one is
// there to call (`available` is false, `call` gives null). The class also
// carries the helpers films use to turn values into the XML form such calls
// travel in and back, which work without a page.
#include <string>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// Attributes for the class's static members: hidden from for..in, undeletable and unwritable.
// kLockedFrom8 adds OnlyFrom8, which every member here carries except `call`.
constexpr uint16_t kLocked = DontEnum | DontDelete | ReadOnly;
constexpr uint16_t kLockedFrom8 = kLocked | OnlyFrom8;

// Values nested deeper than this (an object that holds itself) end the
// action list instead of the stack.
constexpr int kDeepestValue = 256;

// A guard that counts one level of nesting on a depth counter owned by one writer or reader.
// Nesting level 257 throws RunAborted. The constructor undoes its own increment before throwing,
// because no destructor runs for an object whose constructor threw.
class Nesting {
 public:
  explicit Nesting(int& depth) : depth_(depth) {
    if (++depth_ > kDeepestValue) {
      --depth_;
      throw RunAborted{};
    }
  }
  ~Nesting() { --depth_; }
  // A copy would decrement the shared depth a second time when it is destroyed, so copying is
  // deleted.
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  int& depth_;
};

// The next search starts after the inserted text, so a replacement that contains `from` is not
// matched again. For example, "a&b" with "&" becoming "&amp;" gives "a&amp;b" in a single pass.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The ampersand is escaped first, so the ampersands that later entities bring in are not escaped
// again. For example, "<a&b>" becomes "&lt;a&amp;b&gt;".
std::string EscapeXml(std::string text) {
  ReplaceAll(text, "&", "&amp;");
  ReplaceAll(text, "\"", "&quot;");
  ReplaceAll(text, "'", "&apos;");
  ReplaceAll(text, "<", "&lt;");
  ReplaceAll(text, ">", "&gt;");
  return text;
}

// The string helpers answer null for no argument and for an empty result.
Value TextOrNull(std::string text) { return text.empty() ? Value::null() : Value(std::move(text)); }

Value EscapeXmlFn(Activation& act, Object*, std::span<const Value> args) {
  if (args.empty()) return Value::null();
  return TextOrNull(EscapeXml(act.toString(args[0])));
}

// The entities are replaced in the reverse order of EscapeXml, with "&amp;" last. That way
// "&amp;lt;" becomes "&lt;" and not "<".
Value UnescapeXmlFn(Activation& act, Object*, std::span<const Value> args) {
  if (args.empty()) return Value::null();
  std::string text = act.toString(args[0]);
  ReplaceAll(text, "&gt;", ">");
  ReplaceAll(text, "&lt;", "<");
  ReplaceAll(text, "&apos;", "'");
  ReplaceAll(text, "&quot;", "\"");
  ReplaceAll(text, "&amp;", "&");
  return TextOrNull(std::move(text));
}

// Only double quotes get a backslash. Every other character, backslashes included, passes as it
// is.
Value JsQuoteStringFn(Activation& act, Object*, std::span<const Value> args) {
  if (args.empty()) return Value::null();
  std::string text = act.toString(args[0]);
  ReplaceAll(text, "\"", "\\\"");
  return TextOrNull(std::move(text));
}

// ---- script values to XML ------------------------------------------------

class XmlWriter {
 public:
  explicit XmlWriter(Activation& act) : act_(act) {}

  // Primitives map to fixed tags, and numbers go through the script's own number-to-string
  // conversion. Objects are tested for a length before they are tested for being a function, so a
  // function with a length member is written as an array.
  std::string value(const Value& value) {
    switch (value.type()) {
      case Type::Undefined:
        return "<undefined/>";
      case Type::Null:
        return "<null/>";
      case Type::Boolean:
        return value.boolean() ? "<true/>" : "<false/>";
      case Type::Number:
        return "<number>" + act_.toString(value) + "</number>";
      case Type::String: {
        // An empty string escapes to null, and that is what is written.
        const std::string escaped = EscapeXml(value.string());
        return "<string>" + (escaped.empty() ? std::string("null") : escaped) + "</string>";
      }
      default:
        break;
    }
    // Every type the switch did not return for is an object here. An object value without an
    // object still writes <null/>.
    Object* object = value.object();
    if (!object) return "<null/>";
    if (hasOwnLength(object)) return array(object);
    if (object->isFunction()) return "<null/>";
    return members(object);
  }

  // Elements 0 to length - 1, each under its index.
  std::string array(Object* object) {
    // Each container level takes one step of the depth counter. An object that holds itself
    // therefore ends the run after 256 levels rather than recursing without end.
    const Nesting nested(depth_);
    std::string out = "<array>";
    // The length is converted with toInt32. A length of "3" writes indices 0, 1 and 2, and a
    // negative length writes an empty array.
    const int32_t length = lengthOf(object);
    for (int32_t i = 0; i < length; ++i) {
      const std::string index = std::to_string(i);
      out += "<property id=\"" + index + "\">" + value(act_.getMember(Value(object), index)) + "</property>";
    }
    return out + "</array>";
  }

  // The elements after the first (the first names the function called).
  std::string arguments(Object* object) {
    const Nesting nested(depth_);
    std::string out = "<arguments>";
    const int32_t length = lengthOf(object);
    // Starting at index 1 skips element 0. An arguments object of length 1 therefore writes an
    // empty <arguments></arguments>.
    for (int32_t i = 1; i < length; ++i) out += value(act_.getMember(Value(object), std::to_string(i)));
    return out + "</arguments>";
  }

  // The enumerable own members, newest first as for..in meets them.
  std::string members(Object* object) {
    const Nesting nested(depth_);
    std::string out = "<object>";
    std::vector<std::string> names;
    // Members marked DontEnum are left out, so the prototype-hidden members never appear in the
    // XML.
    for (const Property& property : object->properties())
      if (!(property.flags & DontEnum)) names.push_back(property.name);
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
      out += "<property id=\"" + *name + "\">" + value(act_.getMember(Value(object), *name)) + "</property>";
    }
    return out + "</object>";
  }

 private:
  // Only an own length counts, or one that the object answers as a special property. An object
  // that inherits its length from a prototype is written as a plain object.
  bool hasOwnLength(Object* object) {
    if (object->own("length")) return true;
    Value ignored;
    return object->getSpecial(act_, "length", ignored);
  }

  int32_t lengthOf(Object* object) { return act_.toInt32(act_.getMember(Value(object), "length")); }

  Activation& act_;
  int depth_ = 0;
};

// With no argument the result is null, and each caller then writes an empty container of its kind.
Object* ObjectArgument(Activation& act, std::span<const Value> args) {
  return args.empty() ? nullptr : act.toObject(args[0]);
}

Value ToXmlFn(Activation& act, Object*, std::span<const Value> args) {
  // A fresh writer is made for each call, so its depth count starts at zero.
  return Value(XmlWriter(act).value(act.argument(args, 0)));
}

Value ArrayToXmlFn(Activation& act, Object*, std::span<const Value> args) {
  Object* object = ObjectArgument(act, args);
  return Value(object ? XmlWriter(act).array(object) : std::string("<array></array>"));
}

Value ArgumentsToXmlFn(Activation& act, Object*, std::span<const Value> args) {
  Object* object = ObjectArgument(act, args);
  return Value(object ? XmlWriter(act).arguments(object) : std::string("<arguments></arguments>"));
}

Value ObjectToXmlFn(Activation& act, Object*, std::span<const Value> args) {
  Object* object = ObjectArgument(act, args);
  return Value(object ? XmlWriter(act).members(object) : std::string("<object></object>"));
}

// ---- XML nodes to script values --------------------------------------------

class XmlReader {
 public:
  explicit XmlReader(Activation& act) : act_(act) {}

  // A node by its name: <null/>, <true/>, <string>..</string>, <array>...
  // Only a name that is a string (or a String object) counts.
  Value value(const Value& node) {
    // Both value() and the container readers take a depth step. Each nested array or object in the
    // XML therefore costs two steps, and roughly 128 levels of nesting hit the limit.
    const Nesting nested(depth_);
    Value name = act_.getMember(node, "nodeName");
    // A String object given as a node name is reduced to its primitive, so it is compared like a
    // plain string.
    if (name.isObject()) name = name.object()->primitive();
    if (!name.isString()) return Value();
    const std::string& kind = name.string();
    if (kind == "null") return Value::null();
    if (kind == "true") return Value(true);
    if (kind == "false") return Value(false);
    // The first child is converted to a string. For a number node, that text is then converted to
    // a number, so "12" reads as 12.
    if (kind == "string") return Value(act_.toString(act_.getMember(node, "firstChild")));
    if (kind == "number") return Value(act_.toNumber(Value(act_.toString(act_.getMember(node, "firstChild")))));
    if (kind == "array") return array(node);
    if (kind == "object") return members(node);
    if (kind == "arguments") return arguments(node);
    // An unknown node name, such as <foo/>, reads as undefined.
    return Value();
  }

  // <property id="i"> children become elements, others are passed over.
  Value array(const Value& node) {
    const Nesting nested(depth_);
    ArrayObject* array = act_.runtime().makeArray();
    // The id text becomes the member name as it stands. An id of "x" under <array> sets a named
    // member, not an element.
    forEachProperty(node, [&](const std::string& id, const Value& item) { act_.setMember(array, id, item); });
    return Value(static_cast<Object*>(array));
  }

  Value members(const Value& node) {
    const Nesting nested(depth_);
    Object* object = act_.runtime().makeObject();
    forEachProperty(node, [&](const std::string& id, const Value& item) { act_.setMember(object, id, item); });
    return Value(object);
  }

  // Each child is one argument.
  Value arguments(const Value& node) {
    const Nesting nested(depth_);
    ArrayObject* array = act_.runtime().makeArray();
    // Every child is converted in order and pushed. Unlike the writer's arguments(), nothing is
    // skipped for element 0.
    forEachChild(node, [&](const Value& child) { array->push(value(child)); });
    return Value(static_cast<Object*>(array));
  }

 private:
  template <class Visit>
  void forEachChild(const Value& node, Visit&& visit) {
    // A node that is not an object, or one whose childNodes is not an object, visits nothing, so
    // the container comes out empty.
    if (!node.isObject()) return;
    const Value children = act_.getMember(node, "childNodes");
    if (!children.isObject()) return;
    // The child count is read once, before any child is visited.
    const int32_t count = act_.toInt32(act_.getMember(children, "length"));
    for (int32_t i = 0; i < count; ++i) visit(act_.getMember(children, std::to_string(i)));
  }

  template <class Store>
  void forEachProperty(const Value& node, Store&& store) {
    forEachChild(node, [&](const Value& child) {
      const Value name = act_.getMember(child, "nodeName");
      // Here only a plain string named "property" counts; a String object is passed over, unlike
      // in value().
      if (!name.isString() || name.string() != "property") return;
      const Value id = act_.getMember(act_.getMember(child, "attributes"), "id");
      // A child without an id attribute is skipped. Otherwise the id is converted to a string and
      // the child's first child is read as a value.
      if (id.isUndefined()) return;
      store(act_.toString(id), value(act_.getMember(child, "firstChild")));
    });
  }

  Activation& act_;
  int depth_ = 0;
};

Value ToAsFn(Activation& act, Object*, std::span<const Value> args) {
  // A fresh reader is made for each call, so its depth count starts at zero.
  return XmlReader(act).value(act.argument(args, 0));
}

Value ArrayToAsFn(Activation& act, Object*, std::span<const Value> args) {
  return XmlReader(act).array(act.argument(args, 0));
}

Value ObjectToAsFn(Activation& act, Object*, std::span<const Value> args) {
  return XmlReader(act).members(act.argument(args, 0));
}

Value ArgumentsToAsFn(Activation& act, Object*, std::span<const Value> args) {
  return XmlReader(act).arguments(act.argument(args, 0));
}

// ---- calls to the page -------------------------------------------------------

Value AvailableGetter(Activation&, Object*, std::span<const Value>) { return Value(false); }

// Without a page, registering a callback always fails.
Value AddCallbackFn(Activation&, Object*, std::span<const Value>) { return Value(false); }

// Every call answers null, whatever its arguments.
Value CallFn(Activation&, Object*, std::span<const Value>) { return Value::null(); }

}  // namespace

// The constructor has no native call and a prototype of its own. `available` is given a getter and
// no setter, so it reads as false and cannot be written.
void InstallExternalInterfaceClass(Runtime& runtime) {
  FunctionObject* constructor = runtime.makeClass(nullptr, nullptr, runtime.makeObject());
  const NativeMethod statics[] = {
      {"_escapeXML", EscapeXmlFn, kLockedFrom8},
      {"_unescapeXML", UnescapeXmlFn, kLockedFrom8},
      {"_jsQuoteString", JsQuoteStringFn, kLockedFrom8},
      {"addCallback", AddCallbackFn, kLockedFrom8},
      {"call", CallFn, kLocked},
      {"_arrayToXML", ArrayToXmlFn, kLockedFrom8},
      {"_argumentsToXML", ArgumentsToXmlFn, kLockedFrom8},
      {"_objectToXML", ObjectToXmlFn, kLockedFrom8},
      {"_toXML", ToXmlFn, kLockedFrom8},
      {"_objectToAS", ObjectToAsFn, kLockedFrom8},
      {"_arrayToAS", ArrayToAsFn, kLockedFrom8},
      {"_toAS", ToAsFn, kLockedFrom8},
      {"_argumentsToAS", ArgumentsToAsFn, kLockedFrom8},
  };
  runtime.defineMethods(constructor, statics);
  constructor->defineAccessor("available", runtime.makeFunction(AvailableGetter), nullptr, kLockedFrom8);
  FlashPackage(runtime, "external")->define("ExternalInterface", Value(static_cast<Object*>(constructor)), kHidden);
}

}  // namespace avm1

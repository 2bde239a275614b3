// XMLNode: the nodes of XML trees, their properties and the methods that
// change the tree.
#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/globals/Globals.h"
#include "flash/avm1/globals/XmlNode.h"

namespace avm1 {

namespace {

// dynamic_cast gives null for objects that are not nodes, so every native below returns early for
// such a `this`.
XmlNodeObject* AsNode(Object* object) { return dynamic_cast<XmlNodeObject*>(object); }
XmlNodeObject* AsNode(const Value& value) { return AsNode(value.object()); }

// Missing nodes read as null in scripts, not undefined.
Value NodeOrNull(XmlNodeObject* node) { return node ? Value(static_cast<Object*>(node)) : Value::null(); }

// ---- the properties, read on the node `this` is --------------------------

#define NODE_GETTER(Name, expression)                                 \
  Value Name(Activation& act, Object* self, std::span<const Value>) { \
    XmlNodeObject* node = AsNode(self);                               \
    if (!node) return Value();                                        \
    (void)act;                                                        \
    return expression;                                                \
  }

// Each getter returns undefined when `this` is not a node, and otherwise reads the node directly.
NODE_GETTER(GetNodeType, Value(node->nodeType()))
NODE_GETTER(GetNodeName, node->name())
NODE_GETTER(GetNodeValue, node->value())
NODE_GETTER(GetAttributes, Value(node->attributes()))
NODE_GETTER(GetChildNodes, Value(static_cast<Object*>(node->childArray())))
NODE_GETTER(GetFirstChild, NodeOrNull(node->children().empty() ? nullptr : node->children().front()))
NODE_GETTER(GetLastChild, NodeOrNull(node->children().empty() ? nullptr : node->children().back()))
NODE_GETTER(GetNextSibling, NodeOrNull(node->sibling(1)))
NODE_GETTER(GetPreviousSibling, NodeOrNull(node->sibling(-1)))
NODE_GETTER(GetParentNode, NodeOrNull(node->parent()))
NODE_GETTER(GetPrefix, node->prefix())
NODE_GETTER(GetLocalName, node->localName())

#undef NODE_GETTER

Value GetNamespaceUri(Activation& act, Object* self, std::span<const Value>) {
  XmlNodeObject* node = AsNode(self);
  if (!node) return Value();
  const Value prefix = node->prefix();
  // Only elements with a string name have a prefix, so text nodes give null.
  if (!prefix.isString()) return Value::null();
  const Value uri = node->namespaceForPrefix(act, prefix.string());
  // An unbound prefix gives "", not null; for example, "a:b" with no xmlns:a in scope gives "".
  return uri.isNull() ? Value("") : uri;
}

// nodeName and nodeValue take anything but undefined as a string.
Value SetNodeName(Activation& act, Object* self, std::span<const Value> args) {
  XmlNodeObject* node = AsNode(self);
  // The new value is stored as its string conversion; undefined leaves the old one.
  if (node && !act.argument(args, 0).isUndefined()) node->setName(Value(act.toString(args[0])));
  return Value();
}

Value SetNodeValue(Activation& act, Object* self, std::span<const Value> args) {
  XmlNodeObject* node = AsNode(self);
  if (node && !act.argument(args, 0).isUndefined()) node->setValue(Value(act.toString(args[0])));
  return Value();
}

Value SetAttributes(Activation& act, Object* self, std::span<const Value> args) {
  XmlNodeObject* node = AsNode(self);
  // Only an object replaces the attribute object; any other value is ignored.
  if (Object* attributes = act.argument(args, 0).object(); node && attributes) node->setAttributes(attributes);
  return Value();
}

// The other properties follow the tree and take no writes.
Value Ignore(Activation&, Object*, std::span<const Value>) { return Value(); }

// ---- methods -------------------------------------------------------------

Value AppendChild(Activation& act, Object* self, std::span<const Value> args) {
  XmlNodeObject* node = AsNode(self);
  // The result of appendChild is dropped, so a refused append is silent and the script gets
  // undefined.
  if (node) node->appendChild(AsNode(act.argument(args, 0)));
  return Value();
}

Value InsertBefore(Activation& act, Object* self, std::span<const Value> args) {
  XmlNodeObject* node = AsNode(self);
  // Arguments that are not nodes become null, which insertBefore refuses.
  if (node) node->insertBefore(AsNode(act.argument(args, 0)), AsNode(act.argument(args, 1)));
  return Value();
}

Value RemoveNode(Activation&, Object* self, std::span<const Value>) {
  if (XmlNodeObject* node = AsNode(self)) node->removeFromParent();
  return Value();
}

Value CloneNode(Activation& act, Object* self, std::span<const Value> args) {
  XmlNodeObject* node = AsNode(self);
  if (!node) return Value();
  // The argument is converted to a boolean to choose between a deep and a shallow copy.
  return Value(static_cast<Object*>(CloneXmlNode(act.runtime(), node, act.toBoolean(act.argument(args, 0)))));
}

Value HasChildNodes(Activation&, Object* self, std::span<const Value>) {
  XmlNodeObject* node = AsNode(self);
  if (!node) return Value();
  return Value(!node->children().empty());
}

Value ToStringMethod(Activation& act, Object* self, std::span<const Value>) {
  XmlNodeObject* node = AsNode(self);
  return node ? Value(XmlMarkup(act, node)) : Value();
}

Value GetNamespaceForPrefix(Activation& act, Object* self, std::span<const Value> args) {
  XmlNodeObject* node = AsNode(self);
  if (!node) return Value();
  // Called without arguments it gives null.
  if (args.empty()) return Value::null();
  return node->namespaceForPrefix(act, act.toString(args[0]));
}

Value GetPrefixForNamespace(Activation& act, Object* self, std::span<const Value> args) {
  XmlNodeObject* node = AsNode(self);
  if (!node) return Value();
  if (args.empty()) return Value::null();
  return node->prefixForNamespace(act, act.toString(args[0]));
}

// new XMLNode(type, value): type 1 makes an element named `value`, any
// other a text node holding it. Without both there is no node, only a
// plain object.
Value XmlNodeConstruct(Activation& act, Object* made, std::span<const Value> args) {
  // If either argument is missing or undefined, the object the VM already made is returned
  // unchanged and never becomes a node.
  if (args.size() < 2 || args[0].isUndefined() || args[1].isUndefined()) return Value(made);
  // The type goes through toNumber, so "1" also makes an element.
  const bool element = act.toNumber(args[0]) == 1;
  const Value text(act.toString(args[1]));
  Runtime& runtime = act.runtime();
  // The prototype gains the node accessors before the node is made, but names it already has are
  // left alone.
  AddXmlNodeProperties(runtime, made->proto());
  XmlNodeObject* node = element ? MakeXmlNode(runtime, made->proto(), kXmlElement, text, Value::null())
                                : MakeXmlNode(runtime, made->proto(), kXmlText, Value::null(), text);
  // The returned node replaces `made`, so the __constructor__ the VM set on `made` is copied over
  // with its flags.
  if (const Property* constructor = made->own("__constructor__")) {
    node->define("__constructor__", constructor->value, constructor->flags);
  }
  return Value(static_cast<Object*>(node));
}

// Calling XMLNode without new gives undefined.
Value XmlNodeCall(Activation&, Object*, std::span<const Value>) { return Value(); }

}  // namespace

void AddXmlNodeProperties(Runtime& runtime, Object* prototype) {
  if (!prototype) return;
  struct Accessor {
    const char* name;
    NativeFn get;
    NativeFn set;
  };
  static constexpr Accessor kAccessors[] = {
      {"attributes", GetAttributes, SetAttributes},
      {"childNodes", GetChildNodes, Ignore},
      {"firstChild", GetFirstChild, Ignore},
      {"lastChild", GetLastChild, Ignore},
      {"localName", GetLocalName, Ignore},
      {"namespaceURI", GetNamespaceUri, Ignore},
      {"nextSibling", GetNextSibling, Ignore},
      {"nodeName", GetNodeName, SetNodeName},
      {"nodeType", GetNodeType, Ignore},
      {"nodeValue", GetNodeValue, SetNodeValue},
      {"parentNode", GetParentNode, Ignore},
      {"prefix", GetPrefix, Ignore},
      {"previousSibling", GetPreviousSibling, Ignore},
  };
  for (const Accessor& accessor : kAccessors) {
    // Any name the prototype already owns, for instance one a script defined, keeps its own
    // definition.
    if (prototype->own(accessor.name)) continue;
    // Read-only properties get Ignore as their setter, so writes to them are accepted and dropped.
    prototype->defineAccessor(accessor.name, runtime.makeFunction(accessor.get), runtime.makeFunction(accessor.set));
  }
}

Value MakeScriptNode(Activation& act, int type, const Value& text) {
  if (text.isUndefined()) return Value();
  Value constructor;
  // XMLNode is looked up on each call, so a script that replaces the global changes the prototype
  // new nodes get.
  act.getMember(act.runtime().global(), "XMLNode", constructor);
  Value prototype;
  if (Object* function = constructor.object()) act.getMember(function, "prototype", prototype);
  Object* proto = prototype.object();
  // If the lookup found no prototype object, proto is null and AddXmlNodeProperties does nothing.
  AddXmlNodeProperties(act.runtime(), proto);
  const Value content(act.toString(text));
  XmlNodeObject* node = type == kXmlElement ? MakeXmlNode(act.runtime(), proto, kXmlElement, content, Value::null())
                                            : MakeXmlNode(act.runtime(), proto, kXmlText, Value::null(), content);
  return Value(static_cast<Object*>(node));
}

void InstallXmlNodeClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  const NativeMethod methods[] = {
      {"appendChild", AppendChild, 0},
      {"cloneNode", CloneNode, 0},
      {"getNamespaceForPrefix", GetNamespaceForPrefix, 0},
      {"getPrefixForNamespace", GetPrefixForNamespace, 0},
      {"hasChildNodes", HasChildNodes, 0},
      {"insertBefore", InsertBefore, 0},
      {"removeNode", RemoveNode, 0},
      {"toString", ToStringMethod, 0},
  };
  runtime.defineMethods(prototype, methods);
  // The methods are defined first, so the accessor loop skips none of them.
  AddXmlNodeProperties(runtime, prototype);
  FunctionObject* constructor = runtime.makeClass(XmlNodeCall, XmlNodeConstruct, prototype);
  // The global XMLNode is DontEnum, so for..in over the globals does not list it.
  runtime.global()->define("XMLNode", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1

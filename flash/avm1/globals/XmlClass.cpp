// XML: documents. Parsing builds the tree straight into the heap; `load`
// queues a request (Runtime::loads) whose text arrives later through onData.
#include "flash/avm1/Activation.h"
#include "flash/avm1/NumberText.h"
#include "flash/avm1/globals/Globals.h"
#include "flash/avm1/globals/XmlNode.h"
#include "flash/avm1/globals/XmlParser.h"

namespace avm1 {

namespace {

XmlDocumentObject* AsDocument(Object* object) { return dynamic_cast<XmlDocumentObject*>(object); }

// Builds what the parser reads under a document. Elements with an `id`
// attribute are also filed by it: in the document's idMap object from
// version 8, on the document itself before.
class TreeBuilder final : public xml::ParseSink {
 public:
  TreeBuilder(Activation& act, XmlDocumentObject* document) : act_(act), document_(document) {
    Value constructor;
    act.getMember(act.runtime().global(), "XMLNode", constructor);
    constructor_ = constructor;
    if (Object* function = constructor.object()) {
      Value prototype;
      act.getMember(function, "prototype", prototype);
      nodeProto_ = prototype.object();
    }
    idTarget_ = document;
    if (act.version() >= 8) {
      Value idMap;
      act.getMember(document, "idMap", idMap);
      idTarget_ = idMap.object();
    }
  }

  void startElement(std::string name, xml::Attributes attributes, bool empty) override {
    XmlNodeObject* node = makeNode(kXmlElement, Value(std::move(name)), Value::null());
    // Stored last first, so that for..in (newest first) and toString give
    // them in the order they were written.
    for (auto at = attributes.rbegin(); at != attributes.rend(); ++at) {
      node->attributes()->put(at->first, Value(std::move(at->second)));
    }
    current()->appendParsedChild(node);
    if (!empty) open_.push_back(node);
    if (const Property* id = node->attributes()->own("id"); id && idTarget_) {
      act_.setMember(idTarget_, act_.toString(id->value), Value(static_cast<Object*>(node)));
    }
  }
  void endElement() override {
    if (!open_.empty()) open_.pop_back();
  }
  void text(std::string value) override {
    current()->appendParsedChild(makeNode(kXmlText, Value::null(), Value(std::move(value))));
  }
  void declaration(std::string text) override { document_->xmlDecl = Value(std::move(text)); }
  void doctype(std::string text) override { document_->docTypeDecl = Value(std::move(text)); }

 private:
  XmlNodeObject* current() { return open_.empty() ? document_ : open_.back(); }

  XmlNodeObject* makeNode(int type, Value name, Value value) {
    XmlNodeObject* node = MakeXmlNode(act_.runtime(), nodeProto_, type, std::move(name), std::move(value));
    node->define("constructor", constructor_, kHidden);
    return node;
  }

  Activation& act_;
  XmlDocumentObject* document_;
  Object* nodeProto_ = nullptr;
  Value constructor_;
  Object* idTarget_ = nullptr;
  std::vector<XmlNodeObject*> open_;
};

// Replaces the document's tree with what `text` holds.
void ParseInto(Activation& act, XmlDocumentObject* document, const std::string& text) {
  document->removeChildren();
  document->xmlDecl = Value();
  document->docTypeDecl = Value();
  Value ignoreWhite;
  act.getMember(document, "ignoreWhite", ignoreWhite);
  TreeBuilder builder(act, document);
  document->status = Value(xml::Parse(text, act.toBoolean(ignoreWhite), builder));
}

// ---- the document's properties --------------------------------------------

// Writes of undefined are ignored. Anything else is first converted to a
// string, as the player does whatever the field holds, then to the
// field's kind.
#define DOCUMENT_FIELD(Getter, Setter, field, convert)                       \
  Value Getter(Activation&, Object* self, std::span<const Value>) {          \
    XmlDocumentObject* document = AsDocument(self);                          \
    return document ? document->field : Value();                             \
  }                                                                          \
  Value Setter(Activation& act, Object* self, std::span<const Value> args) { \
    XmlDocumentObject* document = AsDocument(self);                          \
    const Value value = act.argument(args, 0);                               \
    if (!document || value.isUndefined()) return Value();                    \
    [[maybe_unused]] const std::string text = act.toString(value);           \
    document->field = convert;                                               \
    return Value();                                                          \
  }

DOCUMENT_FIELD(GetStatus, SetStatus, status, Value(act.toInt32(value)))
DOCUMENT_FIELD(GetXmlDecl, SetXmlDecl, xmlDecl, Value(text))
DOCUMENT_FIELD(GetDocTypeDecl, SetDocTypeDecl, docTypeDecl, Value(text))
DOCUMENT_FIELD(GetContentType, SetContentType, contentType, Value(text))
DOCUMENT_FIELD(GetLoaded, SetLoaded, loaded, Value(act.toBoolean(value)))
DOCUMENT_FIELD(GetIgnoreWhite, SetIgnoreWhite, ignoreWhite, Value(act.toBoolean(value)))

#undef DOCUMENT_FIELD

// Like XMLNode's, these arrive on the prototype the first time the
// constructor runs with it.
void AddDocumentProperties(Runtime& runtime, Object* prototype) {
  if (!prototype) return;
  struct Accessor {
    const char* name;
    NativeFn get;
    NativeFn set;
  };
  static constexpr Accessor kAccessors[] = {
      {"contentType", GetContentType, SetContentType},
      {"docTypeDecl", GetDocTypeDecl, SetDocTypeDecl},
      {"ignoreWhite", GetIgnoreWhite, SetIgnoreWhite},
      {"loaded", GetLoaded, SetLoaded},
      {"status", GetStatus, SetStatus},
      {"xmlDecl", GetXmlDecl, SetXmlDecl},
  };
  for (const Accessor& accessor : kAccessors) {
    if (prototype->own(accessor.name)) continue;
    prototype->defineAccessor(accessor.name, runtime.makeFunction(accessor.get), runtime.makeFunction(accessor.set));
  }
}

// ---- methods --------------------------------------------------------------

Value ParseXml(Activation& act, Object* self, std::span<const Value> args) {
  XmlDocumentObject* document = AsDocument(self);
  // parseXML(undefined) keeps the document as it is.
  if (document && !act.argument(args, 0).isUndefined()) ParseInto(act, document, act.toString(args[0]));
  return Value();
}

Value CreateElement(Activation& act, Object*, std::span<const Value> args) {
  return MakeScriptNode(act, kXmlElement, act.argument(args, 0));
}

Value CreateTextNode(Activation& act, Object*, std::span<const Value> args) {
  return MakeScriptNode(act, kXmlText, act.argument(args, 0));
}

// What arrives from loading: the text parsed and onLoad told of success,
// or undefined when the load failed.
Value OnData(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value();
  const Value source = act.argument(args, 0);
  const Value self_(self);
  const bool success = !source.isUndefined();
  if (success) {
    act.callMethod(self_, "parseXML", std::span<const Value>(&source, 1));
    act.setMember(self, "loaded", Value(true));
  }
  const Value result(success);
  act.callMethod(self_, "onLoad", std::span<const Value>(&result, 1));
  return Value();
}

Value OnLoad(Activation&, Object*, std::span<const Value>) { return Value(); }


// new XML(text): an empty document, parsed from `text` when one is given.
Value XmlConstruct(Activation& act, Object* made, std::span<const Value> args) {
  Runtime& runtime = act.runtime();
  AddDocumentProperties(runtime, made->proto());
  auto* document = runtime.heap().make<XmlDocumentObject>(made->proto(), runtime.caseSensitive());
  document->prepare(runtime);
  if (const Property* constructor = made->own("__constructor__")) {
    document->define("__constructor__", constructor->value, constructor->flags);
  }
  if (act.version() >= 8) document->define("idMap", Value(runtime.makeObject()));
  if (!args.empty() && !args[0].isUndefined()) ParseInto(act, document, act.toString(args[0]));
  return Value(static_cast<Object*>(document));
}

Value XmlCall(Activation&, Object*, std::span<const Value>) { return Value(); }

Value Send(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value(false);
  return SendAsQuery(act, args, Escape(act.toString(Value(self))));
}

Value XmlEscape(Activation& act, Object*, std::span<const Value> args) {
  if (args.empty()) return Value();
  return Value(xml::EscapeText(act.toString(args[0])));
}

}  // namespace

NativeFn XmlEscapeNative() { return XmlEscape; }

void InstallXmlClass(Runtime& runtime) {
  Value nodeClass;
  if (const Property* property = runtime.global()->own("XMLNode")) nodeClass = property->value;
  Value nodePrototype;
  if (Object* function = nodeClass.object()) {
    if (const Property* property = function->own("prototype")) nodePrototype = property->value;
  }
  Object* prototype = runtime.makeObject(nodePrototype.object());
  prototype->define("__constructor__", nodeClass, DontEnum);
  const NativeMethod methods[] = {
      {"createElement", CreateElement, 0},
      {"createTextNode", CreateTextNode, 0},
      {"load", LoadDataMethod, 0},
      {"send", Send, 0},
      {"sendAndLoad", SendAndLoadMethod, 0},
      {"parseXML", ParseXml, 0},
  };
  runtime.defineMethods(prototype, methods);
  // These are written in script in the player, so each has a prototype.
  const NativeMethod scripted[] = {
      {"addRequestHeader", AddRequestHeaderMethod, 0},
      {"getBytesLoaded", GetBytesLoaded, 0},
      {"getBytesTotal", GetBytesTotal, 0},
      {"onData", OnData, 0},
      {"onLoad", OnLoad, 0},
  };
  for (const NativeMethod& method : scripted) {
    FunctionObject* function = runtime.makeClass(method.fn, nullptr, runtime.makeObject());
    prototype->define(method.name, Value(static_cast<Object*>(function)), method.flags);
  }
  // XML's prototype names no constructor of its own: it was made the way
  // `extends` makes one.
  FunctionObject* constructor = runtime.makeFunction(XmlCall, XmlConstruct);
  constructor->define("prototype", Value(prototype), kHidden);
  runtime.global()->define("XML", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1

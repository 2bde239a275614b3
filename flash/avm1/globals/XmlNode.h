#pragma once
// The nodes of XML documents as scripts hold them: an element (nodeType 1)
// with a name, attributes and children, or a text node (nodeType 3) with a
// value. An XML document is an element without a name that also keeps what
// its last parse found (status, <?xml ...?>, <!DOCTYPE ...>).
//
// The tree lives in the nodes themselves; `childNodes` is an ordinary array
// the node refills whenever its children change, so scripts may read it
// like any array without being able to break the tree through it.
#include <string>
#include <vector>

#include "flash/avm1/Object.h"

namespace avm1 {

class Activation;
class ArrayObject;
class Runtime;

enum XmlNodeType : int { kXmlElement = 1, kXmlText = 3 };

class XmlNodeObject : public Object {
 public:
  XmlNodeObject(Object* proto, bool caseSensitive, int type) : Object(proto, caseSensitive), type_(type) {}

  int nodeType() const { return type_; }
  // nodeName and nodeValue: a string or null.
  const Value& name() const { return name_; }
  const Value& value() const { return value_; }
  void setName(Value name) { name_ = std::move(name); }
  void setValue(Value value) { value_ = std::move(value); }

  Object* attributes() const { return attributes_; }
  void setAttributes(Object* attributes) { attributes_ = attributes; }
  ArrayObject* childArray() const { return childArray_; }

  XmlNodeObject* parent() const { return parent_; }
  const std::vector<XmlNodeObject*>& children() const { return children_; }
  XmlNodeObject* sibling(int offset) const;

  // Tree changes. A node that would become its own ancestor is refused.
  bool appendChild(XmlNodeObject* child);
  bool insertBefore(XmlNodeObject* child, XmlNodeObject* before);
  void removeFromParent();
  // A node just made (by the parser, by cloneNode) that belongs nowhere
  // yet, at the end: childNodes grows by one instead of being refilled.
  void appendParsedChild(XmlNodeObject* child);
  void removeChildren();
  bool isAncestorOf(const XmlNodeObject* node) const;

  // The part of an element's name before the ':' ("" without one) and after.
  Value prefix() const;
  Value localName() const;
  // The namespace bound to `prefix` ("" for the default one) by this node
  // or an ancestor, and the prefix bound to a namespace; null when none.
  Value namespaceForPrefix(Activation& act, const std::string& prefix) const;
  Value prefixForNamespace(Activation& act, const std::string& uri) const;

  void trace(Tracer& tracer) const override;

  // Gives a new node its attribute object and childNodes array.
  void prepare(Runtime& runtime);

 private:
  void refillChildArray();
  void pushToChildArray(XmlNodeObject* child);
  size_t prefixLength() const;

  int type_;
  Value name_ = Value::null();
  Value value_ = Value::null();
  Object* attributes_ = nullptr;
  ArrayObject* childArray_ = nullptr;
  XmlNodeObject* parent_ = nullptr;
  std::vector<XmlNodeObject*> children_;
};

// An XML document. Besides its tree it keeps what scripts read through the
// properties the XML constructor adds: the status of the last parse, its
// <?xml ...?> and <!DOCTYPE ...> (undefined until one is read), and the
// loading state.
class XmlDocumentObject final : public XmlNodeObject {
 public:
  XmlDocumentObject(Object* proto, bool caseSensitive) : XmlNodeObject(proto, caseSensitive, kXmlElement) {}

  Value status{0};
  Value xmlDecl;
  Value docTypeDecl;
  Value contentType{"application/x-www-form-urlencoded"};
  Value loaded;
  Value ignoreWhite{false};

  void trace(Tracer& tracer) const override;
};

// A node with its attribute object and childNodes array.
XmlNodeObject* MakeXmlNode(Runtime& runtime, Object* proto, int type, Value name, Value value);

// What node.toString() gives: the markup of the node and everything below
// it, with the player's entity escaping.
std::string XmlMarkup(Activation& act, XmlNodeObject* node);

// A copy of the node (and of its descendants when `deep`), with copies of
// the attributes and the same prototypes.
XmlNodeObject* CloneXmlNode(Runtime& runtime, XmlNodeObject* node, bool deep);

// The player gives a prototype the native properties of nodes (nodeName,
// childNodes, ...) when a script makes a node with it: `new XMLNode(type,
// value)`, createElement and createTextNode. A name that is already there
// stays as it is.
void AddXmlNodeProperties(Runtime& runtime, Object* prototype);

// createElement and createTextNode: a node with the prototype of the global
// XMLNode as it is now; undefined when `text` is.
Value MakeScriptNode(Activation& act, int type, const Value& text);

}  // namespace avm1

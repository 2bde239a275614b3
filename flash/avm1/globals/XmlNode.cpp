/*
 * Reads XML text in one pass and reports what it finds to a ParseSink: text, element starts and
 * ends, declarations and doctypes. The sink builds whatever tree it wants from those calls. Reader
 * keeps a position, a status and a stack of open element names. The first error stops the reading,
 * and that status is what Parse returns. Text and attribute values go through UnescapeText, while
 * EscapeText does the reverse for output.
 */
#include "flash/avm1/globals/XmlNode.h"

#include <algorithm>
#include <string>
#include <utility>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/globals/XmlParser.h"

namespace avm1 {

// Finds this node's index among its parent's children and steps by `offset`; an index outside the
// list gives null. With siblings [A, B, C] and this B (index 1), +1 gives C, -1 gives A, +2 gives
// null.
XmlNodeObject* XmlNodeObject::sibling(int offset) const {
  if (!parent_) return nullptr;
  const auto& siblings = parent_->children_;
  // The search relies on this node being in its parent's list, which the tree methods keep true
  // whenever parent_ is set.
  const auto at = std::find(siblings.begin(), siblings.end(), this) - siblings.begin();
  const auto wanted = at + offset;
  return wanted >= 0 && wanted < static_cast<long>(siblings.size()) ? siblings[wanted] : nullptr;
}

// The walk starts at `node` itself, so a node counts as its own ancestor; this is what makes
// appendChild refuse a node appended to itself.
bool XmlNodeObject::isAncestorOf(const XmlNodeObject* node) const {
  for (; node; node = node->parent_) {
    if (node == this) return true;
  }
  return false;
}

// A node already among this one's children stays where it is.
bool XmlNodeObject::appendChild(XmlNodeObject* child) {
  // A child that is an ancestor of this node (or this node itself) is refused, since attaching it
  // would make a cycle. A child already here returns false and keeps its place.
  if (!child || child->parent_ == this || child->isAncestorOf(this)) return false;
  // Detaching first also refills the old parent's childNodes.
  child->removeFromParent();
  child->parent_ = this;
  children_.push_back(child);
  // childNodes is rebuilt from children_, so its length and order match the tree.
  refillChildArray();
  return true;
}

// Nothing is checked or detached here. The caller must pass a prepared node that has no parent,
// and childNodes only gains one element.
void XmlNodeObject::appendParsedChild(XmlNodeObject* child) {
  child->parent_ = this;
  children_.push_back(child);
  pushToChildArray(child);
}

// The elements of childNodes are read-only, as the player makes them.
void XmlNodeObject::pushToChildArray(XmlNodeObject* child) {
  // childArray_ must already exist (see prepare); unlike refillChildArray, this path does not test
  // for null.
  childArray_->push(Value(static_cast<Object*>(child)));
  // The new element's index is length - 1, so a third child is flagged at "2".
  childArray_->setFlags(std::to_string(childArray_->length() - 1), ReadOnly, 0);
}

bool XmlNodeObject::insertBefore(XmlNodeObject* child, XmlNodeObject* before) {
  // `before` must be a current child. A child already under this node is refused, so existing
  // children are never reordered this way.
  if (!child || !before || child->parent_ == this || before->parent_ != this || child->isAncestorOf(this)) return false;
  child->removeFromParent();
  // The child has no parent at this point, so the search only depends on `before`, which is still
  // in children_.
  children_.insert(std::find(children_.begin(), children_.end(), before), child);
  child->parent_ = this;
  refillChildArray();
  return true;
}

void XmlNodeObject::removeFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // erase(find) assumes this node is in the list, which holds while parent_ is set.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // This refill needs parent_, so parent_ is cleared only after it.
  parent_->refillChildArray();
  parent_ = nullptr;
}

void XmlNodeObject::removeChildren() {
  // The former children keep their own subtrees; only their link upward is cut.
  for (XmlNodeObject* child : children_) child->parent_ = nullptr;
  children_.clear();
  refillChildArray();
}

void XmlNodeObject::refillChildArray() {
  if (!childArray_) return;
  // Truncating and pushing again keeps every element of childNodes read-only and its length equal
  // to the number of children.
  childArray_->setLength(0);
  for (XmlNodeObject* child : children_) pushToChildArray(child);
}

// A name splits at its first ':' unless that is its last character; a name
// without a prefix has "" for one.
size_t XmlNodeObject::prefixLength() const {
  const std::string& name = name_.string();
  const size_t colon = name.find(':');
  // "a:b" gives 1, so the prefix is "a" and the local name "b". "a:" gives npos, so the prefix is
  // "" and the local name "a:". ":b" gives 0, so the prefix is "" and the local name "b".
  return colon == std::string::npos || colon + 1 == name.size() ? std::string::npos : colon;
}

Value XmlNodeObject::prefix() const {
  // Text nodes and elements whose name is not a string have no prefix.
  if (type_ != kXmlElement || !name_.isString()) return Value::null();
  const size_t length = prefixLength();
  return Value(length == std::string::npos ? std::string() : name_.string().substr(0, length));
}

Value XmlNodeObject::localName() const {
  if (type_ != kXmlElement || !name_.isString()) return Value::null();
  const size_t length = prefixLength();
  return Value(length == std::string::npos ? name_.string() : name_.string().substr(length + 1));
}

namespace {

// Namespace declarations are attributes whose names start with "xmlns". For
// the default namespace any of them counts ("xmlns", "xmlns:", even
// "xmlnsfoo"); a prefix needs its own "xmlns:prefix".
bool DeclaresPrefix(std::string_view attribute, std::string_view prefix) {
  // With an empty prefix, "xmlnsfoo" also matches.
  if (!attribute.starts_with("xmlns")) return false;
  if (prefix.empty()) return true;
  // For prefix "ns", only the eight characters "xmlns:ns" match.
  return attribute.size() == 6 + prefix.size() && attribute[5] == ':' && attribute.substr(6) == prefix;
}

std::string DeclaredPrefix(std::string_view attribute) {
  // "xmlns:ns" gives "ns", while "xmlns" and "xmlnsfoo" give "".
  return attribute.size() > 5 && attribute[5] == ':' ? std::string(attribute.substr(6)) : std::string();
}

// The attributes of each node from this one up, in the order for..in gives.
template <class Visit>
bool FindDeclaration(const XmlNodeObject* start, Visit&& visit) {
  for (const XmlNodeObject* node = start; node; node = node->parent()) {
    // Nodes without an attribute object are passed over, not treated as an end.
    if (!node->attributes()) continue;
    const auto& properties = node->attributes()->properties();
    // The first visit that returns true stops the whole walk. The nearest node wins, and within a
    // node the most recently added attribute wins.
    for (auto at = properties.rbegin(); at != properties.rend(); ++at) {
      if (visit(*at)) return true;
    }
  }
  return false;
}

}  // namespace

Value XmlNodeObject::namespaceForPrefix(Activation& act, const std::string& prefix) const {
  Value found = Value::null();
  FindDeclaration(this, [&](const Property& attribute) {
    if (!DeclaresPrefix(attribute.name, prefix)) return false;
    // The declared value is converted to a string before it is returned.
    found = Value(act.toString(attribute.value));
    return true;
  });
  return found;
}

Value XmlNodeObject::prefixForNamespace(Activation& act, const std::string& uri) const {
  Value found = Value::null();
  FindDeclaration(this, [&](const Property& attribute) {
    // Any xmlns attribute whose value, as a string, equals `uri` matches; the default namespace
    // yields the prefix "".
    if (!attribute.name.starts_with("xmlns") || act.toString(attribute.value) != uri) return false;
    found = Value(DeclaredPrefix(attribute.name));
    return true;
  });
  return found;
}

void XmlNodeObject::trace(Tracer& tracer) const {
  Object::trace(tracer);
  tracer.mark(name_);
  tracer.mark(value_);
  tracer.mark(attributes_);
  tracer.mark(childArray_);
  tracer.mark(parent_);
  // children_ is a plain vector outside the Value fields, so each child is marked one by one.
  for (const XmlNodeObject* child : children_) tracer.mark(child);
}

void XmlDocumentObject::trace(Tracer& tracer) const {
  XmlNodeObject::trace(tracer);
  for (const Value* value : {&status, &xmlDecl, &docTypeDecl, &contentType, &loaded, &ignoreWhite}) tracer.mark(*value);
}

void XmlNodeObject::prepare(Runtime& runtime) {
  attributes_ = runtime.makeObject();
  childArray_ = runtime.makeArray();
  // Like an array a script makes, it names its constructor.
  Value arrayClass;
  // When the global object has no own "Array", the constructor property is left undefined.
  if (const Property* global = runtime.global()->own("Array")) arrayClass = global->value;
  childArray_->define("constructor", arrayClass, kHidden);
}

XmlNodeObject* MakeXmlNode(Runtime& runtime, Object* proto, int type, Value name, Value value) {
  // The node starts with null name and value and no attribute object or childNodes until prepare
  // runs below.
  auto* node = runtime.heap().make<XmlNodeObject>(proto, runtime.caseSensitive(), type);
  node->setName(std::move(name));
  node->setValue(std::move(value));
  node->prepare(runtime);
  return node;
}

namespace {

void AppendStartTag(Activation& act, XmlNodeObject* node, std::string& out) {
  out += '<';
  out += act.toString(node->name());
  if (Object* attributes = node->attributes()) {
    // Newest first, the order for..in visits them in.
    const auto& properties = attributes->properties();
    for (auto at = properties.rbegin(); at != properties.rend(); ++at) {
      const Property& attribute = *at;
      // Attributes hidden for this script version, or marked DontEnum, are left out of the markup.
      if (!VisibleIn(attribute.flags, act.version()) || (attribute.flags & DontEnum)) continue;
      Value value;
      act.getMember(attributes, attribute.name, value);
      out += ' ';
      out += attribute.name;
      out += "=\"";
      out += xml::EscapeText(act.toString(value));
      out += '"';
    }
  }
  // An element without children closes itself, as in "<a />". Otherwise only ">" is written, and
  // the end tag comes from the closing step.
  out += node->children().empty() ? " />" : ">";
}

}  // namespace

// Walks the tree with a stack of its own so that deep documents cannot
// exhaust the C++ stack. An element without a name shows only its children.
std::string XmlMarkup(Activation& act, XmlNodeObject* root) {
  std::string out;
  // Only a document adds its stored declaration and doctype, written exactly as kept.
  if (auto* document = dynamic_cast<XmlDocumentObject*>(root)) {
    if (!document->xmlDecl.isNullish()) out += act.toString(document->xmlDecl);
    if (!document->docTypeDecl.isNullish()) out += act.toString(document->docTypeDecl);
  }
  struct Step {
    XmlNodeObject* node;
    bool closing;
  };
  // The stack pops last-in first. Children are pushed in reverse so the first one comes out first.
  // The closing step goes in before them, so it comes out after the whole subtree. For
  // <a><b/>x</a> the order is a, b, x, then </a>.
  std::vector<Step> pending{{root, false}};
  while (!pending.empty()) {
    const Step step = pending.back();
    pending.pop_back();
    XmlNodeObject* node = step.node;
    const bool named = node->name().isString();
    if (step.closing) {
      // The end tag uses the name string as stored, while the start tag passes it through
      // toString.
      out += "</" + node->name().string() + '>';
      continue;
    }
    // Text nodes write their escaped value, or nothing when the value is null.
    if (node->nodeType() != kXmlElement) {
      if (node->value().isString()) out += xml::EscapeText(node->value().string());
      continue;
    }
    if (named) AppendStartTag(act, node, out);
    // An unnamed element with children gets no closing step, so only its children appear.
    if (named && !node->children().empty()) pending.push_back({node, true});
    const auto& children = node->children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back({*child, false});
  }
  return out;
}

XmlNodeObject* CloneXmlNode(Runtime& runtime, XmlNodeObject* root, bool deep) {
  const auto copyOne = [&runtime](XmlNodeObject* node) {
    XmlNodeObject* copy = MakeXmlNode(runtime, node->proto(), node->nodeType(), node->name(), node->value());
    // Each attribute is copied into the copy's own fresh attribute object with its flags; the copy
    // starts without a parent.
    for (const Property& attribute : node->attributes()->properties()) {
      copy->attributes()->define(attribute.name, attribute.value, attribute.flags);
    }
    return copy;
  };
  XmlNodeObject* top = copyOne(root);
  if (!deep) return top;
  // Each pair holds an original and its copy. Children are copied in order and appended with
  // appendParsedChild, since each copy is new and belongs nowhere.
  std::vector<std::pair<XmlNodeObject*, XmlNodeObject*>> pending{{root, top}};
  while (!pending.empty()) {
    const auto [original, copy] = pending.back();
    pending.pop_back();
    for (XmlNodeObject* child : original->children()) {
      XmlNodeObject* childCopy = copyOne(child);
      copy->appendParsedChild(childCopy);
      pending.emplace_back(child, childCopy);
    }
  }
  return top;
}

}  // namespace avm1

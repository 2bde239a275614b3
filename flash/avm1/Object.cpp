/*
 * An object's properties are kept in a vector in creation order. Once their count reaches
 * kIndexFrom, a hash index also maps each name key to a vector position. indexOf uses that index
 * when present and a linear SameName scan otherwise. Each path that writes, redefines or removes a
 * property calls protoWritten, so proto_ and protoFlags_ follow the `__proto__` property. In an
 * object that is not case-sensitive, ASCII letters are folded to lower case both in comparisons
 * and in index keys.
 */
#include "flash/avm1/Object.h"

#include <algorithm>
#include <atomic>

namespace avm1 {

namespace {

// Ids come from one atomic counter shared by every object and start at 1. That leaves 0 for
// properties that never got one, such as the `__proto__` made in the constructor.
uint32_t NextPropertyId() {
  static std::atomic<uint32_t> next{1};
  return next++;
}

// Past this many properties a name index pays for itself.
constexpr size_t kIndexFrom = 12;

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string IndexKey(std::string_view name, bool caseSensitive) {
  std::string key(name);
  if (!caseSensitive) std::transform(key.begin(), key.end(), key.begin(), FoldAscii);
  return key;
}

}  // namespace

bool VisibleIn(uint16_t flags, int version) {
  if ((flags & OnlyFrom6) && version < 6) return false;
  if ((flags & NotIn6) && version == 6) return false;
  if ((flags & OnlyFrom7) && version < 7) return false;
  if ((flags & OnlyFrom8) && version < 8) return false;
  if ((flags & OnlyFrom9) && version < 9) return false;
  if ((flags & OnlyFrom10) && version < 10) return false;
  return true;
}

bool LinksIn(uint16_t flags, int version) {
  // Before version 6, any from-6-or-later bit cuts the link. In version 6 only OnlyFrom7 does, so
  // OnlyFrom8 still links there. NotIn6 never cuts, and from version 7 every link holds.
  if (version < 6) return !(flags & (OnlyFrom6 | OnlyFrom7 | OnlyFrom8 | OnlyFrom9 | OnlyFrom10));
  if (version == 6) return !(flags & OnlyFrom7);
  return true;
}

bool SameName(std::string_view a, std::string_view b, bool caseSensitive) {
  if (a.size() != b.size()) return false;
  if (caseSensitive) return a == b;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

Object::Object(Object* proto, bool caseSensitive) : proto_(proto), caseSensitive_(caseSensitive) {
  if (!proto) return;
  // The prototype is stored as an ordinary hidden property that scripts can see and delete, and
  // protoFlags_ starts with the same flags.
  properties_.push_back(Property{std::string(kProtoName), Value(proto), nullptr, nullptr, kHidden});
  protoFlags_ = kHidden;
}

void Object::setProto(Object* proto) {
  // Overwriting keeps the property's flags, so protoFlags_ needs no update here. A null proto on
  // an object without `__proto__` creates nothing.
  if (Property* property = own(kProtoName)) {
    property->value = proto ? Value(proto) : Value();
    property->getter = property->setter = nullptr;
    proto_ = proto;
    return;
  }
  if (proto) define(kProtoName, Value(proto), kHidden);
}

void Object::protoWritten(std::string_view name, const Property* property) {
  if (!isProtoName(name)) return;
  // Only a plain object value links a chain; a getter or a primitive ends it.
  proto_ = property && !property->isVirtual() ? property->value.object() : nullptr;
  protoFlags_ = property ? property->flags : 0;
}

int Object::indexOf(std::string_view name) const {
  if (index_) {
    // The key must be folded as it was at insertion, or a lookup in a case-insensitive object
    // would miss.
    const auto found = index_->find(IndexKey(name, caseSensitive_));
    return found == index_->end() ? -1 : static_cast<int>(found->second);
  }
  for (size_t i = 0; i < properties_.size(); ++i) {
    if (SameName(properties_[i].name, name, caseSensitive_)) return static_cast<int>(i);
  }
  return -1;
}

void Object::reindex() {
  if (properties_.size() < kIndexFrom) {
    index_.reset();
    return;
  }
  if (!index_) index_ = std::make_unique<std::unordered_map<std::string, uint32_t>>();
  index_->clear();
  for (size_t i = 0; i < properties_.size(); ++i) {
    index_->emplace(IndexKey(properties_[i].name, caseSensitive_), static_cast<uint32_t>(i));
  }
}

Property* Object::own(std::string_view name) {
  const int at = indexOf(name);
  return at < 0 ? nullptr : &properties_[static_cast<size_t>(at)];
}

void Object::define(std::string_view name, Value value, uint16_t flags) {
  if (Property* existing = own(name)) {
    existing->value = std::move(value);
    existing->getter = existing->setter = nullptr;
    existing->flags = flags;
    protoWritten(name, existing);
    return;
  }
  properties_.push_back(Property{std::string(name), std::move(value), nullptr, nullptr, flags, NextPropertyId()});
  protoWritten(name, &properties_.back());
  // An existing index takes just the new position; reaching kIndexFrom builds the index whole.
  if (index_) {
    index_->emplace(IndexKey(name, caseSensitive_), static_cast<uint32_t>(properties_.size() - 1));
  } else if (properties_.size() >= kIndexFrom) {
    reindex();
  }
}

bool Object::put(std::string_view name, Value value) {
  if (Property* existing = own(name)) {
    if (existing->flags & ReadOnly) return false;
    existing->value = std::move(value);
    existing->getter = existing->setter = nullptr;
    protoWritten(name, existing);
    return true;
  }
  define(name, std::move(value));
  return true;
}

void Object::defineAccessor(std::string_view name, Object* getter, Object* setter, uint16_t flags) {
  // A property made virtual keeps the value it held: a watcher sees it as
  // the old value, and a getter recursing too deeply falls back on it.
  const Property* before = own(name);
  define(name, before ? before->value : Value(), flags);
  // own is looked up again because define's push_back may reallocate the vector and leave `before`
  // dangling; `before` is read only before that call.
  Property* property = own(name);
  property->getter = getter;
  property->setter = setter;
  protoWritten(name, property);
}

bool Object::remove(std::string_view name) {
  const int at = indexOf(name);
  if (at < 0) return false;
  const auto position = static_cast<size_t>(at);
  if (properties_[position].flags & DontDelete) return false;
  if (index_) {
    // Shift the positions after the removed one rather than rebuild the
    // index: removing the last property (an array's pop) costs nothing.
    index_->erase(IndexKey(properties_[position].name, caseSensitive_));
    if (position + 1 < properties_.size()) {
      for (auto& entry : *index_) {
        if (entry.second > position) --entry.second;
      }
    }
  }
  // This runs before erase, while the name is still stored; it acts only when the removed name is
  // `__proto__`, clearing proto_ and protoFlags_.
  protoWritten(properties_[position].name, nullptr);
  properties_.erase(properties_.begin() + at);
  if (index_ && properties_.size() < kIndexFrom) index_.reset();
  return true;
}

void Object::setFlags(std::string_view name, uint16_t set, uint16_t clear) {
  Property* property = own(name);
  if (!property) return;
  property->flags = static_cast<uint16_t>((property->flags & ~clear) | set);
  if (isProtoName(name)) protoFlags_ = property->flags;
}

void Object::trace(Tracer& tracer) const {
  // Accessor functions and watcher data are reachable only through these fields, so each is
  // marked.
  tracer.mark(proto_);
  for (const Property& property : properties_) {
    tracer.mark(property.value);
    tracer.mark(property.getter);
    tracer.mark(property.setter);
  }
  for (const Watcher& watcher : watchers_) {
    tracer.mark(watcher.callback);
    tracer.mark(watcher.data);
  }
}

}  // namespace avm1

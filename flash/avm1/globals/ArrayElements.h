#pragma once
// The elements of any object as the array methods see them: `length` and
// the own properties "0", "1", .... Like the player's, these methods read and
// write the stored values directly: no prototype chain, no getter or setter,
// no watcher. A read-only element keeps its value and a permanent one
// survives deletion. Long loops spend the run's action budget so that a
// script cannot stall the player with a length of two billion.
#include <cstdint>
#include <string>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"

namespace avm1 {

class ArrayElements {
 public:
  ArrayElements(Activation& act, Object* object)
      : act_(act), object_(object), array_(dynamic_cast<ArrayObject*>(object)) {}

  bool isArray() const { return array_ != nullptr; }

  int32_t length() {
    if (array_) return array_->signedLength();
    const Property* property = visible("length");
    return property ? act_.toInt32(property->value) : 0;
  }
  // Arrays drop the elements past a shorter length; other objects just
  // store the number.
  void setLength(int32_t length) {
    if (array_) {
      array_->setLength(length);
    } else {
      object_->put("length", Value(static_cast<double>(length)));
    }
  }

  Value get(int32_t index) const {
    const Property* property = visible(Name(index));
    return property ? property->value : Value();
  }
  void set(int32_t index, const Value& value) {
    spend();
    const std::string name = Name(index);
    if (object_->put(name, value)) object_->propertyWritten(name);
  }
  bool has(int32_t index) const { return visible(Name(index)) != nullptr; }
  void remove(int32_t index) { act_.deleteMember(object_, Name(index)); }

  void spend() {
    if (!act_.runtime().spendAction()) throw RunAborted{};
  }

  static std::string Name(int32_t index) { return std::to_string(index); }

 private:
  const Property* visible(const std::string& name) const {
    const Property* property = object_->own(name);
    return property && VisibleIn(property->flags, act_.version()) ? property : nullptr;
  }

  Activation& act_;
  Object* object_;
  ArrayObject* array_;
};

}  // namespace avm1

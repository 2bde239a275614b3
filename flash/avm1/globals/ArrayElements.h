#pragma once
// Reads and writes the elements of any object as the array methods see
// them: `length` and the members "0", "1", ..., through getters, setters and
// the prototype chain. Long loops spend the run's action budget so that a
// script cannot stall the player with a length of two billion.
#include <cstdint>
#include <string>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"

namespace avm1 {

class ArrayElements {
 public:
  ArrayElements(Activation& act, Object* object) : act_(act), object_(object) {}

  bool isArray() const { return dynamic_cast<ArrayObject*>(object_) != nullptr; }

  int32_t length() {
    if (auto* array = dynamic_cast<ArrayObject*>(object_)) return array->signedLength();
    Value length;
    act_.getMember(object_, "length", length);
    return act_.toInt32(length);
  }
  void setLength(int32_t length) { act_.setMember(object_, "length", Value(static_cast<double>(length))); }

  Value get(int32_t index) {
    Value out;
    act_.getMember(object_, Name(index), out);
    return out;
  }
  void set(int32_t index, const Value& value) {
    spend();
    act_.setMember(object_, Name(index), value);
  }
  // Whether the element is the object's own (a hole is not).
  bool has(int32_t index) const { return object_->own(Name(index)) != nullptr; }
  void remove(int32_t index) { act_.deleteMember(object_, Name(index)); }
  // Moves an element, leaving a hole where a hole was moved.
  void move(int32_t from, int32_t to) {
    if (has(from)) {
      set(to, get(from));
    } else {
      spend();
      remove(to);
    }
  }

  void spend() {
    if (!act_.runtime().spendAction()) throw RunAborted{};
  }

  static std::string Name(int32_t index) { return std::to_string(index); }

 private:
  Activation& act_;
  Object* object_;
};

}  // namespace avm1

#pragma once
// An array: its elements are ordinary properties named "0", "1", ...; the
// length follows them as the player's does (writing an index past the end
// grows it, writing a smaller length drops the elements beyond).
#include <optional>
#include <string_view>

#include "flash/avm1/Object.h"

namespace avm1 {

// The index a property name stands for ("12" -> 12), if it is one.
std::optional<uint32_t> ArrayIndex(std::string_view name);

class ArrayObject final : public Object {
 public:
  ArrayObject(Object* proto, bool caseSensitive) : Object(proto, caseSensitive) {}

  uint32_t length() const { return length_; }
  void setLength(uint32_t length);
  Value at(uint32_t index) const;
  void push(Value value);

  bool getSpecial(Activation&, std::string_view name, Value& out) override;
  bool setSpecial(Activation& activation, std::string_view name, const Value& value) override;
  void propertyWritten(std::string_view name) override;

 private:
  uint32_t length_ = 0;
};

}  // namespace avm1

#pragma once
// An array: its elements are ordinary properties named "0", "1", ...; the
// length follows them as the player's does. The player keeps the length as a
// signed 32-bit number: writing an element at or past the end makes the
// length index + 1 (wrapping past 2^31 - 1), writing a smaller length drops
// the elements beyond it, and a length written by a script reads back as
// the value that was written.
#include <cstdint>
#include <optional>
#include <string_view>

#include "flash/avm1/Object.h"

namespace avm1 {

// The index a canonical element name stands for ("12" -> 12), if it is one.
std::optional<uint32_t> ArrayIndex(std::string_view name);
// The index an array sees in a written name: leading blanks skipped, an
// optional sign and digits, wrapped to 32 bits ("4294967296" -> 0).
std::optional<int32_t> WrappedArrayIndex(std::string_view name);

class ArrayObject final : public Object {
 public:
  // `length` is an own member, hidden and permanent, so that flags, for..in
  // and hasOwnProperty see it; its value is read and written through
  // getSpecial and setSpecial.
  ArrayObject(Object* proto, bool caseSensitive) : Object(proto, caseSensitive) {
    define("length", Value(), DontEnum | DontDelete);
  }

  // The length as scripts count it; may be negative.
  int32_t signedLength() const { return length_; }
  // The number of elements to visit: the length, or 0 when it is negative.
  uint32_t length() const { return length_ > 0 ? static_cast<uint32_t>(length_) : 0; }
  // Drops the elements from the new length up to the old one.
  void setLength(int32_t length);
  Value at(uint32_t index) const;
  void push(Value value);

  bool getSpecial(Activation&, std::string_view name, Value& out) override;
  bool setSpecial(Activation& activation, std::string_view name, const Value& value) override;
  void propertyWritten(std::string_view name) override;

  void trace(Tracer& tracer) const override;

 private:
  void dropFrom(int32_t newLength);
  bool lengthIsVirtual() const;

  int32_t length_ = 0;
  // What reading `length` gives; a number unless a script wrote another kind.
  Value lengthValue_{0.0};
};

}  // namespace avm1

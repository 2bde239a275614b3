/*
 * Keeps an array's signed 32-bit length in step with the properties that hold its elements. Writes
 * to element names reach propertyWritten, which grows the length through setLength; a script write
 * to `length` reaches setSpecial, which drops elements past the new end with dropFrom and keeps
 * the written value for reads. Both special hooks step aside once a virtual `length` exists.
 */
#include "flash/avm1/ArrayObject.h"

#include <charconv>
#include <string>
#include <vector>

#include "flash/avm1/Activation.h"

namespace avm1 {

std::optional<uint32_t> ArrayIndex(std::string_view name) {
  // Only canonical names count: "0" itself, or digits without a leading zero; eleven or more
  // characters can't be a 32-bit index.
  if (name.empty() || name.size() > 10 || (name.size() > 1 && name[0] == '0')) return std::nullopt;
  uint64_t index = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  // 4294967295 is refused, so indexes run 0 to 4294967294; "1x" fails on the end check.
  if (error != std::errc{} || end != name.data() + name.size() || index >= 0xFFFFFFFFull) return std::nullopt;
  return static_cast<uint32_t>(index);
}

std::optional<int32_t> WrappedArrayIndex(std::string_view name) {
  size_t at = 0;
  while (at < name.size() && (name[at] == ' ' || (name[at] >= '\t' && name[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < name.size() && (name[at] == '-' || name[at] == '+')) negative = name[at++] == '-';
  if (at == name.size()) return std::nullopt;
  uint32_t value = 0;
  for (; at < name.size(); ++at) {
    const char c = name[at];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10u + static_cast<uint32_t>(c - '0');  // wraps as the player's does
  }
  // Negating in unsigned arithmetic makes "-5" give 2^32 - 5, which the cast reads back as -5.
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

void ArrayObject::dropFrom(int32_t newLength) {
  // A negative new length clears from 0, as length() treats it as 0.
  const int64_t from = newLength > 0 ? newLength : 0;
  if (from >= length_) return;
  // A few elements go by name (pop); many, or a long sparse range, by a
  // look over the properties.
  if (length_ - from <= 16) {
    for (int64_t index = from; index < length_; ++index) remove(std::to_string(index));
    return;
  }
  // Names are gathered first so no property is removed while the properties are being walked.
  std::vector<std::string> doomed;
  for (const Property& property : properties()) {
    const auto index = ArrayIndex(property.name);
    if (index && *index >= from && *index < static_cast<uint32_t>(length_)) doomed.push_back(property.name);
  }
  for (const std::string& name : doomed) remove(name);
}

void ArrayObject::setLength(int32_t length) {
  dropFrom(length);
  length_ = length;
  lengthValue_ = Value(static_cast<double>(length));
}

Value ArrayObject::at(uint32_t index) const {
  const Property* property = own(std::to_string(index));
  return property ? property->value : Value();
}

void ArrayObject::push(Value value) {
  define(std::to_string(length()), std::move(value));
  setLength(static_cast<int32_t>(length() + 1));
}

// A `length` made virtual by addProperty stands in front of the real one.
bool ArrayObject::lengthIsVirtual() const {
  const Property* own = this->own("length");
  return own && own->isVirtual();
}

bool ArrayObject::getSpecial(Activation&, std::string_view name, Value& out) {
  if (!SameName(name, "length", caseSensitive()) || lengthIsVirtual()) return false;
  out = lengthValue_;
  return true;
}

bool ArrayObject::setSpecial(Activation& activation, std::string_view name, const Value& value) {
  if (!SameName(name, "length", caseSensitive()) || lengthIsVirtual()) return false;
  const int32_t length = activation.toInt32(value);
  dropFrom(length);
  length_ = length;
  lengthValue_ = value;
  return true;
}

void ArrayObject::propertyWritten(std::string_view name) {
  const auto index = WrappedArrayIndex(name);
  // Writing "7" at length 3 makes the length 8; index 2147483647 gives the length -2147483648
  // through the unsigned add.
  if (index && *index >= length_) setLength(static_cast<int32_t>(static_cast<uint32_t>(*index) + 1u));
}

void ArrayObject::trace(Tracer& tracer) const {
  Object::trace(tracer);
  tracer.mark(lengthValue_);
}

}  // namespace avm1

#include "flash/avm1/ArrayObject.h"

#include <charconv>
#include <string>

#include "flash/avm1/Activation.h"

namespace avm1 {

std::optional<uint32_t> ArrayIndex(std::string_view name) {
  if (name.empty() || name.size() > 10 || (name.size() > 1 && name[0] == '0')) return std::nullopt;
  uint64_t index = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  if (error != std::errc{} || end != name.data() + name.size() || index >= 0xFFFFFFFFull) return std::nullopt;
  return static_cast<uint32_t>(index);
}

void ArrayObject::setLength(uint32_t length) {
  if (length < length_) {
    // Drop the elements past the new end; sparse arrays hold few of them.
    std::vector<std::string> doomed;
    for (const Property& property : properties()) {
      const auto index = ArrayIndex(property.name);
      if (index && *index >= length) doomed.push_back(property.name);
    }
    for (const std::string& name : doomed) remove(name);
  }
  length_ = length;
}

Value ArrayObject::at(uint32_t index) const {
  const Property* property = own(std::to_string(index));
  return property ? property->value : Value();
}

void ArrayObject::push(Value value) {
  define(std::to_string(length_), std::move(value));
  ++length_;
}

bool ArrayObject::getSpecial(Activation&, std::string_view name, Value& out) {
  if (name != "length") return false;
  out = Value(static_cast<double>(length_));
  return true;
}

bool ArrayObject::setSpecial(Activation& activation, std::string_view name, const Value& value) {
  if (name != "length") return false;
  const double length = activation.toNumber(value);
  setLength(length >= 0 && length < 4294967295.0 ? static_cast<uint32_t>(length) : 0);
  return true;
}

void ArrayObject::propertyWritten(std::string_view name) {
  const auto index = ArrayIndex(name);
  if (index && *index >= length_) length_ = *index + 1;
}

}  // namespace avm1

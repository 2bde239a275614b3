/*
 * Builds values from objects and text, and compares and tests them by ActionScript's rules. Strict
 * equality checks the type, then the content. Truth depends on the type, and for strings also on
 * the film's version.
 */
#include "flash/avm1/Value.h"

#include <cmath>

#include "flash/avm1/NumberText.h"
#include "flash/avm1/Object.h"

namespace avm1 {

Value::Value(Object* object) {
  if (object) {
    type_ = Type::Object;
    payload_.object = object;
  } else {
    type_ = Type::Null;
  }
}

// The new StringRep starts with one reference, owned by this value and released when the value is
// reset or destroyed.
Value::Value(std::string text) : type_(Type::String) { payload_.string = new StringRep(std::move(text)); }

bool Value::strictEquals(const Value& other) const {
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Undefined:
    case Type::Null:
      return true;
    case Type::Boolean:
      return boolean() == other.boolean();
    case Type::Number:
      // NaN compares unequal to itself, as double comparison gives.
      return number() == other.number();
    case Type::String:
      // Shared text compares by pointer first; separate reps with equal text still match.
      return payload_.string == other.payload_.string || string() == other.string();
    case Type::Object:
      return object() == other.object();
  }
  return false;
}

bool ToBoolean(const Value& value, int version) {
  switch (value.type()) {
    case Type::Undefined:
    case Type::Null:
      return false;
    case Type::Boolean:
      return value.boolean();
    case Type::Number:
      return value.number() != 0 && !std::isnan(value.number());
    case Type::String:
      // From version 7 on only emptiness counts, so "0" is true there.
      if (version >= 7) return !value.string().empty();
      {
        const double number = StringToNumber(value.string(), version);
        return number != 0 && !std::isnan(number);
      }
    case Type::Object:
      return true;
  }
  return false;
}

}  // namespace avm1

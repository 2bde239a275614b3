#pragma once
// A value of ActionScript 1/2: undefined, null, a boolean, a number, a string
// or an object. Sixteen bytes: strings are shared and reference counted,
// objects live on the runtime's collected heap and are held by plain pointer.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace avm1 {

class Object;

// An immutable shared string. Values copy the pointer and count references;
// the text never changes once made.
class StringRep {
 public:
  explicit StringRep(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }
  void retain() { ++refs_; }
  void release() {
    if (--refs_ == 0) delete this;
  }

 private:
  ~StringRep() = default;
  uint32_t refs_ = 1;
  std::string text_;
};

enum class Type : uint8_t { Undefined, Null, Boolean, Number, String, Object };

class Value {
 public:
  Value() = default;
  Value(bool b) : type_(Type::Boolean) { payload_.boolean = b; }
  Value(double n) : type_(Type::Number) { payload_.number = n; }
  Value(int n) : Value(static_cast<double>(n)) {}
  Value(Object* object);  // null pointer makes null
  Value(std::string text);
  Value(std::string_view text) : Value(std::string(text)) {}
  Value(const char* text) : Value(std::string(text)) {}

  static Value null() {
    Value v;
    v.type_ = Type::Null;
    return v;
  }

  Value(const Value& other) : type_(other.type_), payload_(other.payload_) {
    if (type_ == Type::String) payload_.string->retain();
  }
  Value(Value&& other) noexcept : type_(other.type_), payload_(other.payload_) { other.type_ = Type::Undefined; }
  Value& operator=(const Value& other) {
    if (this != &other) {
      if (other.type_ == Type::String) other.payload_.string->retain();
      reset();
      type_ = other.type_;
      payload_ = other.payload_;
    }
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    if (this != &other) {
      reset();
      type_ = other.type_;
      payload_ = other.payload_;
      other.type_ = Type::Undefined;
    }
    return *this;
  }
  ~Value() { reset(); }

  Type type() const { return type_; }
  bool isUndefined() const { return type_ == Type::Undefined; }
  bool isNull() const { return type_ == Type::Null; }
  bool isNullish() const { return type_ == Type::Undefined || type_ == Type::Null; }
  bool isBoolean() const { return type_ == Type::Boolean; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isString() const { return type_ == Type::String; }
  bool isObject() const { return type_ == Type::Object; }

  bool boolean() const { return payload_.boolean; }
  double number() const { return payload_.number; }
  const std::string& string() const { return payload_.string->text(); }
  Object* object() const { return type_ == Type::Object ? payload_.object : nullptr; }

  // The same value as ActionScript's strict equality sees it (NaN unequal).
  bool strictEquals(const Value& other) const;

 private:
  void reset() {
    if (type_ == Type::String) payload_.string->release();
  }

  Type type_ = Type::Undefined;
  union Payload {
    bool boolean;
    double number;
    StringRep* string;
    Object* object;
  } payload_{};
};

// A value as a condition, by the rules of the film's version: a string is
// true when not empty from version 7 on, before that when it reads as a
// number other than 0.
bool ToBoolean(const Value& value, int version);

}  // namespace avm1

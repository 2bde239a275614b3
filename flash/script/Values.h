#pragma once
// The values the action runner keeps on its stack, and the conversions the
// comparisons and branches need. Conversions follow the film's version where
// it changes them; anything this runner cannot know (a register, a variable,
// the result of an action not carried out) is Unknown, and every result
// computed from an Unknown is Unknown too.
#include <optional>
#include <string>
#include <variant>

namespace script {

struct Unknown {};
struct Undefined {};
struct Null {};

using Value = std::variant<Unknown, Undefined, Null, bool, double, std::string>;

// The number a value stands for: undefined and null are 0 before version 7
// and NaN from then on; a string is read as a decimal number with blanks
// around it allowed, and anything else in it makes NaN (0 before version 5).
std::optional<double> ToNumber(const Value& value, int version);

// Whether a value counts as true: a number when it is neither 0 nor NaN; a
// string from version 7 on when it is not empty, before that when its
// number is neither 0 nor NaN; undefined and null never.
std::optional<bool> ToBoolean(const Value& value, int version);

// a == b as Equals2 compares: undefined and null equal each other only,
// two strings compare as text, anything else as numbers.
std::optional<bool> LooselyEqual(const Value& a, const Value& b, int version);

// a < b as Less2 compares: two strings by their bytes, anything else as
// numbers. Undefined when either number is NaN.
Value LessThan(const Value& a, const Value& b, int version);

}  // namespace script

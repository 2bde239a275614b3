// Array: the constructor, its sort constants and the methods of arrays.
//
// The methods are generic as in the player: they read `length` and the
// elements "0", "1", ... of whatever object they are called on, through
// getters and the prototype chain, and write them back the same way.
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/globals/ArrayElements.h"
#include "flash/avm1/globals/ArraySort.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// Saturates to 32 bits as the constructor does with a length (NaN is 0).
int32_t ClampToInt32(double value) {
  // NaN becomes 0, values past either end of the 32-bit range saturate, and the cast truncates
  // toward zero. For example, 3e9 gives 2147483647 and 2.7 gives 2.
  if (std::isnan(value)) return 0;
  if (value <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (value >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

Value ArrayOf(ArrayObject* array) { return Value(static_cast<Object*>(array)); }

void FillArray(ArrayObject* array, std::span<const Value> args) {
  // Only a lone number sets the length. Two numbers, a lone string or any other lone value are
  // pushed in order, and no arguments leave the array empty.
  if (args.size() == 1 && args[0].isNumber()) {
    array->setLength(ClampToInt32(args[0].number()));
  } else {
    for (const Value& item : args) array->push(item);
  }
}

// Array(n) has length n; Array(a, b, ...) and Array("n") hold their arguments.
Value ArrayCall(Activation& act, Object*, std::span<const Value> args) {
  ArrayObject* array = act.runtime().makeArray();
  FillArray(array, args);
  return ArrayOf(array);
}

// `new` takes the prototype and __constructor__ of the object it made.
Value ArrayConstruct(Activation& act, Object* made, std::span<const Value> args) {
  // Without an object from `new`, this behaves as the plain call. Otherwise the result is a new
  // ArrayObject rather than `made` itself, and it copies the flags of __constructor__ along with
  // its value.
  if (!made) return ArrayCall(act, made, args);
  Runtime& runtime = act.runtime();
  auto* array = runtime.heap().make<ArrayObject>(made->proto(), runtime.caseSensitive());
  if (const Property* constructor = made->own("__constructor__")) {
    array->define("__constructor__", constructor->value, constructor->flags);
  }
  FillArray(array, args);
  return ArrayOf(array);
}

// Index arguments of slice and splice count from the end when negative.
int32_t AbsoluteIndex(int32_t index, int32_t length) {
  // The 64-bit sum keeps an index near the int32 minimum from overflowing. With length 5, -2 gives
  // 3, -9 clamps to 0 and 7 clamps to 5.
  if (index < 0) return static_cast<int32_t>(std::max<int64_t>(int64_t{index} + length, 0));
  return std::min(index, length);
}

Value Push(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value();
  ArrayElements elements(act, self);
  const int32_t length = elements.length();
  // Each set spends budget. The new length is summed as unsigned, so it wraps instead of
  // overflowing a signed int.
  for (size_t i = 0; i < args.size(); ++i) elements.set(length + static_cast<int32_t>(i), args[i]);
  const auto newLength = static_cast<int32_t>(static_cast<uint32_t>(length) + static_cast<uint32_t>(args.size()));
  elements.setLength(newLength);
  return Value(static_cast<double>(newLength));
}

// pop, shift and unshift leave the length of objects that are not arrays alone.
Value Pop(Activation& act, Object* self, std::span<const Value>) {
  if (!self) return Value();
  ArrayElements elements(act, self);
  const int32_t length = elements.length();
  // An empty or negative length returns undefined and leaves `length` untouched.
  if (length <= 0) return Value();
  Value last = elements.get(length - 1);
  // Deletion goes through deleteMember, so a permanent last element stays in place even though an
  // array's length still shrinks.
  elements.remove(length - 1);
  if (elements.isArray()) elements.setLength(length - 1);
  return last;
}

Value Shift(Activation& act, Object* self, std::span<const Value>) {
  if (!self) return Value();
  ArrayElements elements(act, self);
  const int32_t length = elements.length();
  if (length <= 0) return Value();
  Value first = elements.get(0);
  // Each step deletes slot i-1 before writing into it. The last slot is read but never deleted, so
  // only arrays lose it, through setLength. For example, [a, hole, c] becomes [undefined, c],
  // because get returns undefined for the hole.
  for (int32_t i = 1; i < length; ++i) {
    Value element = elements.get(i);
    elements.remove(i - 1);
    elements.set(i - 1, element);
  }
  if (elements.isArray()) elements.setLength(length - 1);
  return first;
}

Value Unshift(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value();
  ArrayElements elements(act, self);
  const int32_t length = elements.length();
  const int32_t newLength = length + static_cast<int32_t>(args.size());
  // Copies from the top down so that no element is overwritten before it moves. For example, [a,
  // b].unshift(x) has newLength 3: b goes to 2, a goes to 1, then x is written at 0.
  for (int32_t i = 0; i < length; ++i) {
    Value element = elements.get(length - 1 - i);
    elements.remove(newLength - 1 - i);
    elements.set(newLength - 1 - i, element);
  }
  for (size_t i = 0; i < args.size(); ++i) {
    elements.remove(static_cast<int32_t>(i));
    elements.set(static_cast<int32_t>(i), args[i]);
  }
  if (elements.isArray()) elements.setLength(newLength);
  return Value(static_cast<double>(newLength));
}

// Swaps ends inward; holes come back as undefined elements.
Value Reverse(Activation& act, Object* self, std::span<const Value>) {
  if (!self) return Value();
  ArrayElements elements(act, self);
  const int32_t length = elements.length();
  // There are length/2 swaps, so with length 5 the pairs (0,4) and (1,3) swap and slot 2 is not
  // touched.
  for (int32_t low = 0; low < length / 2; ++low) {
    const int32_t high = length - 1 - low;
    Value lowValue = elements.get(low);
    Value highValue = elements.get(high);
    elements.remove(low);
    elements.remove(high);
    elements.set(low, highValue);
    elements.set(high, lowValue);
  }
  return Value(self);
}

std::string JoinElements(Activation& act, Object* self, const std::string& separator) {
  ArrayElements elements(act, self);
  const int32_t length = elements.length();
  std::string text;
  for (int32_t i = 0; i < length; ++i) {
    // Each element costs one action. It is converted with act.toString, so holes and undefined
    // elements are joined as whatever that conversion gives for undefined.
    elements.spend();
    if (i > 0) text += separator;
    text += act.toString(elements.get(i));
  }
  return text;
}

Value Join(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value();
  // Only a missing argument means a comma. An explicit undefined is converted like any other
  // value.
  const std::string separator = args.empty() ? std::string(",") : act.toString(args[0]);
  return Value(JoinElements(act, self, separator));
}

Value ToStringMethod(Activation& act, Object* self, std::span<const Value>) {
  if (!self) return Value();
  // Ignores its arguments and always joins with a comma.
  return Value(JoinElements(act, self, ","));
}

Value Slice(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value();
  ArrayElements elements(act, self);
  const int32_t length = elements.length();
  const int32_t start = AbsoluteIndex(act.toInt32(act.argument(args, 0)), length);
  // The end defaults to the length when it is missing or undefined. With length 5, slice(-2)
  // copies indices 3 and 4, while slice(3, 1) gives an empty array because start is past end.
  const int32_t end =
      args.size() > 1 && !args[1].isUndefined() ? AbsoluteIndex(act.toInt32(args[1]), length) : length;
  ArrayObject* result = act.runtime().makeArray();
  for (int32_t i = start; i < end; ++i) {
    elements.spend();
    result->push(elements.get(i));
  }
  return ArrayOf(result);
}

Value Splice(Activation& act, Object* self, std::span<const Value> args) {
  // A missing or undefined start, an undefined count or a negative count all return undefined
  // before anything changes. The count is capped at length - start.
  if (!self || args.empty() || args[0].isUndefined()) return Value();
  ArrayElements elements(act, self);
  const int32_t startArgument = act.toInt32(args[0]);
  const int32_t length = elements.length();
  const int32_t start = AbsoluteIndex(startArgument, length);
  int32_t deleteCount = length - start;
  if (args.size() > 1) {
    if (args[1].isUndefined()) return Value();
    deleteCount = std::min(act.toInt32(args[1]), length - start);
  }
  if (deleteCount < 0) return Value();

  ArrayObject* removed = act.runtime().makeArray();
  for (int32_t i = 0; i < deleteCount; ++i) {
    elements.spend();
    removed->push(elements.get(start + i));
  }
  const std::span<const Value> items = args.size() > 2 ? args.subspan(2) : std::span<const Value>();
  const auto itemCount = static_cast<int32_t>(items.size());
  // Moves the tail, holes included, so that nothing is overwritten before it moved.
  auto moveTail = [&](int32_t from) {
    // A hole at `from` deletes `to`, so holes keep their place instead of becoming undefined. The
    // budget is spent by hand here because set spends it but remove does not.
    const int32_t to = from - deleteCount + itemCount;
    if (elements.has(from)) {
      elements.set(to, elements.get(from));
    } else {
      elements.spend();
      elements.remove(to);
    }
  };
  // For example, with length 5, splice(1, 2, "x") removes e1 and e2. Since one item is fewer than
  // two deleted, it walks up: e3 moves to 2, e4 moves to 3, and x is written at 1.
  if (itemCount > deleteCount) {
    for (int32_t i = length - 1; i >= start + deleteCount; --i) moveTail(i);
  } else {
    for (int32_t i = start + deleteCount; i < length; ++i) moveTail(i);
  }
  for (int32_t i = 0; i < itemCount; ++i) elements.set(start + i, items[static_cast<size_t>(i)]);
  // The new length is 4 in that example. For an array this drops the copy of e4 left in slot 4; a
  // plain object keeps that slot and just stores the number.
  elements.setLength(length - deleteCount + itemCount);
  return ArrayOf(removed);
}

// concat spreads arrays one level deep, and the object it is called on when
// that is an array or a plain object.
Value Concat(Activation& act, Object* self, std::span<const Value> args) {
  ArrayObject* result = act.runtime().makeArray();
  auto append = [&](Object* source) {
    ArrayElements elements(act, source);
    const int32_t length = elements.length();
    for (int32_t i = 0; i < length; ++i) {
      elements.spend();
      result->push(elements.get(i));
    }
  };
  // A null self adds nothing. Only objects whose exact type is Object are spread, along with
  // arrays; any other object kind is pushed whole.
  if (self && (dynamic_cast<ArrayObject*>(self) || typeid(*self) == typeid(Object))) {
    append(self);
  } else if (self) {
    result->push(Value(self));
  }
  for (const Value& item : args) {
    // Among the arguments, only arrays are spread. Plain objects and non-objects are pushed as
    // single values.
    if (auto* array = dynamic_cast<ArrayObject*>(item.object())) {
      append(array);
    } else {
      result->push(item);
    }
  }
  return ArrayOf(result);
}

constexpr NativeMethod kPrototypeMethods[] = {
    {"push", Push},       {"pop", Pop},         {"concat", Concat},     {"shift", Shift},
    {"unshift", Unshift}, {"slice", Slice},     {"join", Join},         {"splice", Splice},
    {"toString", ToStringMethod}, {"sort", ArraySort}, {"reverse", Reverse}, {"sortOn", ArraySortOn},
};

}  // namespace

// ASnative(252, n): the constructor is 0 and the methods follow in the
// order of the table above.
NativeFn ArrayNative(int index) {
  // Index 0 is the constructor and 1 through 12 are push through sortOn in table order. Anything
  // else gives nullptr.
  if (index == 0) return ArrayCall;
  const auto count = static_cast<int>(std::size(kPrototypeMethods));
  return index >= 1 && index <= count ? kPrototypeMethods[index - 1].fn : nullptr;
}

void InstallArrayClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  runtime.prototypes().array = prototype;
  runtime.defineMethods(prototype, kPrototypeMethods);
  // A plain call runs ArrayCall and `new` runs ArrayConstruct.
  FunctionObject* constructor = runtime.makeClass(ArrayCall, ArrayConstruct, prototype);
  constexpr uint16_t kConstant = DontEnum | DontDelete | ReadOnly;
  // The five sort constants are 1, 2, 4, 8 and 16. They are hidden, permanent and read-only, while
  // the global `Array` is only hidden.
  constructor->define("CASEINSENSITIVE", Value(kSortCaseInsensitive), kConstant);
  constructor->define("DESCENDING", Value(kSortDescending), kConstant);
  constructor->define("UNIQUESORT", Value(kSortUnique), kConstant);
  constructor->define("RETURNINDEXEDARRAY", Value(kSortReturnIndexedArray), kConstant);
  constructor->define("NUMERIC", Value(kSortNumeric), kConstant);
  runtime.global()->define("Array", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1

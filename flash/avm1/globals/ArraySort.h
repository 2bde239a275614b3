#pragma once
// Array.prototype.sort and sortOn, and the option bits they take.
#include <span>

#include "flash/avm1/Function.h"

namespace avm1 {

constexpr int kSortCaseInsensitive = 1;
constexpr int kSortDescending = 2;
constexpr int kSortUnique = 4;
constexpr int kSortReturnIndexedArray = 8;
constexpr int kSortNumeric = 16;

Value ArraySort(Activation& act, Object* self, std::span<const Value> args);
Value ArraySortOn(Activation& act, Object* self, std::span<const Value> args);

}  // namespace avm1

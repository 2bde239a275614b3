// sort and sortOn. The player sorts with a quicksort that takes the first
// element of each range as its pivot; scripts can see the order of the
// comparisons (a compare function or toString that traces), so this one
// compares in the same order.
#include "flash/avm1/globals/ArraySort.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/NumberText.h"
#include "flash/avm1/globals/ArrayElements.h"

namespace avm1 {

namespace {

struct Entry {
  // This index is what RETURNINDEXEDARRAY reports.
  int32_t index;  // where the element was before the sort
  Value value;
};

// Negative, zero or positive, as a compare function answers.
using Compare = std::function<int(const Value&, const Value&)>;

// NaN gives 0, because both comparisons are false.
int Sign(double value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// Only A to Z are folded; bytes of 128 and above are left unchanged.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int CompareText(const std::string& a, const std::string& b, bool caseInsensitive) {
  // std::string compares chars as unsigned bytes. For example, "Zeta" sorts before "alpha" when
  // case counts (90 < 97) and after it when case is ignored. When one string is a prefix of the
  // other, the shorter one comes first.
  if (!caseInsensitive) return Sign(static_cast<double>(a.compare(b)));
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(LowerAscii(a[i]));
    const auto y = static_cast<unsigned char>(LowerAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return Sign(static_cast<double>(a.size()) - static_cast<double>(b.size()));
}

// The built-in order: numbers by value under NUMERIC, everything else as text.
int CompareDefault(Activation& act, const Value& a, const Value& b, int options) {
  int result = 0;
  // NUMERIC applies only when both values are numbers; a number against a string is compared as
  // text. A NaN compares equal to everything.
  if ((options & kSortNumeric) && a.isNumber() && b.isNumber()) {
    const double x = a.number();
    const double y = b.number();
    result = x < y ? -1 : (x > y ? 1 : 0);
  } else {
    const std::string x = act.toString(a);
    const std::string y = act.toString(b);
    result = CompareText(x, y, (options & kSortCaseInsensitive) != 0);
  }
  return (options & kSortDescending) ? -result : result;
}

void QuickSort(ArrayElements& budget, std::vector<Entry>& entries, const Compare& compare) {
  if (entries.size() < 2) return;
  // Keeps an explicit stack of ranges instead of recursing. The right part is pushed first, so the
  // left part is sorted first, as a recursive sort would do.
  std::vector<std::pair<size_t, size_t>> ranges{{0, entries.size() - 1}};
  while (!ranges.empty()) {
    const auto [low, high] = ranges.back();
    ranges.pop_back();
    if (low >= high) continue;
    const Value pivot = entries[low].value;
    size_t left = low + 1;
    size_t right = high;
    for (;;) {
      while (left < right) {
        budget.spend();
        // Left stops at the first element the pivot is not greater than, and right stops at the
        // first element it is greater than. Every comparison spends budget.
        if (compare(pivot, entries[left].value) <= 0) break;
        ++left;
      }
      while (right > low) {
        budget.spend();
        if (compare(pivot, entries[right].value) > 0) break;
        --right;
      }
      if (left >= right) break;
      std::swap(entries[left], entries[right]);
    }
    // For example, [3, 1, 2] with pivot 3: left runs to 2, right stops at 2, and this swap gives
    // [2, 1, 3]. The range (0, 1) then swaps to [1, 2, 3]. The check on right > 0 keeps right - 1
    // from wrapping below zero.
    std::swap(entries[low], entries[right]);
    ranges.emplace_back(right + 1, high);
    if (right > 0) ranges.emplace_back(low, right - 1);
  }
}

// Sorts the elements of `self`; `unique` checks neighbours after the sort.
Value SortElements(Activation& act, Object* self, const Compare& compare, const Compare& unique, int options,
                   bool descendingAfter) {
  ArrayElements elements(act, self);
  const int32_t length = elements.length();
  std::vector<Entry> entries;
  // Holes are read as undefined values and are sorted with the rest.
  for (int32_t i = 0; i < length; ++i) {
    elements.spend();
    entries.push_back(Entry{i, elements.get(i)});
  }
  QuickSort(elements, entries, compare);
  // Reversing after the sort also reverses the order of equal elements.
  if (descendingAfter) std::reverse(entries.begin(), entries.end());

  if (options & kSortUnique) {
    for (size_t i = 1; i < entries.size(); ++i) {
      // Any equal neighbours return 0 and leave the object unchanged.
      if (unique(entries[i - 1].value, entries[i].value) == 0) return Value(0.0);
    }
  }
  if (options & kSortReturnIndexedArray) {
    // Returns original positions and leaves the object as it was. For example, ["b", "a", "c"]
    // gives [1, 0, 2], or [2, 0, 1] with DESCENDING.
    ArrayObject* indices = act.runtime().makeArray();
    for (const Entry& entry : entries) indices->push(Value(static_cast<double>(entry.index)));
    return Value(static_cast<Object*>(indices));
  }
  for (size_t i = 0; i < entries.size(); ++i) elements.set(static_cast<int32_t>(i), entries[i].value);
  return Value(self);
}

// sortOn reads the stored value of a field, or a clip's own property (_x).
Value StoredField(Activation& act, Object* object, const std::string& name) {
  // An own property hidden in this version gives undefined, and getSpecial is not tried for it.
  const Property* property = object->own(name);
  if (property && VisibleIn(property->flags, act.version())) return property->value;
  Value special;
  if (!property && object->getSpecial(act, name, special)) return special;
  return Value();
}

}  // namespace

// sort(), sort(options), sort(compare), sort(compare, options).
Value ArraySort(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value();
  Object* function = nullptr;
  int options = 0;
  if (!args.empty()) {
    // The options of sort(compare, options) count only when they are a number. In sort(a, b) with
    // two numbers, b wins. A first argument that is neither an object nor a number returns
    // undefined without sorting.
    if (args[0].isObject()) {
      function = args[0].object();
      if (args.size() > 1 && args[1].isNumber()) options = ToInt32(args[1].number());
    } else if (args[0].isNumber()) {
      options = ToInt32((args.size() > 1 && args[1].isNumber() ? args[1] : args[0]).number());
    } else {
      return Value();
    }
  }
  // DESCENDING reverses the sorted order rather than the comparisons.
  const int compareOptions = options & ~kSortDescending;
  const Compare builtIn = [&](const Value& a, const Value& b) { return CompareDefault(act, a, b, compareOptions); };
  Compare compare = builtIn;
  if (function) {
    compare = [&act, function](const Value& a, const Value& b) {
      const Value pair[] = {a, b};
      // The function runs with a null `this`, and a NaN answer counts as equal. UNIQUESORT still
      // checks neighbours with the built-in order.
      const double result = act.toNumber(act.call(Value(function), nullptr, pair));
      return std::isnan(result) ? 0 : Sign(result);
    };
  }
  return SortElements(act, self, compare, builtIn, compareOptions, (options & kSortDescending) != 0);
}

// sortOn("name", options) or sortOn(["a", "b"], [optionsA, optionsB]).
Value ArraySortOn(Activation& act, Object* self, std::span<const Value> args) {
  if (!self || args.empty()) return Value();
  struct Field {
    std::string name;
    int options = 0;
  };
  std::vector<Field> fields;
  if (Object* names = args[0].object()) {
    auto* list = dynamic_cast<ArrayObject*>(names);
    // A first argument that is an object but not an array sorts the elements themselves as text
    // and ignores any options.
    if (!list) {
      const Compare plain = [&](const Value& a, const Value& b) { return CompareDefault(act, a, b, 0); };
      return SortElements(act, self, plain, plain, 0, false);
    }
    ArrayElements listed(act, list);
    const int32_t count = listed.length();
    if (count <= 0) return Value(self);
    for (int32_t i = 0; i < count; ++i) fields.push_back(Field{act.toString(listed.get(i)), 0});
    const Value optionArgument = act.argument(args, 1);
    auto* optionList = dynamic_cast<ArrayObject*>(optionArgument.object());
    // An options array is used only when its length matches the name count. A non-object applies
    // to every field, and anything else leaves the options at 0.
    if (optionList && ArrayElements(act, optionList).length() == count) {
      ArrayElements options(act, optionList);
      for (int32_t i = 0; i < count; ++i) fields[static_cast<size_t>(i)].options = act.toInt32(options.get(i));
    } else if (args.size() > 1 && !optionArgument.isObject()) {
      const int options = act.toInt32(optionArgument);
      for (Field& field : fields) field.options = options;
    }
  } else {
    const int options = args.size() > 1 && args[1].isNumber() ? ToInt32(args[1].number()) : 0;
    fields.push_back(Field{act.toString(args[0]), options});
  }

  // The first field's options decide how non-objects compare, as well as uniqueness and the index
  // result. DESCENDING is not stripped here, so it negates each comparison rather than reversing
  // the order afterwards.
  const int mainOptions = fields.front().options;
  const Compare compare = [&](const Value& a, const Value& b) {
    Object* x = a.object();
    Object* y = b.object();
    if (!x || !y) return CompareDefault(act, a, b, mainOptions);
    for (const Field& field : fields) {
      const Value first = StoredField(act, x, field.name);
      const Value second = StoredField(act, y, field.name);
      const int result = CompareDefault(act, first, second, field.options);
      // The first field that differs decides the order, and each field uses its own options.
      if (result != 0) return result;
    }
    return 0;
  };
  return SortElements(act, self, compare, compare, mainOptions, false);
}

}  // namespace avm1

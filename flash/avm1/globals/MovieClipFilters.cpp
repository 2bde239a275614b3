// MovieClip.filters: the clip keeps copies of the filter objects a script
// gives it, so that changing a filter afterwards changes nothing until it
// is assigned again; reading gives fresh copies for the same reason.
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/globals/GeomSupport.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

ClipObject* LiveClip(Object* self) {
  auto* clip = dynamic_cast<ClipObject*>(self);
  return clip && clip->clip() && !clip->isText() ? clip : nullptr;
}

Value GetFilters(Activation& act, Object* self, std::span<const Value>) {
  ClipObject* clip = LiveClip(self);
  if (!clip) return Value();
  ArrayObject* array = act.runtime().makeArray();
  for (const Value& filter : clip->filters()) array->push(CopyOfFilter(act, filter));
  return Value(static_cast<Object*>(array));
}

// Entries that are not filters are left out; a value that is no list clears them.
Value SetFilters(Activation& act, Object* self, std::span<const Value> args) {
  ClipObject* clip = LiveClip(self);
  if (!clip) return Value();
  std::vector<Value> filters;
  if (Object* list = Arg(args, 0).object()) {
    const double length = NumberMember(act, list, "length");
    for (uint32_t i = 0; i < length && i < (1u << 16); ++i) {
      const Value copy = CopyOfFilter(act, Member(act, list, std::to_string(i)));
      if (copy.isObject()) filters.push_back(copy);
    }
  }
  clip->filters() = std::move(filters);
  return Value();
}

}  // namespace

void InstallMovieClipFilters(Runtime& runtime, Object* prototype) {
  prototype->defineAccessor("filters", runtime.makeFunction(GetFilters), runtime.makeFunction(SetFilters),
                            kHidden | OnlyFrom8);
}

}  // namespace avm1

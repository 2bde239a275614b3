// A clip's version 8 look: `filters`, `blendMode`, `cacheAsBitmap` and
// `opaqueBackground`. The clip keeps copies of the filter objects a script
// gives it, so that changing a filter afterwards changes nothing until it is
// assigned again; reading gives fresh copies for the same reason. What is
// drawn goes to the stage clip, where the renderer reads it.
#include <array>
#include <cmath>
#include <string_view>

#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/globals/FilterSettings.h"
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
  if (clip->filters().empty()) {
    // Filters the film placed (PlaceObject3) show as new filter objects.
    // Copied first: making an object may run script code that changes the clip.
    const std::vector<swf::Filter> placed = clip->clip()->look().filters;
    for (const swf::Filter& filter : placed) {
      const Value made = ScriptFilter(act, filter);
      if (made.isObject()) array->push(made);
    }
  } else {
    for (const Value& filter : clip->filters()) array->push(CopyOfFilter(act, filter));
  }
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
  // A getter in the list may have taken the clip off the stage meanwhile.
  if (!LiveClip(self)) return Value();
  StageLook look = clip->clip()->look();
  look.filters.clear();
  for (const Value& filter : filters) {
    const auto* object = dynamic_cast<const filters::FilterObject*>(filter.object());
    if (!object) continue;
    if (std::optional<swf::Filter> drawn = filters::EngineFilter(*object)) look.filters.push_back(std::move(*drawn));
  }
  clip->clip()->setLook(look);
  clip->filters() = std::move(filters);
  return Value();
}

// Blend modes by name, in the order of their numbers (from 1).
constexpr std::array<std::string_view, 14> kBlendNames = {
    "normal", "layer",  "multiply", "screen", "lighten", "darken",  "difference",
    "add",    "subtract", "invert", "alpha",  "erase",   "overlay", "hardlight"};

Value GetBlendMode(Activation&, Object* self, std::span<const Value>) {
  ClipObject* clip = LiveClip(self);
  if (!clip) return Value();
  const auto number = static_cast<size_t>(clip->clip()->look().blendMode);
  return Value(std::string(kBlendNames[number - 1]));
}

// A name (as written), a number from 1 to 14 (taken as a byte, so 259 is
// 3), or null or undefined for normal; anything else leaves the mode as it is.
Value SetBlendMode(Activation& act, Object* self, std::span<const Value> args) {
  ClipObject* clip = LiveClip(self);
  if (!clip || args.empty()) return Value();
  std::optional<unsigned> number;
  if (args[0].isNullish()) {
    number = 1;
  } else if (args[0].isNumber()) {
    const double given = std::isfinite(args[0].number()) ? std::fmod(std::trunc(args[0].number()), 256.0) : 0;
    const unsigned byte = static_cast<unsigned>(static_cast<int>(given) & 0xFF);
    if (byte >= 1 && byte <= 14) number = byte;
  } else if (args[0].isString()) {
    const std::string name = act.toString(args[0]);
    for (size_t i = 0; i < kBlendNames.size(); ++i) {
      if (kBlendNames[i] == name) number = static_cast<unsigned>(i + 1);
    }
  }
  if (!number || !LiveClip(self)) return Value();
  StageLook look = clip->clip()->look();
  look.blendMode = swf::BlendModeFromNumber(*number);
  clip->clip()->setLook(look);
  return Value();
}

Value GetCacheAsBitmap(Activation&, Object* self, std::span<const Value>) {
  ClipObject* clip = LiveClip(self);
  return clip ? Value(clip->clip()->look().cacheAsBitmap) : Value();
}

Value SetCacheAsBitmap(Activation& act, Object* self, std::span<const Value> args) {
  ClipObject* clip = LiveClip(self);
  if (!clip || args.empty()) return Value();
  const bool cache = act.toBoolean(args[0]);
  StageLook look = clip->clip()->look();
  look.cacheAsBitmap = cache;
  clip->clip()->setLook(look);
  return Value();
}

Value GetOpaqueBackground(Activation&, Object* self, std::span<const Value>) {
  ClipObject* clip = LiveClip(self);
  if (!clip) return Value();
  const std::optional<swf::Rgba> color = clip->clip()->look().opaqueBackground;
  if (!color) return Value::null();
  return Value(static_cast<double>((uint32_t(color->r) << 16) | (uint32_t(color->g) << 8) | color->b));
}

// A colour 0xRRGGBB; undefined or null removes the background.
Value SetOpaqueBackground(Activation& act, Object* self, std::span<const Value> args) {
  ClipObject* clip = LiveClip(self);
  if (!clip || args.empty()) return Value();
  std::optional<swf::Rgba> color;
  if (!args[0].isNullish()) {
    const auto rgb = static_cast<uint32_t>(act.toInt32(args[0]));
    color = swf::Rgba{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
  }
  if (!LiveClip(self)) return Value();
  StageLook look = clip->clip()->look();
  look.opaqueBackground = color;
  clip->clip()->setLook(look);
  return Value();
}

}  // namespace

void InstallMovieClipFilters(Runtime& runtime, Object* prototype) {
  prototype->defineAccessor("filters", runtime.makeFunction(GetFilters), runtime.makeFunction(SetFilters),
                            kHidden | OnlyFrom8);
  prototype->defineAccessor("blendMode", runtime.makeFunction(GetBlendMode), runtime.makeFunction(SetBlendMode),
                            kHidden | OnlyFrom8);
  prototype->defineAccessor("cacheAsBitmap", runtime.makeFunction(GetCacheAsBitmap),
                            runtime.makeFunction(SetCacheAsBitmap), kHidden | OnlyFrom8);
  prototype->defineAccessor("opaqueBackground", runtime.makeFunction(GetOpaqueBackground),
                            runtime.makeFunction(SetOpaqueBackground), kHidden | OnlyFrom8);
}

}  // namespace avm1

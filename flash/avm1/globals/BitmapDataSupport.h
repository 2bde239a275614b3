#pragma once
// What BitmapData's methods share: reading their arguments as the player
// does (numbers cut to 32 bits, rectangles and points from any object that
// has the members) and the codes they answer when they cannot run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "flash/avm1/BitmapOps.h"
#include "flash/avm1/globals/BitmapDataObject.h"
#include "flash/avm1/globals/GeomSupport.h"

namespace avm1::bitmapdata {

inline constexpr double kFailed = -1;

inline std::shared_ptr<BitmapPixels> LivePixels(Object* object) {
  auto* bitmap = dynamic_cast<BitmapDataObject*>(object);
  return bitmap ? bitmap->pixels() : nullptr;
}

inline uint32_t U32(Activation& act, std::span<const Value> args, size_t index) {
  return static_cast<uint32_t>(act.toInt32(Arg(args, index)));
}

inline int32_t I32(Activation& act, std::span<const Value> args, size_t index) { return act.toInt32(Arg(args, index)); }

// A number cut to 32 bits the way a float becomes an int: saturating, NaN as 0.
inline int32_t Saturate(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

// An argument as an object; undefined and null give none.
inline Object* ObjectArg(Activation& act, std::span<const Value> args, size_t index) {
  const Value value = Arg(args, index);
  if (value.isObject()) return value.object();
  if (value.isUndefined() || value.isNull()) return nullptr;
  return act.toObject(value);
}

// x, y, width and height of an object that has all four.
inline std::optional<PixelRect> RectOf(Activation& act, Object* object) {
  if (!object) return std::nullopt;
  for (const char* name : {"x", "y", "width", "height"}) {
    if (!act.hasProperty(object, name)) return std::nullopt;
  }
  return PixelRect{act.toInt32(Member(act, object, "x")), act.toInt32(Member(act, object, "y")),
                   act.toInt32(Member(act, object, "width")), act.toInt32(Member(act, object, "height"))};
}

struct Point {
  int64_t x = 0, y = 0;
};

inline Point PointOf(Activation& act, Object* object) {
  return {Saturate(NumberMember(act, object, "x")), Saturate(NumberMember(act, object, "y"))};
}

// x and y the object holds itself, not through its prototypes.
inline std::optional<Point> OwnPointOf(Activation& act, Object* object) {
  if (!object) return std::nullopt;
  const Property* x = object->own("x");
  const Property* y = object->own("y");
  if (!x || !y) return std::nullopt;
  return Point{act.toInt32(Member(act, object, "x")), act.toInt32(Member(act, object, "y"))};
}

// The source bitmap argument: its pixels, or the code a method answers.
struct SourceArg {
  std::shared_ptr<BitmapPixels> pixels;
  double error = 0;
};

inline SourceArg SourceOf(Activation& act, std::span<const Value> args, size_t index, double disposed,
                          double notBitmap) {
  auto* bitmap = dynamic_cast<BitmapDataObject*>(ObjectArg(act, args, index));
  if (!bitmap) return {nullptr, notBitmap};
  if (!bitmap->pixels()) return {nullptr, disposed};
  return {bitmap->pixels(), 0};
}

// The common start of the methods that read a block of a source bitmap:
// source (0), source rectangle (1) and destination point (2).
struct BlockArgs {
  std::shared_ptr<BitmapPixels> source;
  PixelRect rect;  // as asked for
  CopyArea area;
  double error = 0;
};

inline BlockArgs ReadBlock(Activation& act, BitmapPixels& dest, std::span<const Value> args) {
  BlockArgs block;
  const SourceArg source = SourceOf(act, args, 0, -3, -2);
  if (!source.pixels) {
    block.error = source.error;
    return block;
  }
  const std::optional<PixelRect> rect = RectOf(act, ObjectArg(act, args, 1));
  if (!rect) {
    block.error = -4;
    return block;
  }
  const Point at = PointOf(act, ObjectArg(act, args, 2));
  block.source = source.pixels;
  block.rect = *rect;
  block.area = ClipCopy(dest, *source.pixels, *rect, at.x, at.y);
  return block;
}

// The methods that work on a block of a source bitmap (BitmapDataBlocks.cpp).
Value CopyPixelsMethod(Activation& act, Object* self, std::span<const Value> args);
Value CopyChannelMethod(Activation& act, Object* self, std::span<const Value> args);
Value MergeMethod(Activation& act, Object* self, std::span<const Value> args);
Value ThresholdMethod(Activation& act, Object* self, std::span<const Value> args);
Value PixelDissolveMethod(Activation& act, Object* self, std::span<const Value> args);
Value PaletteMapMethod(Activation& act, Object* self, std::span<const Value> args);
Value DrawMethod(Activation& act, Object* self, std::span<const Value> args);
Value ColorTransformMethod(Activation& act, Object* self, std::span<const Value> args);

}  // namespace avm1::bitmapdata

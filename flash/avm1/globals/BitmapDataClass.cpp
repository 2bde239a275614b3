// flash.display.BitmapData: a bitmap that scripts make and paint pixel by
// pixel. Methods answer negative numbers when they cannot run (too few
// arguments, a disposed bitmap, an argument of the wrong kind), as films
// expect.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "flash/avm1/BitmapOps.h"
#include "flash/avm1/Stage.h"
#include "flash/avm1/globals/BitmapDataObject.h"
#include "flash/avm1/globals/ColorTransformObject.h"
#include "flash/avm1/globals/GeomSupport.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

constexpr double kFailed = -1;

BitmapPixels* LivePixels(Object* object) {
  auto* bitmap = dynamic_cast<BitmapDataObject*>(object);
  return bitmap ? bitmap->pixels() : nullptr;
}

uint32_t U32(Activation& act, std::span<const Value> args, size_t index) {
  return static_cast<uint32_t>(act.toInt32(Arg(args, index)));
}

int32_t I32(Activation& act, std::span<const Value> args, size_t index) { return act.toInt32(Arg(args, index)); }

// A number cut to 32 bits the way a float becomes an int: saturating, NaN as 0.
int32_t Saturate(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

// An argument as an object; undefined and null give none.
Object* ObjectArg(Activation& act, std::span<const Value> args, size_t index) {
  const Value value = Arg(args, index);
  if (value.isObject()) return value.object();
  if (value.isUndefined() || value.isNull()) return nullptr;
  return act.toObject(value);
}

// x, y, width and height of an object that has all four.
std::optional<PixelRect> RectOf(Activation& act, Object* object) {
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

Point PointOf(Activation& act, Object* object) {
  return {Saturate(NumberMember(act, object, "x")), Saturate(NumberMember(act, object, "y"))};
}

// x and y the object holds itself, not through its prototypes.
std::optional<Point> OwnPointOf(Activation& act, Object* object) {
  if (!object) return std::nullopt;
  const Property* x = object->own("x");
  const Property* y = object->own("y");
  if (!x || !y) return std::nullopt;
  return Point{act.toInt32(Member(act, object, "x")), act.toInt32(Member(act, object, "y"))};
}

// The source bitmap argument: its pixels, or the code a method answers.
struct SourceArg {
  BitmapPixels* pixels = nullptr;
  double error = 0;
};

SourceArg SourceOf(Activation& act, std::span<const Value> args, size_t index, double disposed, double notBitmap) {
  auto* bitmap = dynamic_cast<BitmapDataObject*>(ObjectArg(act, args, index));
  if (!bitmap) return {nullptr, notBitmap};
  if (!bitmap->pixels()) return {nullptr, disposed};
  return {bitmap->pixels(), 0};
}

// The largest bitmap films of each version may make.
bool SizeAllowed(int version, uint32_t width, uint32_t height) {
  if (width == 0 || height == 0) return false;
  if (version <= 9) return width <= 2880 && height <= 2880;
  return width < 0x2000 && height < 0x2000 && static_cast<uint64_t>(width) * height < 0x1000000;
}

Object* MakeBitmapData(Activation& act, Object* proto) {
  return act.runtime().heap().make<BitmapDataObject>(proto, act.runtime().caseSensitive());
}

Value NewWithPixels(Activation& act, Object* like, BitmapPixels pixels) {
  auto* made = static_cast<BitmapDataObject*>(MakeBitmapData(act, like->proto()));
  made->setPixels(std::move(pixels));
  return Value(static_cast<Object*>(made));
}

Value ConstructBitmapData(Activation& act, Object* self, std::span<const Value> args) {
  auto* bitmap = dynamic_cast<BitmapDataObject*>(self);
  // Called again through super() on a bitmap that has its pixels, it leaves them.
  if (!bitmap || args.size() < 2 || bitmap->constructed()) return Value();
  const uint32_t width = U32(act, args, 0);
  const uint32_t height = U32(act, args, 1);
  const bool transparent = args.size() > 2 ? act.toBoolean(args[2]) : true;
  const uint32_t fill = args.size() > 3 ? U32(act, args, 3) : 0xFFFFFFFFu;
  if (!SizeAllowed(act.version(), width, height)) return Value();
  bitmap->setPixels(BitmapPixels(static_cast<int>(width), static_cast<int>(height), transparent, fill));
  return Value(self);
}

Value IgnoreWrite(Activation&, Object*, std::span<const Value>) { return Value(); }

Value GetWidth(Activation&, Object* self, std::span<const Value>) {
  BitmapPixels* pixels = LivePixels(self);
  return Value(pixels ? pixels->width() : kFailed);
}

Value GetHeight(Activation&, Object* self, std::span<const Value>) {
  BitmapPixels* pixels = LivePixels(self);
  return Value(pixels ? pixels->height() : kFailed);
}

Value GetTransparent(Activation&, Object* self, std::span<const Value>) {
  BitmapPixels* pixels = LivePixels(self);
  return pixels ? Value(pixels->transparent()) : Value(kFailed);
}

Value GetRectangle(Activation& act, Object* self, std::span<const Value>) {
  BitmapPixels* pixels = LivePixels(self);
  if (!pixels) return Value(kFailed);
  // Made by whatever flash.geom.Rectangle is now; a script may have replaced it.
  const Value flash = Member(act, act.runtime().global(), "flash");
  const Value geom = Member(act, flash.object(), "geom");
  const Value rectangle = Member(act, geom.object(), "Rectangle");
  if (!rectangle.isObject() || !rectangle.object()->isFunction()) return Value(kFailed);
  const Value args[] = {Value(0.0), Value(0.0), Value(pixels->width()), Value(pixels->height())};
  return Construct(act, rectangle.object(), args);
}

Value GetPixel(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.size() < 2 || !pixels) return Value(kFailed);
  const uint32_t x = U32(act, args, 0), y = U32(act, args, 1);
  if (!pixels->contains(x, y)) return Value(0.0);
  return Value(static_cast<double>(pixels->straightAt(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFF));
}

Value GetPixel32(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.size() < 2 || !pixels) return Value(kFailed);
  const uint32_t x = U32(act, args, 0), y = U32(act, args, 1);
  if (!pixels->contains(x, y)) return Value(0.0);
  // An opaque bitmap answers its word as stored: threshold may have copied a
  // translucent one into it.
  const int px = static_cast<int>(x), py = static_cast<int>(y);
  const uint32_t color = pixels->transparent() ? pixels->straightAt(px, py) : pixels->at(px, py);
  return Value(static_cast<double>(static_cast<int32_t>(color)));
}

Value SetPixel(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.size() < 3 || !pixels) return Value(kFailed);
  const uint32_t x = U32(act, args, 0), y = U32(act, args, 1), color = U32(act, args, 2) & 0xFFFFFF;
  if (pixels->contains(x, y)) {
    // The pixel keeps its alpha.
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    pixels->setStraight(px, py, (pixels->at(px, py) & 0xFF000000u) | color);
  }
  return Value(0.0);
}

Value SetPixel32(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.size() < 3 || !pixels) return Value(kFailed);
  const uint32_t x = U32(act, args, 0), y = U32(act, args, 1), color = U32(act, args, 2);
  if (pixels->contains(x, y)) pixels->setStraight(static_cast<int>(x), static_cast<int>(y), color);
  return Value(0.0);
}

Value FillRectMethod(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.size() < 2 || !pixels) return Value(kFailed);
  const std::optional<PixelRect> rect = RectOf(act, ObjectArg(act, args, 0));
  if (!rect) return Value(kFailed);
  FillRect(*pixels, *rect, U32(act, args, 1));
  return Value(0.0);
}

Value FloodFillMethod(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.size() < 3 || !pixels) return Value(kFailed);
  const bool filled = FloodFill(*pixels, U32(act, args, 0), U32(act, args, 1), U32(act, args, 2));
  return Value(filled ? 1.0 : 0.0);
}

Value Clone(Activation& act, Object* self, std::span<const Value>) {
  BitmapPixels* pixels = LivePixels(self);
  if (!pixels) return Value(kFailed);
  return NewWithPixels(act, self, *pixels);
}

Value Dispose(Activation&, Object* self, std::span<const Value>) {
  auto* bitmap = dynamic_cast<BitmapDataObject*>(self);
  if (!bitmap || !bitmap->pixels()) return Value(kFailed);
  bitmap->dispose();
  return Value();
}

Value NoiseMethod(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.empty() || !pixels) return Value(kFailed);
  const int32_t seed = I32(act, args, 0);
  const int low = std::clamp(I32(act, args, 1), 0, 255);
  const int high = args.size() > 2 ? std::clamp(I32(act, args, 2), 0, 255) : 255;
  const uint32_t channels = args.size() > 3 ? U32(act, args, 3) & 0x0F : (kRed | kGreen | kBlue);
  const bool gray = act.toBoolean(Arg(args, 4));
  Noise(*pixels, seed, low, std::max(low, high), channels, gray);
  return Value(0.0);
}

Value ScrollMethod(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.size() < 2 || !pixels) return Value(kFailed);
  Scroll(*pixels, I32(act, args, 0), I32(act, args, 1));
  return Value(0.0);
}

Value CompareMethod(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.empty() || !pixels) return Value(-1.0);
  BitmapPixels* other = LivePixels(ObjectArg(act, args, 0));
  if (!other) return Value(-2.0);
  if (other->width() != pixels->width()) return Value(-3.0);
  if (other->height() != pixels->height()) return Value(-4.0);
  std::optional<BitmapPixels> difference = Compare(*pixels, *other);
  if (!difference) return Value(0.0);
  return NewWithPixels(act, self, std::move(*difference));
}

Value GetColorBoundsRect(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.size() < 2 || !pixels) return Value(kFailed);
  const bool findColor = args.size() > 2 ? act.toBoolean(args[2]) : true;
  const PixelRect box = ColorBounds(*pixels, U32(act, args, 0), U32(act, args, 1), findColor);
  const Value rect[] = {Value(static_cast<double>(box.x)), Value(static_cast<double>(box.y)),
                        Value(static_cast<double>(box.width)), Value(static_cast<double>(box.height))};
  return Construct(act, act.runtime().prototypes().rectangleClass, rect);
}

// The common start of the methods that read a block of a source bitmap:
// source (0), source rectangle (1) and destination point (2).
struct BlockArgs {
  BitmapPixels* source = nullptr;
  PixelRect rect;  // as asked for
  CopyArea area;
  double error = 0;
};

BlockArgs ReadBlock(Activation& act, BitmapPixels& dest, std::span<const Value> args) {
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

Value CopyPixelsMethod(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.size() < 3 || !pixels) return Value(kFailed);
  const BlockArgs block = ReadBlock(act, *pixels, args);
  if (!block.source) return Value(block.error);
  BitmapPixels* alpha = LivePixels(ObjectArg(act, args, 3));
  if (alpha) {
    const Point at = PointOf(act, ObjectArg(act, args, 4));
    const bool mergeAlpha = args.size() >= 6 ? act.toBoolean(args[5]) : true;
    const AlphaSource alphaSource{alpha, at.x, at.y, block.rect.x, block.rect.y};
    CopyPixelsWithAlpha(*pixels, *block.source, block.area, alphaSource, mergeAlpha);
    return Value(0.0);
  }
  // Without an alpha bitmap the copy replaces unless mergeAlpha is given and true.
  const bool mergeAlpha = args.size() >= 6 && act.toBoolean(args[5]);
  CopyPixels(*pixels, *block.source, block.area, mergeAlpha);
  return Value(0.0);
}

Value CopyChannelMethod(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.size() < 5 || !pixels) return Value(kFailed);
  const SourceArg source = SourceOf(act, args, 0, -3, -2);
  if (!source.pixels) return Value(source.error);
  const std::optional<PixelRect> rect = RectOf(act, ObjectArg(act, args, 1));
  if (!rect) return Value(-4.0);
  Object* point = ObjectArg(act, args, 2);
  const uint32_t from = U32(act, args, 3), to = U32(act, args, 4);
  const Point at{act.toInt32(Member(act, point, "x")), act.toInt32(Member(act, point, "y"))};
  CopyChannel(*pixels, *source.pixels, ClipCopy(*pixels, *source.pixels, *rect, at.x, at.y), from, to);
  return Value(kFailed);
}

Value MergeMethod(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.size() < 6 || !pixels) return Value(kFailed);
  const BlockArgs block = ReadBlock(act, *pixels, args);
  if (!block.source) return Value(block.error);
  const int mults[4] = {I32(act, args, 3), I32(act, args, 4), I32(act, args, 5),
                        args.size() > 6 ? I32(act, args, 6) : 255};
  Merge(*pixels, *block.source, block.area, mults);
  return Value(kFailed);
}

Value ThresholdMethod(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.size() < 5 || !pixels) return Value(kFailed);
  const BlockArgs block = ReadBlock(act, *pixels, args);
  if (!block.source) return Value(block.error);
  const ThresholdTest test = ParseThresholdTest(act.toString(Arg(args, 3))).value_or(ThresholdTest::Less);
  const uint32_t threshold = U32(act, args, 4);
  const uint32_t color = U32(act, args, 5);
  const uint32_t mask = args.size() > 6 ? U32(act, args, 6) : 0xFFFFFFFFu;
  const bool copySource = act.toBoolean(Arg(args, 7));
  return Value(Threshold(*pixels, *block.source, block.area, test, threshold, color, mask, copySource));
}

Value PixelDissolveMethod(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.size() < 5 || !pixels) return Value(kFailed);
  const BlockArgs block = ReadBlock(act, *pixels, args);
  if (!block.source) return Value(block.error);
  const int32_t seed = I32(act, args, 3);
  const int32_t count = I32(act, args, 4);
  const uint32_t fill = U32(act, args, 5);
  return Value(PixelDissolve(*pixels, *block.source, block.area, block.source == pixels, seed, count, fill));
}

// A channel's table: the script's array, or the channel as it was when none is given.
void ReadTable(Activation& act, std::span<const Value> args, size_t index, int shift, uint32_t (&table)[256]) {
  Object* array = Arg(args, index).object();
  for (uint32_t i = 0; i < 256; ++i) {
    table[i] = array ? static_cast<uint32_t>(act.toInt32(Member(act, array, std::to_string(i)))) : i << shift;
  }
}

Value PaletteMapMethod(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.size() < 4 || !pixels) return Value(kFailed);
  const BlockArgs block = ReadBlock(act, *pixels, args);
  if (!block.source) return Value(block.error);
  PaletteTables tables;
  ReadTable(act, args, 3, 16, tables.red);
  ReadTable(act, args, 4, 8, tables.green);
  ReadTable(act, args, 5, 0, tables.blue);
  ReadTable(act, args, 6, 24, tables.alpha);
  PaletteMap(*pixels, *block.source, block.area, tables);
  return Value(kFailed);
}

// A multiplier in 1/256 as pixels use it: cut to 16 bits.
int32_t FixedMultiplier(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::clamp(value * 256.0, -32768.0, 32767.0));
}

int32_t FixedOffset(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::clamp(value, -32768.0, 32767.0));
}

PixelTransform FixedTransform(const StageColorTransform& t) {
  PixelTransform fixed;
  fixed.mult[0] = FixedMultiplier(t.redMult);
  fixed.mult[1] = FixedMultiplier(t.greenMult);
  fixed.mult[2] = FixedMultiplier(t.blueMult);
  fixed.mult[3] = FixedMultiplier(t.alphaMult);
  fixed.add[0] = FixedOffset(t.redAdd);
  fixed.add[1] = FixedOffset(t.greenAdd);
  fixed.add[2] = FixedOffset(t.blueAdd);
  fixed.add[3] = FixedOffset(t.alphaAdd);
  return fixed;
}

// draw(source, matrix, colorTransform, blendMode, clipRect, smoothing): only
// bitmaps are drawn here; clips need the renderer and answer as sources this
// method cannot draw (-2). Blending is normal and sampling nearest.
Value DrawMethod(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (!pixels) return Value(kFailed);
  const SourceArg source = SourceOf(act, args, 0, -3, -2);
  if (!source.pixels) return Value(source.error);
  DrawOptions options;
  if (Object* matrix = Arg(args, 1).object()) {
    const char* names[] = {"a", "b", "c", "d", "tx", "ty"};
    for (int i = 0; i < 6; ++i) options.matrix[i] = NumberMember(act, matrix, names[i]);
  }
  PixelTransform transform;
  if (auto* colors = dynamic_cast<ColorTransformObject*>(Arg(args, 2).object())) {
    transform = FixedTransform(colors->value);
    options.transform = &transform;
  }
  if (Object* clip = Arg(args, 4).object()) options.clip = RectOf(act, clip);
  // Drawing a bitmap into itself reads what it was before.
  if (source.pixels == pixels) {
    const BitmapPixels before = *pixels;
    DrawBitmap(*pixels, before, options);
  } else {
    DrawBitmap(*pixels, *source.pixels, options);
  }
  return Value();
}

Value ColorTransformMethod(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.size() < 2 || !pixels) return Value(kFailed);
  const std::optional<PixelRect> rect = RectOf(act, ObjectArg(act, args, 0));
  if (!rect) return Value(-2.0);
  auto* transform = dynamic_cast<ColorTransformObject*>(Arg(args, 1).object());
  if (!transform) return Value(-3.0);
  const PixelTransform fixed = FixedTransform(transform->value);
  // The far edges wrap as unsigned 32-bit numbers: a negative one reaches the far side.
  const int64_t right = static_cast<uint32_t>(static_cast<int32_t>(static_cast<uint32_t>(rect->x + rect->width)));
  const int64_t bottom = static_cast<uint32_t>(static_cast<int32_t>(static_cast<uint32_t>(rect->y + rect->height)));
  TransformColors(*pixels, std::max<int64_t>(rect->x, 0), std::max<int64_t>(rect->y, 0), right, bottom, fixed);
  return Value(kFailed);
}

Value HitTestMethod(Activation& act, Object* self, std::span<const Value> args) {
  BitmapPixels* pixels = LivePixels(self);
  if (args.size() < 3 || !pixels) return Value(kFailed);
  const std::optional<Point> topLeft = OwnPointOf(act, ObjectArg(act, args, 0));
  if (!topLeft) return Value(-2.0);
  const int threshold = std::clamp(I32(act, args, 1), 0, 255);
  Object* other = ObjectArg(act, args, 2);
  if (auto* bitmap = dynamic_cast<BitmapDataObject*>(other)) {
    if (!bitmap->pixels()) return Value(-3.0);
    std::optional<Point> secondPoint = OwnPointOf(act, ObjectArg(act, args, 3));
    if (!secondPoint && args.size() > 3) return Value(-4.0);
    const Point at = secondPoint.value_or(Point{});
    const int secondThreshold = std::clamp(I32(act, args, 4), 0, 255);
    return Value(HitTestBitmap(*pixels, topLeft->x, topLeft->y, threshold, *bitmap->pixels(), at.x, at.y,
                               secondThreshold));
  }
  if (!other) return Value(-3.0);
  const bool hasX = other->own("x"), hasY = other->own("y");
  const bool hasWidth = other->own("width"), hasHeight = other->own("height");
  if (!hasX || !hasY || hasWidth != hasHeight) return Value(-3.0);
  const int64_t x = static_cast<int64_t>(act.toInt32(Member(act, other, "x"))) - topLeft->x;
  const int64_t y = static_cast<int64_t>(act.toInt32(Member(act, other, "y"))) - topLeft->y;
  if (!hasWidth) return Value(HitTestPoint(*pixels, threshold, x, y));
  const PixelRect rect{x, y, act.toInt32(Member(act, other, "width")), act.toInt32(Member(act, other, "height"))};
  return Value(HitTestRect(*pixels, threshold, rect));
}

// BitmapData.loadBitmap(symbol): a transparent bitmap holding the library
// bitmap the film exports under that name; undefined when there is none.
Value LoadBitmap(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = act.targetClip();
  if (!clip || !self) return Value();
  std::optional<StageBitmap> bitmap = clip->libraryBitmap(act.toString(Arg(args, 0)));
  if (!bitmap || !SizeAllowed(act.version(), static_cast<uint32_t>(bitmap->width),
                               static_cast<uint32_t>(bitmap->height)) ||
      bitmap->premultiplied.size() != static_cast<size_t>(bitmap->width) * static_cast<size_t>(bitmap->height)) {
    return Value();
  }
  BitmapPixels pixels(bitmap->width, bitmap->height, true, 0);
  pixels.words() = std::move(bitmap->premultiplied);
  auto* made = static_cast<BitmapDataObject*>(MakeBitmapData(act, Member(act, self, "prototype").object()));
  made->setPixels(std::move(pixels));
  return Value(static_cast<Object*>(made));
}

}  // namespace

void InstallBitmapDataClass(Runtime& runtime) {
  Object* prototype =
      runtime.heap().make<NativePrototype>(runtime.prototypes().object, runtime.caseSensitive(), MakeBitmapData);
  const struct {
    const char* name;
    NativeFn get;
  } getters[] = {{"width", GetWidth}, {"height", GetHeight}, {"rectangle", GetRectangle},
                 {"transparent", GetTransparent}};
  // Writes to them are ignored: the size is the bitmap's own.
  for (const auto& getter : getters) {
    prototype->defineAccessor(getter.name, runtime.makeFunction(getter.get), runtime.makeFunction(IgnoreWrite), 0);
  }
  const NativeMethod methods[] = {
      {"getPixel", GetPixel, 0},
      {"setPixel", SetPixel, 0},
      {"fillRect", FillRectMethod, 0},
      {"copyPixels", CopyPixelsMethod, 0},
      {"scroll", ScrollMethod, 0},
      {"threshold", ThresholdMethod, 0},
      {"getPixel32", GetPixel32, 0},
      {"setPixel32", SetPixel32, 0},
      {"floodFill", FloodFillMethod, 0},
      {"getColorBoundsRect", GetColorBoundsRect, 0},
      {"colorTransform", ColorTransformMethod, 0},
      {"hitTest", HitTestMethod, 0},
      {"merge", MergeMethod, 0},
      {"noise", NoiseMethod, 0},
      {"copyChannel", CopyChannelMethod, 0},
      {"clone", Clone, 0},
      {"dispose", Dispose, 0},
      {"compare", CompareMethod, 0},
      {"pixelDissolve", PixelDissolveMethod, 0},
      {"paletteMap", PaletteMapMethod, 0},
      {"draw", DrawMethod, 0},
  };
  runtime.defineMethods(prototype, methods);
  FunctionObject* constructor = runtime.makeClass(ConstructBitmapData, ConstructBitmapData, prototype);
  constructor->setObjectMaker(MakeBitmapData);
  constructor->define("RED_CHANNEL", Value(static_cast<double>(kRed)));
  constructor->define("GREEN_CHANNEL", Value(static_cast<double>(kGreen)));
  constructor->define("BLUE_CHANNEL", Value(static_cast<double>(kBlue)));
  constructor->define("ALPHA_CHANNEL", Value(static_cast<double>(kAlpha)));
  constructor->define("loadBitmap", Value(static_cast<Object*>(runtime.makeFunction(LoadBitmap))));
  FlashPackage(runtime, "display")->define("BitmapData", Value(static_cast<Object*>(constructor)), kHidden);
}

}  // namespace avm1

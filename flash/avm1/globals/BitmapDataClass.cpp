// flash.display.BitmapData: a bitmap that scripts make and paint pixel by
// pixel. Methods answer negative numbers when they cannot run (too few
// arguments, a disposed bitmap, an argument of the wrong kind), as films
// expect.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "flash/avm1/BitmapOps.h"
#include "flash/avm1/Stage.h"
#include "flash/avm1/globals/BitmapDataObject.h"
#include "flash/avm1/globals/BitmapDataSupport.h"
#include "flash/avm1/globals/ColorTransformObject.h"
#include "flash/avm1/globals/GeomSupport.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

using namespace bitmapdata;

// The largest bitmap films of each version may make. Later versions allow
// more still; they keep this limit here, which bounds a bitmap to 64 MB.
bool SizeAllowed(int version, uint32_t width, uint32_t height) {
  // A zero side is refused in every version. Up to version 9 each side may be at most 2880. Later,
  // each side must be under 8192 and the pixel count under 16777216, so 8191 by 2048 passes while
  // 4096 by 4096, exactly 16777216, fails.
  if (width == 0 || height == 0) return false;
  if (version <= 9) return width <= 2880 && height <= 2880;
  return width < 0x2000 && height < 0x2000 && static_cast<uint64_t>(width) * height < 0x1000000;
}

// The object maker of both the prototype and the constructor: it makes a BitmapDataObject with no
// pixels, which the constructor then sizes.
Object* MakeBitmapData(Activation& act, Object* proto) {
  return act.runtime().heap().make<BitmapDataObject>(proto, act.runtime().caseSensitive());
}

// Makes a bitmap with the given pixels under the prototype of `like`, so a clone or a comparison
// result of a subclass instance shares that prototype.
Value NewWithPixels(Activation& act, Object* like, BitmapPixels pixels) {
  auto* made = static_cast<BitmapDataObject*>(MakeBitmapData(act, like->proto()));
  made->setPixels(std::move(pixels));
  return Value(static_cast<Object*>(made));
}

// Serves both as the call and the construct handler. On any failure it answers undefined and
// leaves the object without pixels, so its getters answer -1 and constructed() stays false.
Value ConstructBitmapData(Activation& act, Object* self, std::span<const Value> args) {
  auto* bitmap = dynamic_cast<BitmapDataObject*>(self);
  // Called again through super() on a bitmap that has its pixels, it leaves them.
  if (!bitmap || args.size() < 2 || bitmap->constructed()) return Value();
  // Sizes go through U32, so a width of -1 becomes 4294967295 and SizeAllowed refuses it.
  const uint32_t width = U32(act, args, 0);
  const uint32_t height = U32(act, args, 1);
  // Without these arguments the bitmap is transparent and the fill word is 0xFFFFFFFF.
  const bool transparent = args.size() > 2 ? act.toBoolean(args[2]) : true;
  const uint32_t fill = args.size() > 3 ? U32(act, args, 3) : 0xFFFFFFFFu;
  if (!SizeAllowed(act.version(), width, height)) return Value();
  bitmap->setPixels(BitmapPixels(static_cast<int>(width), static_cast<int>(height), transparent, fill));
  return Value(self);
}

Value IgnoreWrite(Activation&, Object*, std::span<const Value>) { return Value(); }

// A bitmap never sized, or already disposed, has no live pixels and answers kFailed (-1).
Value GetWidth(Activation&, Object* self, std::span<const Value>) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  return Value(pixels ? pixels->width() : kFailed);
}

Value GetHeight(Activation&, Object* self, std::span<const Value>) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  return Value(pixels ? pixels->height() : kFailed);
}

Value GetTransparent(Activation&, Object* self, std::span<const Value>) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  return pixels ? Value(pixels->transparent()) : Value(kFailed);
}

Value GetRectangle(Activation& act, Object* self, std::span<const Value>) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (!pixels) return Value(kFailed);
  // Made by whatever flash.geom.Rectangle is now; a script may have replaced it.
  const Value flash = Member(act, act.runtime().global(), "flash");
  const Value geom = Member(act, flash.object(), "geom");
  const Value rectangle = Member(act, geom.object(), "Rectangle");
  // If the script replaced Rectangle with something that cannot be called, the getter answers -1
  // rather than an object.
  if (!rectangle.isObject() || !rectangle.object()->isFunction()) return Value(kFailed);
  // The rectangle always starts at 0,0 and spans the whole bitmap.
  const Value args[] = {Value(0.0), Value(0.0), Value(pixels->width()), Value(pixels->height())};
  return Construct(act, rectangle.object(), args);
}

Value GetPixel(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (args.size() < 2 || !pixels) return Value(kFailed);
  const uint32_t x = U32(act, args, 0), y = U32(act, args, 1);
  // A negative coordinate wraps through U32 to a large unsigned value and fails contains, so the
  // pixel reads as 0 rather than -1.
  if (!pixels->contains(x, y)) return Value(0.0);
  // The alpha byte is masked off, so only the 24 colour bits come back.
  return Value(static_cast<double>(pixels->straightAt(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFF));
}

Value GetPixel32(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (args.size() < 2 || !pixels) return Value(kFailed);
  const uint32_t x = U32(act, args, 0), y = U32(act, args, 1);
  if (!pixels->contains(x, y)) return Value(0.0);
  // An opaque bitmap answers its word as stored: threshold may have copied a
  // translucent one into it.
  const int px = static_cast<int>(x), py = static_cast<int>(y);
  const uint32_t color = pixels->transparent() ? pixels->straightAt(px, py) : pixels->at(px, py);
  // The word is read as a signed 32-bit number, so any alpha of 0x80 or more gives a negative
  // result: 0xFF000000 reads as -16777216.
  return Value(static_cast<double>(static_cast<int32_t>(color)));
}

Value SetPixel(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (args.size() < 3 || !pixels) return Value(kFailed);
  const uint32_t x = U32(act, args, 0), y = U32(act, args, 1), color = U32(act, args, 2) & 0xFFFFFF;
  if (pixels->contains(x, y)) {
    // The pixel keeps its alpha.
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    // With a stored alpha of 0x80 and a colour of 0x123456, setStraight receives 0x80123456.
    pixels->setStraight(px, py, (pixels->at(px, py) & 0xFF000000u) | color);
  }
  // A pixel outside the bitmap is skipped, and the call still answers 0.
  return Value(0.0);
}

Value SetPixel32(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (args.size() < 3 || !pixels) return Value(kFailed);
  const uint32_t x = U32(act, args, 0), y = U32(act, args, 1), color = U32(act, args, 2);
  // Unlike setPixel, this writes the full word, alpha included.
  if (pixels->contains(x, y)) pixels->setStraight(static_cast<int>(x), static_cast<int>(y), color);
  return Value(0.0);
}

Value FillRectMethod(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (args.size() < 2 || !pixels) return Value(kFailed);
  // RectOf accepts any object with x, y, width and height, own or inherited; if one is missing,
  // the call answers -1 and paints nothing.
  const std::optional<PixelRect> rect = RectOf(act, ObjectArg(act, args, 0));
  if (!rect) return Value(kFailed);
  FillRect(*pixels, *rect, U32(act, args, 1));
  return Value(0.0);
}

Value FloodFillMethod(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (args.size() < 3 || !pixels) return Value(kFailed);
  const bool filled = FloodFill(*pixels, U32(act, args, 0), U32(act, args, 1), U32(act, args, 2));
  return Value(filled ? 1.0 : 0.0);
}

Value Clone(Activation& act, Object* self, std::span<const Value>) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (!pixels) return Value(kFailed);
  // The new bitmap takes self's prototype and the same pixels; a disposed source answers -1
  // instead.
  return NewWithPixels(act, self, *pixels);
}

Value Dispose(Activation&, Object* self, std::span<const Value>) {
  auto* bitmap = dynamic_cast<BitmapDataObject*>(self);
  // A second dispose, or one on a bitmap never sized, finds no pixels and answers -1; a successful
  // one answers undefined.
  if (!bitmap || !bitmap->pixels()) return Value(kFailed);
  bitmap->dispose();
  return Value();
}

Value NoiseMethod(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (args.empty() || !pixels) return Value(kFailed);
  const int32_t seed = I32(act, args, 0);
  const int low = std::clamp(I32(act, args, 1), 0, 255);
  const int high = args.size() > 2 ? std::clamp(I32(act, args, 2), 0, 255) : 255;
  // Only the four channel bits are kept. Without the argument, red, green and blue get noise and
  // alpha does not.
  const uint32_t channels = args.size() > 3 ? U32(act, args, 3) & 0x0F : (kRed | kGreen | kBlue);
  const bool gray = act.toBoolean(Arg(args, 4));
  // Both bounds are clamped to 0..255, and a high below low is raised to low: low 200 with high
  // 100 gives only 200.
  Noise(*pixels, seed, low, std::max(low, high), channels, gray);
  return Value(0.0);
}

Value ScrollMethod(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (args.size() < 2 || !pixels) return Value(kFailed);
  Scroll(*pixels, I32(act, args, 0), I32(act, args, 1));
  return Value(0.0);
}

Value CompareMethod(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  // The codes tell the cases apart: -1 for a disposed self or no argument, -2 when the argument is
  // no live bitmap, and -3 or -4 for a width or height mismatch.
  if (args.empty() || !pixels) return Value(-1.0);
  const std::shared_ptr<BitmapPixels> other = LivePixels(ObjectArg(act, args, 0));
  if (!other) return Value(-2.0);
  if (other->width() != pixels->width()) return Value(-3.0);
  if (other->height() != pixels->height()) return Value(-4.0);
  std::optional<BitmapPixels> difference = Compare(*pixels, *other);
  // 0 means Compare gave no bitmap; otherwise its result becomes a new bitmap with self's
  // prototype.
  if (!difference) return Value(0.0);
  return NewWithPixels(act, self, std::move(*difference));
}

Value GetColorBoundsRect(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (args.size() < 2 || !pixels) return Value(kFailed);
  // findColor defaults to true when only the mask and colour are given.
  const bool findColor = args.size() > 2 ? act.toBoolean(args[2]) : true;
  const PixelRect box = ColorBounds(*pixels, U32(act, args, 0), U32(act, args, 1), findColor);
  const Value rect[] = {Value(static_cast<double>(box.x)), Value(static_cast<double>(box.y)),
                        Value(static_cast<double>(box.width)), Value(static_cast<double>(box.height))};
  // Unlike the rectangle getter, this uses the Rectangle class kept in the runtime's prototypes,
  // so a script that replaces flash.geom.Rectangle does not change it.
  return Construct(act, act.runtime().prototypes().rectangleClass, rect);
}

Value HitTestMethod(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (args.size() < 3 || !pixels) return Value(kFailed);
  // The point must hold x and y itself; a missing or inherited pair answers -2.
  const std::optional<Point> topLeft = OwnPointOf(act, ObjectArg(act, args, 0));
  if (!topLeft) return Value(-2.0);
  // The alpha threshold is clamped to 0..255, so 300 acts as 255 and -5 as 0.
  const int threshold = std::clamp(I32(act, args, 1), 0, 255);
  Object* other = ObjectArg(act, args, 2);
  if (auto* bitmap = dynamic_cast<BitmapDataObject*>(other)) {
    const std::shared_ptr<BitmapPixels> otherPixels = bitmap->pixels();
    // A disposed bitmap as the other argument answers -3, the same code as an unusable object
    // below.
    if (!otherPixels) return Value(-3.0);
    std::optional<Point> secondPoint = OwnPointOf(act, ObjectArg(act, args, 3));
    // The second point is optional and defaults to 0,0 when left out, but a point given without
    // its own x and y answers -4.
    if (!secondPoint && args.size() > 3) return Value(-4.0);
    const Point at = secondPoint.value_or(Point{});
    const int secondThreshold = std::clamp(I32(act, args, 4), 0, 255);
    return Value(HitTestBitmap(*pixels, topLeft->x, topLeft->y, threshold, *otherPixels, at.x, at.y, secondThreshold));
  }
  if (!other) return Value(-3.0);
  const bool hasX = other->own("x"), hasY = other->own("y");
  const bool hasWidth = other->own("width"), hasHeight = other->own("height");
  // A plain object needs its own x and y, and either both width and height or neither; anything
  // else answers -3.
  if (!hasX || !hasY || hasWidth != hasHeight) return Value(-3.0);
  // The offset is taken in 64 bits, so x 2147483647 minus a top-left of -10 gives 2147483657
  // instead of overflowing.
  const int64_t x = static_cast<int64_t>(act.toInt32(Member(act, other, "x"))) - topLeft->x;
  const int64_t y = static_cast<int64_t>(act.toInt32(Member(act, other, "y"))) - topLeft->y;
  if (!hasWidth) return Value(HitTestPoint(*pixels, threshold, x, y));
  const PixelRect rect{x, y, act.toInt32(Member(act, other, "width")), act.toInt32(Member(act, other, "height"))};
  return Value(HitTestRect(*pixels, threshold, rect));
}

// BitmapData.loadBitmap(symbol): a transparent bitmap holding the library
// bitmap the film exports under that name; undefined when there is none.
Value LoadBitmap(Activation& act, Object* self, std::span<const Value> args) {
  // The library is that of the clip the calling code targets; with no such clip, or with no this,
  // the call answers undefined.
  StageClip* clip = act.targetClip();
  if (!clip || !self) return Value();
  std::optional<StageBitmap> bitmap = clip->libraryBitmap(act.toString(Arg(args, 0)));
  if (!bitmap ||
      !SizeAllowed(act.version(), static_cast<uint32_t>(bitmap->width), static_cast<uint32_t>(bitmap->height)) ||
      bitmap->premultiplied.size() != static_cast<size_t>(bitmap->width) * static_cast<size_t>(bitmap->height)) {
    return Value();
  }
  // The bitmap is made transparent with a zero fill, and its words are then replaced by the
  // library bitmap's premultiplied words.
  BitmapPixels pixels(bitmap->width, bitmap->height, true, 0);
  pixels.words() = std::move(bitmap->premultiplied);
  // The prototype is read from the `prototype` member of the function loadBitmap was called on.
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
  } getters[] = {
      {"width", GetWidth}, {"height", GetHeight}, {"rectangle", GetRectangle}, {"transparent", GetTransparent}};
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
  // ConstructBitmapData handles both a plain call and `new`, and it sizes only a self that is a
  // BitmapDataObject.
  FunctionObject* constructor = runtime.makeClass(ConstructBitmapData, ConstructBitmapData, prototype);
  constructor->setObjectMaker(MakeBitmapData);
  // The channel constants are the same kRed..kAlpha bits that noise masks its channel argument
  // with.
  constructor->define("RED_CHANNEL", Value(static_cast<double>(kRed)));
  constructor->define("GREEN_CHANNEL", Value(static_cast<double>(kGreen)));
  constructor->define("BLUE_CHANNEL", Value(static_cast<double>(kBlue)));
  constructor->define("ALPHA_CHANNEL", Value(static_cast<double>(kAlpha)));
  constructor->define("loadBitmap", Value(static_cast<Object*>(runtime.makeFunction(LoadBitmap))));
  // The class is defined hidden on the flash.display package, not on the global object.
  FlashPackage(runtime, "display")->define("BitmapData", Value(static_cast<Object*>(constructor)), kHidden);
}

}  // namespace avm1

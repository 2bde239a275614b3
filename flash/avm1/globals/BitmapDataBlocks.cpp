// BitmapData's methods that read a block of a source bitmap: copies,
// channel and palette work, merges, thresholds, dissolves, draw, and the
// colour transform of an area.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "flash/avm1/globals/BitmapDataSupport.h"
#include "flash/avm1/globals/ColorTransformObject.h"

namespace avm1::bitmapdata {

Value CopyPixelsMethod(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  // Fewer than three arguments or a bitmap without live pixels fail before anything else is read.
  if (args.size() < 3 || !pixels) return Value(kFailed);
  const BlockArgs block = ReadBlock(act, *pixels, args);
  if (!block.source) return Value(block.error);
  const std::shared_ptr<BitmapPixels> alpha = LivePixels(ObjectArg(act, args, 3));
  if (alpha) {
    const Point at = PointOf(act, ObjectArg(act, args, 4));
    // With an alpha bitmap, mergeAlpha defaults to true. The alpha bitmap is read from the given
    // point, offset by the origin of the source rectangle.
    const bool mergeAlpha = args.size() >= 6 ? act.toBoolean(args[5]) : true;
    const AlphaSource alphaSource{alpha.get(), at.x, at.y, block.rect.x, block.rect.y};
    CopyPixelsWithAlpha(*pixels, *block.source, block.area, alphaSource, mergeAlpha);
    return Value(0.0);
  }
  // Without an alpha bitmap the copy replaces unless mergeAlpha is given and true.
  const bool mergeAlpha = args.size() >= 6 && act.toBoolean(args[5]);
  CopyPixels(*pixels, *block.source, block.area, mergeAlpha);
  return Value(0.0);
}

Value CopyChannelMethod(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (args.size() < 5 || !pixels) return Value(kFailed);
  const SourceArg source = SourceOf(act, args, 0, -3, -2);
  if (!source.pixels) return Value(source.error);
  const std::optional<PixelRect> rect = RectOf(act, ObjectArg(act, args, 1));
  // A missing or unreadable rectangle answers -4.
  if (!rect) return Value(-4.0);
  Object* point = ObjectArg(act, args, 2);
  const uint32_t from = U32(act, args, 3), to = U32(act, args, 4);
  const Point at{act.toInt32(Member(act, point, "x")), act.toInt32(Member(act, point, "y"))};
  // The copy area comes from ClipCopy, which gets both bitmaps, the rectangle and the destination
  // point.
  CopyChannel(*pixels, *source.pixels, ClipCopy(*pixels, *source.pixels, *rect, at.x, at.y), from, to);
  return Value(kFailed);
}

Value MergeMethod(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (args.size() < 6 || !pixels) return Value(kFailed);
  const BlockArgs block = ReadBlock(act, *pixels, args);
  if (!block.source) return Value(block.error);
  // Red, green and blue come from arguments 3 to 5, and alpha defaults to 255 when a seventh
  // argument is absent.
  const int mults[4] = {I32(act, args, 3), I32(act, args, 4), I32(act, args, 5),
                        args.size() > 6 ? I32(act, args, 6) : 255};
  Merge(*pixels, *block.source, block.area, mults);
  return Value(kFailed);
}

Value ThresholdMethod(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (args.size() < 5 || !pixels) return Value(kFailed);
  const BlockArgs block = ReadBlock(act, *pixels, args);
  if (!block.source) return Value(block.error);
  // An operation string that does not parse falls back to Less. The mask defaults to all 32 bits.
  const ThresholdTest test = ParseThresholdTest(act.toString(Arg(args, 3))).value_or(ThresholdTest::Less);
  const uint32_t threshold = U32(act, args, 4);
  const uint32_t color = U32(act, args, 5);
  const uint32_t mask = args.size() > 6 ? U32(act, args, 6) : 0xFFFFFFFFu;
  const bool copySource = act.toBoolean(Arg(args, 7));
  return Value(Threshold(*pixels, *block.source, block.area, test, threshold, color, mask, copySource));
}

Value PixelDissolveMethod(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (args.size() < 5 || !pixels) return Value(kFailed);
  const BlockArgs block = ReadBlock(act, *pixels, args);
  if (!block.source) return Value(block.error);
  const int32_t seed = I32(act, args, 3);
  const int32_t count = I32(act, args, 4);
  const uint32_t fill = U32(act, args, 5);
  // PixelDissolve is told whether the source is the same pixel store as the destination.
  return Value(PixelDissolve(*pixels, *block.source, block.area, block.source == pixels, seed, count, fill));
}

namespace {

// A channel's table: the script's array, or the channel as it was when none is given.
void ReadTable(Activation& act, std::span<const Value> args, size_t index, int shift, uint32_t (&table)[256]) {
  Object* array = Arg(args, index).object();
  for (uint32_t i = 0; i < 256; ++i) {
    // Array entries go through toInt32 and are then read as unsigned, so -1 becomes 0xFFFFFFFF.
    // Without an array, red uses i << 16, so 0x80 maps to 0x800000.
    table[i] = array ? static_cast<uint32_t>(act.toInt32(Member(act, array, std::to_string(i)))) : i << shift;
  }
}

}  // namespace

Value PaletteMapMethod(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (args.size() < 4 || !pixels) return Value(kFailed);
  const BlockArgs block = ReadBlock(act, *pixels, args);
  if (!block.source) return Value(block.error);
  PaletteTables tables;
  // Tables come from arguments 3 to 6, in the order red, green, blue and alpha.
  ReadTable(act, args, 3, 16, tables.red);
  ReadTable(act, args, 4, 8, tables.green);
  ReadTable(act, args, 5, 0, tables.blue);
  ReadTable(act, args, 6, 24, tables.alpha);
  PaletteMap(*pixels, *block.source, block.area, tables);
  return Value(kFailed);
}

namespace {

// A multiplier in 1/256 as pixels use it: cut to 16 bits.
int32_t FixedMultiplier(double value) {
  if (std::isnan(value)) return 0;
  // For example, 1.0 gives 256, 0.999 gives 255 because the cast truncates, and 200 clamps to
  // 32767.
  return static_cast<int32_t>(std::clamp(value * 256.0, -32768.0, 32767.0));
}

int32_t FixedOffset(double value) {
  if (std::isnan(value)) return 0;
  // Offsets are clamped without scaling, so 300.7 gives 300.
  return static_cast<int32_t>(std::clamp(value, -32768.0, 32767.0));
}

PixelTransform FixedTransform(const StageColorTransform& t) {
  PixelTransform fixed;
  // Index 0 is red, 1 green, 2 blue and 3 alpha.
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

}  // namespace

// draw(source, matrix, colorTransform, blendMode, clipRect, smoothing): only
// bitmaps are drawn here; clips need the renderer and answer as sources this
// method cannot draw (-2). Blending is normal and sampling nearest.
Value DrawMethod(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (!pixels) return Value(kFailed);
  const SourceArg source = SourceOf(act, args, 0, -3, -2);
  if (!source.pixels) return Value(source.error);
  DrawOptions options;
  // Matrix members a, b, c, d, tx and ty fill options.matrix[0..5]. Without a matrix object, the
  // defaults of DrawOptions stay. Arguments 3 and 5 are not read.
  if (Object* matrix = Arg(args, 1).object()) {
    const char* names[] = {"a", "b", "c", "d", "tx", "ty"};
    for (int i = 0; i < 6; ++i) options.matrix[i] = NumberMember(act, matrix, names[i]);
  }
  PixelTransform transform;
  // Only a ColorTransformObject is applied; any other object is ignored. The pointer refers to
  // `transform`, which lives until DrawBitmap returns.
  if (auto* colors = dynamic_cast<ColorTransformObject*>(Arg(args, 2).object())) {
    transform = FixedTransform(colors->value);
    options.transform = &transform;
  }
  if (Object* clip = Arg(args, 4).object()) options.clip = RectOf(act, clip);
  // Drawing a bitmap into itself reads what it was before.
  if (source.pixels == pixels) {
    // This copies the whole bitmap first, so the copy costs as much memory as the destination.
    const BitmapPixels before = *pixels;
    DrawBitmap(*pixels, before, options);
  } else {
    DrawBitmap(*pixels, *source.pixels, options);
  }
  return Value();
}

Value ColorTransformMethod(Activation& act, Object* self, std::span<const Value> args) {
  const std::shared_ptr<BitmapPixels> pixels = LivePixels(self);
  if (args.size() < 2 || !pixels) return Value(kFailed);
  const std::optional<PixelRect> rect = RectOf(act, ObjectArg(act, args, 0));
  // A bad rectangle answers -2, and an argument that is not a ColorTransformObject answers -3.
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

}  // namespace avm1::bitmapdata

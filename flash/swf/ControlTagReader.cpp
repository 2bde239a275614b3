#include "flash/swf/ControlTagReader.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "flash/swf/RecordReader.h"

namespace swf {

namespace {

float ReadFloat(BitReader& in) { return std::bit_cast<float>(in.u32()); }

// The flags byte that ends shadows and glows (inner, knockout, composite
// source, then five bits of passes) and, with `onTop` and four bits of
// passes, bevels.
void ReadFilterFlags(BitReader& in, Filter& filter, bool bevel) {
  const uint8_t flags = in.u8();
  filter.inner = flags & 0x80;
  filter.knockout = flags & 0x40;
  filter.hideObject = !(flags & 0x20);
  if (bevel) filter.onTop = flags & 0x10;
  filter.passes = bevel ? flags & 0x0F : flags & 0x1F;
}

// Blur, angle, distance and strength as shadows, bevels and gradient filters store them.
void ReadShadowFields(BitReader& in, Filter& filter) {
  filter.blurX = in.fixed16();
  filter.blurY = in.fixed16();
  filter.angle = in.fixed16();
  filter.distance = in.fixed16();
  filter.strength = in.fixed8();
}

// One entry of a filter list; nothing for a filter kind whose size is
// unknown (nothing after it can be read then).
std::optional<Filter> ReadFilter(BitReader& in) {
  const uint8_t kind = in.u8();
  Filter filter;
  switch (kind) {
    case 0:
      filter.kind = FilterKind::DropShadow;
      filter.color = ReadRgba(in);
      ReadShadowFields(in, filter);
      ReadFilterFlags(in, filter, false);
      break;
    case 1: {
      filter.kind = FilterKind::Blur;
      filter.blurX = in.fixed16();
      filter.blurY = in.fixed16();
      filter.passes = in.u8() >> 3;
      break;
    }
    case 2:
      filter.kind = FilterKind::Glow;
      filter.color = ReadRgba(in);
      filter.blurX = in.fixed16();
      filter.blurY = in.fixed16();
      filter.strength = in.fixed8();
      ReadFilterFlags(in, filter, false);
      break;
    case 3:
      // The highlight comes first, whatever the format's old description says.
      filter.kind = FilterKind::Bevel;
      filter.highlight = ReadRgba(in);
      filter.color = ReadRgba(in);
      ReadShadowFields(in, filter);
      ReadFilterFlags(in, filter, true);
      break;
    case 4:
    case 7: {
      filter.kind = kind == 4 ? FilterKind::GradientGlow : FilterKind::GradientBevel;
      const size_t count = in.u8();
      filter.gradient.resize(count);
      for (GradientStop& stop : filter.gradient) stop.color = ReadRgba(in);
      for (GradientStop& stop : filter.gradient) stop.ratio = in.u8();
      ReadShadowFields(in, filter);
      ReadFilterFlags(in, filter, true);
      break;
    }
    case 5: {
      filter.kind = FilterKind::Convolution;
      filter.matrixX = in.u8();
      filter.matrixY = in.u8();
      filter.divisor = ReadFloat(in);
      filter.bias = ReadFloat(in);
      const size_t count = size_t(filter.matrixX) * size_t(filter.matrixY);
      if (count * 4 > in.remaining()) {
        in.fail();
        return std::nullopt;
      }
      filter.kernel.resize(count);
      for (float& number : filter.kernel) number = ReadFloat(in);
      filter.defaultColor = ReadRgba(in);
      const uint8_t flags = in.u8();
      filter.clamp = flags & 0x02;
      filter.preserveAlpha = flags & 0x01;
      break;
    }
    case 6:
      filter.kind = FilterKind::ColorMatrix;
      for (float& number : filter.colorMatrix) number = ReadFloat(in);
      break;
    default:
      in.fail();
      return std::nullopt;
  }
  if (!in.ok()) return std::nullopt;
  filter.clampSettings();
  return filter;
}

}  // namespace

// The clip actions that end a PlaceObject2 or 3: a reserved word, the union
// of all events, then records of events, size and actions up to a zero
// event field. A record that overruns the tag ends the list.
void ReadClipActions(BitReader& in, int filmVersion, std::vector<ClipAction>& actions) {
  const auto events = [&] { return filmVersion >= 6 ? in.u32() : static_cast<uint32_t>(in.u16()); };
  in.u16();
  events();
  while (in.ok() && !in.atEnd()) {
    ClipAction action;
    action.events = events();
    if (action.events == 0 || !in.ok()) return;
    size_t size = in.u32();
    if (action.events & ClipEventKeyPress) {
      action.keyCode = in.u8();
      size = size > 0 ? size - 1 : 0;
    }
    if (size > in.remaining()) {
      in.fail();
      return;
    }
    const std::span<const uint8_t> bytes = in.bytes(size);
    action.code = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
    actions.push_back(std::move(action));
  }
}

PlaceObjectTag ReadPlaceObject(BitReader& in, int version, int filmVersion) {
  PlaceObjectTag tag;
  tag.version = version;
  if (version == 1) {
    tag.characterId = in.u16();
    tag.depth = in.u16();
    tag.matrix = ReadMatrix(in);
    if (!in.atEnd()) tag.colorTransform = ReadColorTransform(in);
    return tag;
  }
  const uint8_t flags = in.u8();
  const uint8_t flags3 = version >= 3 ? in.u8() : 0;
  tag.hasClipActions = flags & 0x80;
  tag.move = flags & 0x01;
  tag.depth = in.u16();
  // PlaceObject3 names a class to place, or an image together with a character.
  const bool hasImage = flags3 & 0x10;
  if ((flags3 & 0x08) || (hasImage && (flags & 0x02))) tag.className = in.string();
  if (flags & 0x02) tag.characterId = in.u16();
  if (flags & 0x04) tag.matrix = ReadMatrix(in);
  if (flags & 0x08) tag.colorTransform = ReadColorTransformWithAlpha(in);
  if (flags & 0x10) tag.ratio = in.u16();
  if (flags & 0x20) tag.name = in.string();
  if (flags & 0x40) tag.clipDepth = in.u16();
  if (version >= 3) {
    if (flags3 & 0x01) {
      tag.hasFilters = true;
      tag.filters = ReadFilterList(in);
    }
    if (flags3 & 0x02) tag.blendMode = in.u8();
    if (flags3 & 0x04) tag.cacheAsBitmap = in.u8() != 0;
    if (flags3 & 0x20) in.u8();  // visible
    if (flags3 & 0x40) tag.opaqueBackground = ReadRgba(in);
  }
  // Clip actions (event handlers) come last; a broken list keeps what came before.
  if (tag.hasClipActions && in.ok()) {
    BitReader rest = in.sub(in.remaining());
    ReadClipActions(rest, filmVersion, tag.clipActions);
  }
  return tag;
}

RemoveObjectTag ReadRemoveObject(BitReader& in, int version) {
  RemoveObjectTag tag;
  if (version == 1) tag.characterId = in.u16();
  tag.depth = in.u16();
  return tag;
}

SetBackgroundColorTag ReadSetBackgroundColor(BitReader& in) { return SetBackgroundColorTag{ReadRgb(in)}; }

FileAttributesTag ReadFileAttributes(BitReader& in) {
  const uint8_t flags = in.u8();
  FileAttributesTag tag;
  tag.useDirectBlit = flags & 0x40;
  tag.useGpu = flags & 0x20;
  tag.hasMetadata = flags & 0x10;
  tag.actionScript3 = flags & 0x08;
  tag.useNetwork = flags & 0x01;
  return tag;
}

std::string ReadFrameLabel(BitReader& in) { return in.string(); }

std::vector<std::pair<uint16_t, std::string>> ReadExportAssets(BitReader& in) {
  const unsigned count = in.u16();
  std::vector<std::pair<uint16_t, std::string>> exports;
  // Each entry takes at least three bytes: the count cannot ask for more.
  exports.reserve(std::min<size_t>(count, in.remaining() / 3));
  for (unsigned i = 0; i < count && in.ok(); ++i) {
    const uint16_t id = in.u16();
    std::string name = in.string();
    if (in.ok()) exports.emplace_back(id, std::move(name));
  }
  return exports;
}

std::vector<Filter> ReadFilterList(BitReader& in) {
  const unsigned count = in.u8();
  std::vector<Filter> filters;
  for (unsigned i = 0; i < count && in.ok(); ++i) {
    std::optional<Filter> filter = ReadFilter(in);
    if (!filter) break;
    filters.push_back(std::move(*filter));
  }
  return filters;
}

}  // namespace swf

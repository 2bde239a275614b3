#include "flash/swf/ControlTagReader.h"

#include <algorithm>

#include "flash/swf/RecordReader.h"

namespace swf {

namespace {

// Skips one entry of a PlaceObject3 filter list; false for a filter kind
// whose size is unknown (nothing after it can be read then).
bool skipFilter(BitReader& in) {
  const uint8_t kind = in.u8();
  switch (kind) {
    case 0:  // drop shadow: colour, blur x/y, angle, distance, strength, flags
      in.skip(4 + 4 + 4 + 4 + 4 + 2 + 1);
      return true;
    case 1:  // blur: blur x/y, passes
      in.skip(4 + 4 + 1);
      return true;
    case 2:  // glow: colour, blur x/y, strength, flags
      in.skip(4 + 4 + 4 + 2 + 1);
      return true;
    case 3:  // bevel: two colours, blur x/y, angle, distance, strength, flags
      in.skip(4 + 4 + 4 + 4 + 4 + 4 + 2 + 1);
      return true;
    case 4:    // gradient glow
    case 7: {  // gradient bevel: colours and ratios, then as bevel without colours
      const size_t colours = in.u8();
      in.skip(colours * 5 + 4 + 4 + 4 + 4 + 2 + 1);
      return true;
    }
    case 5: {  // convolution: matrix size, divisor, bias, matrix, colour, flags
      const size_t columns = in.u8();
      const size_t rows = in.u8();
      in.skip(4 + 4 + columns * rows * 4 + 4 + 1);
      return true;
    }
    case 6:  // colour matrix: 20 floats
      in.skip(20 * 4);
      return true;
    default:
      in.fail();
      return false;
  }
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
      const unsigned count = in.u8();
      for (unsigned i = 0; i < count && in.ok(); ++i) {
        if (!skipFilter(in)) break;
      }
    }
    if (flags3 & 0x02) tag.blendMode = in.u8();
    if (flags3 & 0x04) tag.cacheAsBitmap = in.u8() != 0;
    if (flags3 & 0x20) in.u8();      // visible
    if (flags3 & 0x40) ReadRgba(in);  // opaque background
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

void SkipFilterList(BitReader& in) {
  const unsigned count = in.u8();
  for (unsigned i = 0; i < count && in.ok(); ++i) {
    if (!skipFilter(in)) break;
  }
}

}  // namespace swf

/*
 * Builds bitmap tag bodies with a BitWriter and passes each to TagWriter::tag under its tag code,
 * returning the writer for chaining. The lossless writer picks its tag from bitmap.version. The
 * JPEG writers put the character id before the picture bytes, and JPEG3 also puts the picture
 * length, so a reader can tell where the alpha begins.
 */
#include "flash/swf/writer/BitmapWriter.h"

namespace swf::writer {

namespace {
constexpr uint16_t kDefineBits = 6;
constexpr uint16_t kJpegTables = 8;
constexpr uint16_t kDefineBitsLossless = 20;
constexpr uint16_t kDefineBitsJpeg2 = 21;
constexpr uint16_t kDefineBitsJpeg3 = 35;
constexpr uint16_t kDefineBitsLossless2 = 36;
}  // namespace

TagWriter& DefineBitsLossless(TagWriter& tags, uint16_t characterId, const LosslessBitmap& bitmap,
                              std::span<const uint8_t> compressedOverride) {
  BitWriter out;
  out.u16(characterId);
  out.u8(bitmap.layout);
  out.u16(bitmap.width);
  out.u16(bitmap.height);
  // Only colour-mapped bitmaps write the table size, stored as one less than the count, so 2
  // entries are written as 1.
  if (bitmap.layout == 3) out.u8(static_cast<uint8_t>(bitmap.tableEntries - 1));
  // An empty override means the pixels are compressed. Any other override is written in their
  // place, unchanged.
  if (compressedOverride.empty()) {
    out.bytes(ZlibCompress(bitmap.pixels));
  } else {
    out.bytes(compressedOverride);
  }
  return tags.tag(bitmap.version >= 2 ? kDefineBitsLossless2 : kDefineBitsLossless, out.data());
}

TagWriter& JpegTables(TagWriter& tags, std::span<const uint8_t> tables) { return tags.tag(kJpegTables, tables); }

namespace {
// DefineBits and DefineBitsJpeg2 differ only in the tag code passed here.
TagWriter& PictureTag(TagWriter& tags, uint16_t code, uint16_t characterId, std::span<const uint8_t> picture) {
  BitWriter out;
  out.u16(characterId);
  out.bytes(picture);
  return tags.tag(code, out.data());
}
}  // namespace

TagWriter& DefineBits(TagWriter& tags, uint16_t characterId, std::span<const uint8_t> picture) {
  return PictureTag(tags, kDefineBits, characterId, picture);
}

TagWriter& DefineBitsJpeg2(TagWriter& tags, uint16_t characterId, std::span<const uint8_t> picture) {
  return PictureTag(tags, kDefineBitsJpeg2, characterId, picture);
}

TagWriter& DefineBitsJpeg3(TagWriter& tags, uint16_t characterId, std::span<const uint8_t> picture,
                           std::span<const uint8_t> compressedAlpha) {
  BitWriter out;
  out.u16(characterId);
  // The u32 length lets the alpha be located. For a 14-byte picture, the alpha starts at body byte
  // 2 + 4 + 14 = 20.
  out.u32(static_cast<uint32_t>(picture.size()));
  out.bytes(picture);
  out.bytes(compressedAlpha);
  return tags.tag(kDefineBitsJpeg3, out.data());
}

}  // namespace swf::writer

#pragma once
// Writes the bitmap tags for test films: JPEG-family tags around picture
// bytes given (see PictureFixtures.h for making them) and lossless bitmaps
// from their uncompressed pixel bytes.
#include <cstdint>
#include <span>
#include <vector>

#include "flash/swf/writer/SwfWriter.h"

namespace swf::writer {

struct LosslessBitmap {
  int version = 1;     // 1: DefineBitsLossless, 2: DefineBitsLossless2
  uint8_t layout = 5;  // 3 colour-mapped, 4 15-bit, 5 32-bit
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t tableEntries = 0;  // colour-mapped only
  // Uncompressed, as the format lays it out: the colour table, then the rows.
  std::vector<uint8_t> pixels;
};

// The tag with `bitmap.pixels` compressed; `compressedOverride` replaces the
// compressed bytes as they stand (for broken data).
TagWriter& DefineBitsLossless(TagWriter& tags, uint16_t characterId, const LosslessBitmap& bitmap,
                              std::span<const uint8_t> compressedOverride = {});
TagWriter& JpegTables(TagWriter& tags, std::span<const uint8_t> tables);
TagWriter& DefineBits(TagWriter& tags, uint16_t characterId, std::span<const uint8_t> picture);
TagWriter& DefineBitsJpeg2(TagWriter& tags, uint16_t characterId, std::span<const uint8_t> picture);
// `compressedAlpha` goes in as it stands (zlib data, or broken on purpose).
TagWriter& DefineBitsJpeg3(TagWriter& tags, uint16_t characterId, std::span<const uint8_t> picture,
                           std::span<const uint8_t> compressedAlpha);

}  // namespace swf::writer

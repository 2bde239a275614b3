#pragma once
// Bitmap characters (DefineBits, DefineBitsJPEG2/3/4, DefineBitsLossless and
// DefineBitsLossless2). They are kept as the film stores them, compressed;
// pictures are decoded where they are drawn, once (flash/render).
#include <cstdint>
#include <vector>

#include "flash/swf/Definitions.h"

namespace swf {

// The largest bitmap a film may define: wider, taller or larger ones are
// refused before anything is allocated for them.
constexpr uint32_t kMostBitmapSide = 8191;
constexpr uint32_t kMostBitmapPixels = 16777215;

enum class BitmapFormat {
  Jpeg,      // `encoded` holds one well-formed JPEG stream
  Png,       // `encoded` holds a PNG file (DefineBitsJPEG2 and later may carry one)
  Gif,       // `encoded` holds a GIF file (likewise)
  Lossless,  // zlib-compressed pixels, see the lossless fields
};

enum class LosslessLayout : uint8_t {
  ColorMapped = 3,  // one byte per pixel into a colour table, rows padded to 4 bytes
  Rgb15 = 4,        // 16 bits per pixel, rows padded to 4 bytes (DefineBitsLossless only)
  Rgb32 = 5,        // 4 bytes per pixel: pad/alpha, red, green, blue
};

struct BitmapDefinition : Character {
  explicit BitmapDefinition(uint16_t characterId) : Character(CharacterKind::Bitmap, characterId) {}

  uint16_t tagCode = 0;
  BitmapFormat format = BitmapFormat::Jpeg;

  // The JPEG family: the picture file, and for DefineBitsJPEG3/4 a JPEG's
  // zlib-compressed alpha plane (one byte per pixel, rows not padded).
  std::vector<uint8_t> encoded;
  std::vector<uint8_t> compressedAlpha;

  // Lossless bitmaps. With `hasAlpha` (DefineBitsLossless2) colours carry an
  // alpha and are premultiplied by it; otherwise every pixel is opaque.
  LosslessLayout layout = LosslessLayout::Rgb32;
  bool hasAlpha = false;
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t colorTableSize = 0;  // entries in the colour table (ColorMapped only)
  std::vector<uint8_t> compressedPixels;
};

}  // namespace swf

#pragma once
// Turning the compressed pixels of bitmap characters into plain pixels,
// without any toolkit: lossless bitmaps and the alpha planes of JPEG3/4.
// Decompression is bounded by the bitmap's own size.
#include <cstdint>
#include <string>
#include <vector>

#include "flash/swf/BitmapDefinitions.h"

namespace swf {

struct BitmapPixels {
  uint32_t width = 0;
  uint32_t height = 0;
  // Row after row, premultiplied 0xAARRGGBB. Empty when nothing could be decoded.
  std::vector<uint32_t> argb;
  // Why not everything could be decoded; pixels beyond the data are transparent.
  std::string problem;
};

// The pixels of a lossless bitmap (DefineBitsLossless/Lossless2).
BitmapPixels DecodeLosslessBitmap(const BitmapDefinition& bitmap);

// The alpha plane of a DefineBitsJPEG3/4 picture of `width` x `height`:
// exactly one byte per pixel, or empty when the plane is missing, broken or
// shorter than the picture (the picture is then shown opaque).
std::vector<uint8_t> InflateAlphaPlane(const BitmapDefinition& bitmap, uint32_t width, uint32_t height);

// Whether a picture of this size is allowed (see kMostBitmapSide).
bool BitmapSizeAllowed(uint64_t width, uint64_t height);

}  // namespace swf

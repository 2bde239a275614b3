/*
 * Turns lossless bitmap characters into 32-bit ARGB pixels and inflates JPEG alpha planes.
 * DecodeLosslessBitmap checks the size, works out how many bytes the zlib data should hold (colour
 * table, then rows), inflates them, builds a 256-entry table for colour-mapped images, then
 * converts row by row, leaving any pixel the data does not reach at 0. Both functions refuse sizes
 * outside BitmapSizeAllowed before inflating.
 */
#include "flash/swf/BitmapPixels.h"

#include <algorithm>

#include "flash/swf/Decompress.h"

namespace swf {

namespace {

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Premultiplied colours cannot exceed their alpha; a film may say otherwise,
// and such values would overflow when blended.
uint32_t PremultipliedArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return Argb(a, std::min(r, a), std::min(g, a), std::min(b, a));
}

// Rounds up to a multiple of 4: 3 bytes give 4, 8 give 8.
size_t PaddedRow(size_t bytes) { return (bytes + 3) & ~size_t(3); }

size_t BytesPerPixel(LosslessLayout layout) {
  switch (layout) {
    case LosslessLayout::ColorMapped:
      return 1;
    case LosslessLayout::Rgb15:
      return 2;
    case LosslessLayout::Rgb32:
      break;
  }
  return 4;
}

}  // namespace

// The sides are 64-bit so their product cannot overflow; 4096 by 4096 (16777216 pixels) is refused
// though each side is allowed.
bool BitmapSizeAllowed(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kMostBitmapSide && height <= kMostBitmapSide &&
         width * height <= kMostBitmapPixels;
}

BitmapPixels DecodeLosslessBitmap(const BitmapDefinition& bitmap) {
  BitmapPixels out;
  if (!BitmapSizeAllowed(bitmap.width, bitmap.height)) {
    out.problem = "the bitmap's size is not allowed";
    return out;
  }
  const size_t width = bitmap.width;
  const size_t height = bitmap.height;
  const bool mapped = bitmap.layout == LosslessLayout::ColorMapped;
  const size_t entryBytes = bitmap.hasAlpha ? 4 : 3;
  const size_t tableBytes = mapped ? size_t(bitmap.colorTableSize) * entryBytes : 0;
  const size_t pixelBytes = BytesPerPixel(bitmap.layout);
  // Rgb32 rows are not padded: for width 3, ColorMapped rows take 4 bytes, Rgb15 rows 8 and Rgb32
  // rows 12.
  const size_t rowBytes = bitmap.layout == LosslessLayout::Rgb32 ? width * 4 : PaddedRow(width * pixelBytes);
  const size_t expected = tableBytes + rowBytes * height;

  const Decompressed data = InflateZlib(bitmap.compressedPixels, expected);
  // Short data is recorded as a problem, but decoding goes on with whatever was inflated.
  if (data.data.size() < expected) {
    out.problem = data.complete ? "the bitmap's pixel data is too short" : "the bitmap's pixel data is broken: " + data.error;
  }
  const std::vector<uint8_t>& bytes = data.data;
  const auto byteAt = [&bytes](size_t index) -> uint32_t { return index < bytes.size() ? bytes[index] : 0; };

  std::vector<uint32_t> table;
  if (mapped) {
    table.resize(256, 0);  // indices past the table's end are transparent
    for (size_t i = 0; i < bitmap.colorTableSize && i < table.size(); ++i) {
      const size_t at = i * entryBytes;
      // A table cut short by the data leaves its remaining entries transparent.
      if (at + entryBytes > bytes.size()) break;
      table[i] = bitmap.hasAlpha ? PremultipliedArgb(byteAt(at + 3), byteAt(at), byteAt(at + 1), byteAt(at + 2))
                                 : Argb(255, byteAt(at), byteAt(at + 1), byteAt(at + 2));
    }
  }

  out.width = bitmap.width;
  out.height = bitmap.height;
  out.argb.assign(width * height, 0);
  const size_t available = bytes.size() > tableBytes ? bytes.size() - tableBytes : 0;
  for (size_t y = 0; y < height; ++y) {
    const size_t rowStart = tableBytes + y * rowBytes;
    if (y * rowBytes >= available) break;  // the rest stays transparent
    uint32_t* row = out.argb.data() + y * width;
    for (size_t x = 0; x < width; ++x) {
      const size_t at = rowStart + x * pixelBytes;
      if (at + pixelBytes > bytes.size()) break;
      switch (bitmap.layout) {
        case LosslessLayout::ColorMapped:
          row[x] = table[bytes[at]];
          break;
        case LosslessLayout::Rgb15: {
          // Big-endian: a pad bit, then five bits each of red, green and blue.
          const uint32_t value = (uint32_t(bytes[at]) << 8) | bytes[at + 1];
          // Repeats the top bits in the low ones, so 31 becomes 255 and 16 becomes 132.
          const auto widen = [](uint32_t five) { return (five << 3) | (five >> 2); };
          row[x] = Argb(255, widen((value >> 10) & 31), widen((value >> 5) & 31), widen(value & 31));
          break;
        }
        case LosslessLayout::Rgb32:
          // With alpha the first byte is alpha; without it that byte is padding and the pixel is
          // opaque.
          row[x] = bitmap.hasAlpha ? PremultipliedArgb(bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3])
                                   : Argb(255, bytes[at + 1], bytes[at + 2], bytes[at + 3]);
          break;
      }
    }
  }
  return out;
}

std::vector<uint8_t> InflateAlphaPlane(const BitmapDefinition& bitmap, uint32_t width, uint32_t height) {
  if (bitmap.compressedAlpha.empty() || !BitmapSizeAllowed(width, height)) return {};
  const size_t expected = size_t(width) * height;
  Decompressed plane = InflateZlib(bitmap.compressedAlpha, expected);
  // Anything but exactly width times height bytes gives an empty plane rather than a partial one.
  if (plane.data.size() != expected) return {};
  return std::move(plane.data);
}

}  // namespace swf

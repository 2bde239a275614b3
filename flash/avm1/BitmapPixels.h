#pragma once
// The pixels of a script's BitmapData: 32-bit ARGB words, rows from the top,
// colour kept multiplied by alpha as the renderer blends it. An opaque bitmap
// keeps every alpha at 255. Standard C++ only, so that drawing code can read
// the buffer as it is.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace avm1 {

// Colour channels of 0xAARRGGBB multiplied by its alpha, rounded.
uint32_t Premultiply(uint32_t argb);
// The straight colour back from a premultiplied word, as near as 8 bits
// allow; alpha 0 gives 0.
uint32_t Unmultiply(uint32_t premultiplied);

class BitmapPixels {
 public:
  // `fill` is straight ARGB; an opaque bitmap drops its alpha.
  BitmapPixels(int width, int height, bool transparent, uint32_t fill);

  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }
  bool contains(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Premultiplied words, as stored. Callers keep to contains().
  uint32_t at(int x, int y) const { return pixels_[index(x, y)]; }
  void set(int x, int y, uint32_t premultiplied) { pixels_[index(x, y)] = premultiplied; }
  // Straight ARGB in and out; writing makes the colour as this bitmap keeps it.
  uint32_t straightAt(int x, int y) const { return Unmultiply(at(x, y)); }
  void setStraight(int x, int y, uint32_t argb) { set(x, y, stored(argb)); }
  // A straight colour as this bitmap stores it: alpha 255 when opaque, premultiplied.
  uint32_t stored(uint32_t argb) const { return Premultiply(transparent_ ? argb : argb | 0xFF000000u); }

  const std::vector<uint32_t>& words() const { return pixels_; }
  std::vector<uint32_t>& words() { return pixels_; }

 private:
  size_t index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }

  int width_;
  int height_;
  bool transparent_;
  std::vector<uint32_t> pixels_;
};

}  // namespace avm1

/*
 * Stores a bitmap's pixels as premultiplied ARGB words and converts colours to and from straight
 * ARGB. The constructor fills every pixel with `fill`, converted by stored().
 */
#include "flash/avm1/BitmapPixels.h"

namespace avm1 {

uint32_t Premultiply(uint32_t argb) {
  const uint32_t alpha = argb >> 24;
  if (alpha == 255) return argb;
  // Rounds to the nearest value; for example, alpha 128 and channel 255 give (32640 + 127) / 255 =
  // 128.
  auto scale = [alpha](uint32_t channel) { return (channel * alpha + 127) / 255; };
  return (alpha << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) | scale(argb & 0xFF);
}

uint32_t Unmultiply(uint32_t premultiplied) {
  const uint32_t alpha = premultiplied >> 24;
  if (alpha == 255) return premultiplied;
  if (alpha == 0) return 0;
  // A reciprocal in 8.8 fixed point, as the player works it out.
  const uint32_t factor = 0xFF00 / alpha;
  auto scale = [factor](uint32_t channel) {
    const uint32_t value = (channel * factor + 127) >> 8;
    return value > 255 ? 255u : value;
  };
  return (alpha << 24) | (scale((premultiplied >> 16) & 0xFF) << 16) | (scale((premultiplied >> 8) & 0xFF) << 8) |
         scale(premultiplied & 0xFF);
}

BitmapPixels::BitmapPixels(int width, int height, bool transparent, uint32_t fill)
    : width_(width), height_(height), transparent_(transparent) {
  // The count is computed in size_t so that width times height cannot overflow int.
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), stored(fill));
}

}  // namespace avm1

#include "flash/render/BitmapFilters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace flash::render {

namespace {

// Channels of a premultiplied ARGB32 pixel.
inline uint32_t A(uint32_t p) { return p >> 24; }
inline uint32_t R(uint32_t p) { return (p >> 16) & 0xFF; }
inline uint32_t G(uint32_t p) { return (p >> 8) & 0xFF; }
inline uint32_t B(uint32_t p) { return p & 0xFF; }
inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }
// x * y / 255, rounded, for bytes.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
  const uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}
// A premultiplied pixel scaled by a coverage of 0..255.
inline uint32_t Scale(uint32_t p, uint32_t coverage) {
  return Pack(Mul255(A(p), coverage), Mul255(R(p), coverage), Mul255(G(p), coverage), Mul255(B(p), coverage));
}
// `top` laid over `bottom` (both premultiplied).
inline uint32_t Over(uint32_t top, uint32_t bottom) {
  const uint32_t rest = 255 - A(top);
  return Pack(A(top) + Mul255(A(bottom), rest), R(top) + Mul255(R(bottom), rest), G(top) + Mul255(G(bottom), rest),
              B(top) + Mul255(B(bottom), rest));
}
inline uint32_t Premultiplied(swf::Rgba c) { return Pack(c.a, Mul255(c.r, c.a), Mul255(c.g, c.a), Mul255(c.b, c.a)); }

// Sums of up to 4096 bytes divided by the box's width, in 32 bits: the sum
// times the scale, plus a half, stays below 2^32 for every width allowed.
inline uint32_t BoxScale(int width) { return (uint32_t(1) << 24) / uint32_t(width); }
inline uint8_t BoxAverage(uint32_t sum, uint32_t scale) { return uint8_t((sum * scale + (1u << 23)) >> 24); }

// One box pass along a line of `count` values `step` bytes apart; the box
// covers `left` values before each and `right` after.
void BoxLine(uint8_t* line, int count, int step, int left, int right, std::vector<uint8_t>& scratch) {
  const uint32_t scale = BoxScale(left + right + 1);
  scratch.resize(size_t(count));
  for (int i = 0; i < count; ++i) scratch[size_t(i)] = line[ptrdiff_t(i) * step];
  uint32_t sum = 0;
  for (int i = 0; i <= std::min(right, count - 1); ++i) sum += scratch[size_t(i)];
  for (int i = 0; i < count; ++i) {
    line[ptrdiff_t(i) * step] = BoxAverage(sum, scale);
    const int enter = i + right + 1, leave = i - left;
    if (enter < count) sum += scratch[size_t(enter)];
    if (leave >= 0) sum -= scratch[size_t(leave)];
  }
}

// One box pass down the columns: running sums of whole rows at a time.
void BoxColumns(uint8_t* data, int rowBytes, int height, int stride, int above, int below,
                std::vector<uint8_t>& copy, std::vector<uint32_t>& sums) {
  const uint32_t scale = BoxScale(above + below + 1);
  copy.resize(size_t(rowBytes) * size_t(height));
  for (int y = 0; y < height; ++y) std::memcpy(&copy[size_t(y) * size_t(rowBytes)], data + ptrdiff_t(y) * stride, size_t(rowBytes));
  sums.assign(size_t(rowBytes), 0);
  const auto addRow = [&](int y, bool add) {
    const uint8_t* row = &copy[size_t(y) * size_t(rowBytes)];
    if (add) {
      for (int j = 0; j < rowBytes; ++j) sums[size_t(j)] += row[j];
    } else {
      for (int j = 0; j < rowBytes; ++j) sums[size_t(j)] -= row[j];
    }
  };
  for (int y = 0; y <= std::min(below, height - 1); ++y) addRow(y, true);
  for (int y = 0; y < height; ++y) {
    uint8_t* out = data + ptrdiff_t(y) * stride;
    for (int j = 0; j < rowBytes; ++j) out[j] = BoxAverage(sums[size_t(j)], scale);
    if (y + below + 1 < height) addRow(y + below + 1, true);
    if (y - above >= 0) addRow(y - above, false);
  }
}

// The box's sides for a pass: an even width leans one way, then the other,
// so that the passes together stay centred.
std::pair<int, int> Sides(int width, int pass) {
  const int before = (width - 1) / 2, after = width - 1 - before;
  return pass % 2 == 0 ? std::pair{before, after} : std::pair{after, before};
}

// The alpha of every pixel, or 255 less it.
std::vector<uint8_t> AlphaPlane(const QImage& picture, bool inverted) {
  const int w = picture.width(), h = picture.height();
  std::vector<uint8_t> plane(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
    for (int x = 0; x < w; ++x) plane[size_t(y) * size_t(w) + size_t(x)] = uint8_t(inverted ? 255 - A(row[x]) : A(row[x]));
  }
  return plane;
}

struct Plane {
  const std::vector<uint8_t>& values;
  int width, height;
  uint8_t outside;
  uint8_t at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return outside;
    return values[size_t(y) * size_t(width) + size_t(x)];
  }
};

// The plane moved by `offset`; what comes in from outside is `outside`.
std::vector<uint8_t> Shifted(const std::vector<uint8_t>& plane, int w, int h, QPoint offset, uint8_t outside) {
  std::vector<uint8_t> moved(plane.size(), outside);
  const int dx = offset.x(), dy = offset.y();
  const int fromX = std::max(0, dx), toX = std::min(w, w + dx);
  if (fromX >= toX) return moved;
  for (int y = std::max(0, dy); y < std::min(h, h + dy); ++y) {
    std::memcpy(&moved[size_t(y) * size_t(w) + size_t(fromX)], &plane[size_t(y - dy) * size_t(w) + size_t(fromX - dx)],
                size_t(toX - fromX));
  }
  return moved;
}

inline uint32_t Strengthened(uint32_t value, double strength) {
  return uint32_t(std::min(255.0, std::floor(value * strength + 0.5)));
}

// 256 premultiplied colours along a filter's gradient.
std::array<uint32_t, 256> GradientTable(const std::vector<swf::GradientStop>& stops) {
  std::array<uint32_t, 256> table{};
  if (stops.empty()) return table;
  for (int i = 0; i < 256; ++i) {
    size_t next = 0;
    while (next < stops.size() && stops[next].ratio < i) ++next;
    swf::Rgba c;
    if (next == 0) {
      c = stops.front().color;
    } else if (next == stops.size()) {
      c = stops.back().color;
    } else {
      const swf::GradientStop& a = stops[next - 1];
      const swf::GradientStop& b = stops[next];
      const double t = b.ratio == a.ratio ? 1.0 : double(i - a.ratio) / double(b.ratio - a.ratio);
      const auto mix = [t](uint8_t from, uint8_t to) { return uint8_t(std::lround(from + (to - from) * t)); };
      c = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)};
    }
    table[size_t(i)] = Premultiplied(c);
  }
  return table;
}

// Drop shadows, glows and gradient glows: the blurred alpha, moved, in a colour.
void Shadow(QImage& picture, const swf::Filter& filter, double scaleX, double scaleY) {
  const int w = picture.width(), h = picture.height();
  std::vector<uint8_t> values = AlphaPlane(picture, filter.inner);
  BoxBlur(values.data(), w, h, w, 1, BlurSizeOf(filter, scaleX, scaleY));
  const std::vector<uint8_t> moved =
      Shifted(values, w, h, FilterOffset(filter, scaleX, scaleY), uint8_t(filter.inner ? 255 : 0));
  // Tables: the blurred alpha made stronger, and the shadow's colour for each amount.
  const bool gradient = filter.kind == swf::FilterKind::GradientGlow;
  const std::array<uint32_t, 256> table = gradient ? GradientTable(filter.gradient) : std::array<uint32_t, 256>{};
  const uint32_t color = Premultiplied(filter.color);
  std::array<uint8_t, 256> strong;
  std::array<uint32_t, 256> shadowOf;
  for (uint32_t v = 0; v < 256; ++v) {
    strong[v] = uint8_t(Strengthened(v, filter.strength));
    shadowOf[v] = gradient ? table[v] : Scale(color, v);
  }
  const bool objectShows = !filter.knockout && !filter.hideObject;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
    const uint8_t* blurred = &moved[size_t(y) * size_t(w)];
    for (int x = 0; x < w; ++x) {
      const uint32_t object = row[x];
      const uint32_t coverage = A(object);
      if (filter.inner) {
        if (coverage == 0) {
          row[x] = 0;  // nothing of an inner shadow lies outside the object
          continue;
        }
        const uint32_t shadow = shadowOf[Mul255(strong[blurred[x]], coverage)];
        row[x] = objectShows ? Over(shadow, object) : shadow;
        continue;
      }
      if (coverage == 255 && objectShows) continue;  // the object hides its shadow
      if (coverage == 0 && blurred[x] == 0) continue;  // nothing here either way
      const uint32_t shadow = shadowOf[strong[blurred[x]]];
      if (filter.hideObject) {
        row[x] = shadow;
      } else if (filter.knockout) {
        row[x] = Scale(shadow, 255 - coverage);
      } else {
        row[x] = Over(object, shadow);
      }
    }
  }
}

// Bevels: where the blurred alpha rises toward the light, the highlight;
// where it falls, the shadow.
void Bevel(QImage& picture, const swf::Filter& filter, double scaleX, double scaleY) {
  const int w = picture.width(), h = picture.height();
  std::vector<uint8_t> values = AlphaPlane(picture, false);
  BoxBlur(values.data(), w, h, w, 1, BlurSizeOf(filter, scaleX, scaleY));
  const Plane plane{values, w, h, 0};
  const QPoint d = FilterOffset(filter, scaleX, scaleY);
  const bool gradient = filter.kind == swf::FilterKind::GradientBevel;
  const std::array<uint32_t, 256> table = gradient ? GradientTable(filter.gradient) : std::array<uint32_t, 256>{};
  const uint32_t highlight = Premultiplied(filter.highlight), shade = Premultiplied(filter.color);
  const bool outer = !filter.inner && !filter.onTop;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const uint32_t object = row[x];
      const int rise = int(plane.at(x + d.x(), y + d.y())) - int(plane.at(x - d.x(), y - d.y()));
      const uint32_t lit = Strengthened(uint32_t(std::max(rise, 0)), filter.strength);
      const uint32_t dark = Strengthened(uint32_t(std::max(-rise, 0)), filter.strength);
      uint32_t bevel = gradient ? table[size_t(std::clamp(128 - int(lit) / 2 + int(dark) / 2, 0, 255))]
                                : (lit ? Scale(highlight, lit) : Scale(shade, dark));
      if (filter.inner) bevel = Scale(bevel, A(object));
      if (outer) bevel = Scale(bevel, 255 - A(object));
      if (filter.knockout || filter.hideObject) {
        row[x] = bevel;
      } else {
        row[x] = outer ? Over(object, bevel) : Over(bevel, object);
      }
    }
  }
}

// Colour channels as 0..255 floats, without the premultiplication.
std::array<float, 4> Straight(uint32_t p) {
  const uint32_t a = A(p);
  if (a == 0) return {0, 0, 0, 0};
  const float k = 255.0f / float(a);
  return {float(R(p)) * k, float(G(p)) * k, float(B(p)) * k, float(a)};
}

uint32_t FromStraight(float r, float g, float b, float a) {
  const auto byte = [](float v) { return uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
  const uint32_t alpha = byte(a);
  return Pack(alpha, Mul255(byte(r), alpha), Mul255(byte(g), alpha), Mul255(byte(b), alpha));
}

void ColorMatrix(QImage& picture, const std::array<float, 20>& m) {
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      const auto [r, g, b, a] = Straight(row[x]);
      row[x] = FromStraight(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4],
                            m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9],
                            m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14],
                            m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19]);
    }
  }
}

void Convolution(QImage& picture, const swf::Filter& filter) {
  const int w = picture.width(), h = picture.height();
  if (filter.matrixX <= 0 || filter.matrixY <= 0) return;
  const QImage source = picture.copy();
  const float divisor = filter.divisor == 0 ? 1.0f : filter.divisor;
  const swf::Rgba outside = filter.defaultColor;
  const std::array<float, 4> outsideColor{float(outside.r), float(outside.g), float(outside.b), float(outside.a)};
  const int halfX = filter.matrixX / 2, halfY = filter.matrixY / 2;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
    for (int x = 0; x < w; ++x) {
      std::array<float, 4> sum{};
      for (int j = 0; j < filter.matrixY; ++j) {
        for (int i = 0; i < filter.matrixX; ++i) {
          int sx = x + i - halfX, sy = y + j - halfY;
          std::array<float, 4> c;
          if (sx < 0 || sy < 0 || sx >= w || sy >= h) {
            if (!filter.clamp) {
              c = outsideColor;
            } else {
              sx = std::clamp(sx, 0, w - 1);
              sy = std::clamp(sy, 0, h - 1);
              c = Straight(reinterpret_cast<const uint32_t*>(source.constScanLine(sy))[sx]);
            }
          } else {
            c = Straight(reinterpret_cast<const uint32_t*>(source.constScanLine(sy))[sx]);
          }
          const float k = filter.kernel[size_t(j) * size_t(filter.matrixX) + size_t(i)];
          for (size_t n = 0; n < 4; ++n) sum[n] += k * c[n];
        }
      }
      for (float& v : sum) v = v / divisor + filter.bias;
      if (filter.preserveAlpha) sum[3] = float(A(row[x]));
      row[x] = FromStraight(sum[0], sum[1], sum[2], sum[3]);
    }
  }
}

}  // namespace

BlurSize BlurSizeOf(const swf::Filter& filter, double scaleX, double scaleY) {
  // Blurs of a few thousand pixels are as far as a picture can usefully go.
  const auto width = [](double blur, double scale) {
    const double pixels = blur * std::abs(scale);
    return std::isfinite(pixels) ? int(std::clamp(std::lround(pixels), 1L, 4096L)) : 1;
  };
  return {width(filter.blurX, scaleX), width(filter.blurY, scaleY), std::clamp(filter.passes, 0, swf::Filter::kMostPasses)};
}

QPoint FilterOffset(const swf::Filter& filter, double scaleX, double scaleY) {
  using K = swf::FilterKind;
  if (filter.kind == K::Blur || filter.kind == K::Glow || filter.kind == K::ColorMatrix ||
      filter.kind == K::Convolution) {
    return {};
  }
  const double dx = std::cos(filter.angle) * filter.distance * scaleX;
  const double dy = std::sin(filter.angle) * filter.distance * scaleY;
  const auto whole = [](double v) { return std::isfinite(v) ? int(std::clamp(std::lround(v), -8192L, 8192L)) : 0; };
  return {whole(dx), whole(dy)};
}

void BoxBlur(uint8_t* data, int width, int height, int stride, int channels, const BlurSize& blur) {
  if (width <= 0 || height <= 0) return;
  std::vector<uint8_t> scratch;
  std::vector<uint32_t> sums;
  for (int pass = 0; pass < blur.passes; ++pass) {
    if (blur.widthX > 1) {
      const auto [left, right] = Sides(blur.widthX, pass);
      for (int y = 0; y < height; ++y) {
        for (int c = 0; c < channels; ++c) BoxLine(data + ptrdiff_t(y) * stride + c, width, channels, left, right, scratch);
      }
    }
    if (blur.widthY > 1) {
      const auto [above, below] = Sides(blur.widthY, pass);
      BoxColumns(data, width * channels, height, stride, above, below, scratch, sums);
    }
  }
}

void ApplyFilter(QImage& picture, const swf::Filter& filter, double scaleX, double scaleY) {
  if (picture.isNull() || picture.format() != QImage::Format_ARGB32_Premultiplied) return;
  using K = swf::FilterKind;
  switch (filter.kind) {
    case K::Blur:
      BoxBlur(picture.bits(), picture.width(), picture.height(), int(picture.bytesPerLine()), 4,
              BlurSizeOf(filter, scaleX, scaleY));
      return;
    case K::DropShadow:
    case K::Glow:
    case K::GradientGlow:
      Shadow(picture, filter, scaleX, scaleY);
      return;
    case K::Bevel:
    case K::GradientBevel:
      Bevel(picture, filter, scaleX, scaleY);
      return;
    case K::ColorMatrix:
      ColorMatrix(picture, filter.colorMatrix);
      return;
    case K::Convolution:
      Convolution(picture, filter);
      return;
  }
}

}  // namespace flash::render

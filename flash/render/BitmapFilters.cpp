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
// covers `left` values before each and `right` after. The line is copied
// between zeros first, so the running sum needs no checks at the ends.
void BoxLine(uint8_t* line, int count, int step, int left, int right, std::vector<uint8_t>& scratch) {
  const int width = left + right + 1;
  const uint32_t scale = BoxScale(width);
  scratch.assign(size_t(count + width), 0);
  uint8_t* padded = scratch.data();
  for (int i = 0; i < count; ++i) padded[left + i] = line[ptrdiff_t(i) * step];
  uint32_t sum = 0;
  for (int i = 0; i < width - 1; ++i) sum += padded[i];
  for (int i = 0; i < count; ++i) {
    sum += padded[i + width - 1];
    line[ptrdiff_t(i) * step] = BoxAverage(sum, scale);
    sum -= padded[i];
  }
}

// Column sums grow by one row and lose another. Separate pointers let the
// compiler work on many columns at once.
void SlideSums(uint32_t* __restrict sums, const uint8_t* __restrict entering, const uint8_t* __restrict leaving,
               int count) {
  for (int j = 0; j < count; ++j) sums[j] = sums[j] + entering[j] - leaving[j];
}

void AverageRow(uint8_t* __restrict out, const uint32_t* __restrict sums, uint32_t scale, int count) {
  for (int j = 0; j < count; ++j) out[j] = BoxAverage(sums[j], scale);
}

// One box pass down the columns: running sums of whole rows at a time. The
// rows are copied between rows of zeros first, so the sums need no checks.
void BoxColumns(uint8_t* data, int rowBytes, int height, int stride, int above, int below,
                std::vector<uint8_t>& copy, std::vector<uint32_t>& sums) {
  const int width = above + below + 1;
  const uint32_t scale = BoxScale(width);
  const size_t row = size_t(rowBytes);
  copy.assign(row * size_t(height + width), 0);
  for (int y = 0; y < height; ++y) std::memcpy(&copy[row * size_t(above + y)], data + ptrdiff_t(y) * stride, row);
  sums.assign(row, 0);
  const uint8_t* padded = copy.data();
  const uint8_t* zeros = padded + row * size_t(height + width - 1);
  // Row i of the padded copy is row i - above of the picture; the sums hold
  // the rows y to y + width - 1 when row y is written.
  for (int i = 0; i < width; ++i) SlideSums(sums.data(), padded + row * size_t(i), zeros, rowBytes);
  for (int y = 0; y < height; ++y) {
    AverageRow(data + ptrdiff_t(y) * stride, sums.data(), scale, rowBytes);
    SlideSums(sums.data(), padded + row * size_t(y + width), padded + row * size_t(y), rowBytes);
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
  const uchar* bits = picture.constBits();
  const qsizetype stride = picture.bytesPerLine();
  const uint8_t flip = inverted ? 0xFF : 0x00;
  for (int y = 0; y < h; ++y) {
    const auto* __restrict row = reinterpret_cast<const uint32_t*>(bits + y * stride);
    uint8_t* __restrict out = &plane[size_t(y) * size_t(w)];
    for (int x = 0; x < w; ++x) out[x] = uint8_t(row[x] >> 24) ^ flip;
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

// Each alpha made stronger: times the strength (in 1/256 steps, as films
// and scripts give it), rounded, at most 255.
std::array<uint8_t, 256> StrengthTable(double strength) {
  const auto factor = uint32_t(std::lround(std::clamp(strength, 0.0, 255.0) * 256));
  std::array<uint8_t, 256> table;
  for (uint32_t v = 0; v < 256; ++v) table[v] = uint8_t(std::min<uint32_t>(255, (v * factor + 128) >> 8));
  return table;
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
  const std::array<uint8_t, 256> strong = StrengthTable(filter.strength);
  std::array<uint32_t, 256> shadowOf;
  for (uint32_t v = 0; v < 256; ++v) shadowOf[v] = gradient ? table[v] : Scale(color, v);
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
  const std::array<uint8_t, 256> strong = StrengthTable(filter.strength);
  const bool outer = !filter.inner && !filter.onTop;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const uint32_t object = row[x];
      const int rise = int(plane.at(x + d.x(), y + d.y())) - int(plane.at(x - d.x(), y - d.y()));
      const uint32_t lit = strong[size_t(std::max(rise, 0))];
      const uint32_t dark = strong[size_t(std::max(-rise, 0))];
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

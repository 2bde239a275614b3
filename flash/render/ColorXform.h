#pragma once
// A colour transform in floating point, so that the transforms of nested
// sprites compose into one: each channel becomes channel * mult + add.
#include <QColor>
#include <array>

#include "flash/swf/Records.h"

namespace flash::render {

struct ColorXform {
  std::array<float, 4> mult{1, 1, 1, 1};  // red, green, blue, alpha
  std::array<float, 4> add{0, 0, 0, 0};   // in 0..255 units

  static ColorXform from(const swf::ColorTransform& t) {
    ColorXform x;
    x.mult = {t.redMult / 256.0f, t.greenMult / 256.0f, t.blueMult / 256.0f, t.alphaMult / 256.0f};
    x.add = {float(t.redAdd), float(t.greenAdd), float(t.blueAdd), float(t.alphaAdd)};
    return x;
  }

  // This transform applied after `inner` (the parent's after the child's).
  ColorXform after(const ColorXform& inner) const {
    ColorXform x;
    for (int i = 0; i < 4; ++i) {
      x.mult[i] = mult[i] * inner.mult[i];
      x.add[i] = mult[i] * inner.add[i] + add[i];
    }
    return x;
  }

  bool isIdentity() const { return *this == ColorXform{}; }

  QColor apply(const swf::Rgba& c) const {
    const auto channel = [this](int i, int value) {
      const float v = value * mult[i] + add[i];
      return v <= 0 ? 0 : v >= 255 ? 255 : int(v + 0.5f);
    };
    return QColor(channel(0, c.r), channel(1, c.g), channel(2, c.b), channel(3, c.a));
  }

  bool operator==(const ColorXform&) const = default;
};

}  // namespace flash::render

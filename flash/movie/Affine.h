#pragma once
// Affine transforms and bounding boxes for clip geometry, in twips. A film's
// matrices keep whole twips for the translation; chains of them (a clip's
// place on the stage) and their inverses need the fractions, so they are
// worked out here in doubles.
#include <cstdint>
#include <optional>

#include "flash/swf/Records.h"

namespace movie {

struct Affine {
  double a = 1.0;
  double b = 0.0;
  double c = 0.0;
  double d = 1.0;
  double tx = 0.0;
  double ty = 0.0;

  static Affine of(const swf::Matrix& m) { return {m.a, m.b, m.c, m.d, double(m.tx), double(m.ty)}; }

  // This transform after `inner`: (this * inner)(p) = this(inner(p)).
  Affine operator*(const Affine& inner) const;
  double mapX(double x, double y) const { return a * x + c * y + tx; }
  double mapY(double x, double y) const { return b * x + d * y + ty; }
  // None when the transform flattens the plane (zero determinant).
  std::optional<Affine> inverse() const;
};

// An axis-aligned box in twips. A box with nothing in it is `empty`; Flash
// reports such a box as every edge at 0x7FFFFFF twips.
struct Box {
  int32_t xMin = 0;
  int32_t yMin = 0;
  int32_t xMax = 0;
  int32_t yMax = 0;
  bool empty = true;

  static Box of(const swf::Rect& r) { return {r.xMin, r.yMin, r.xMax, r.yMax, false}; }
  int32_t width() const { return empty ? 0 : xMax - xMin; }
  int32_t height() const { return empty ? 0 : yMax - yMin; }
  // Grows to hold `other` as well.
  void unite(const Box& other);
  // The box around the four corners of this one after `m`.
  Box transformed(const Affine& m) const;
  bool contains(double x, double y) const { return !empty && x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
  bool intersects(const Box& other) const;
};

constexpr int32_t kNoBoundsTwips = 0x7FFFFFF;

// Twips as the film stores them: pixels * 20 truncated toward zero into 32
// bits; NaN gives 0 and values beyond the range saturate.
int32_t PixelsToTwips(double pixels);

}  // namespace movie

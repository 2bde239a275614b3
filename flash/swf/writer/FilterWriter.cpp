/*
 * Serializes a list of display filters into the byte layout a PlaceObject3 tag carries: a count
 * byte, then for each filter a kind byte followed by that kind's fields. FilterListBytes runs one
 * BitWriter through WriteFilter. WriteFilter picks the field order by kind and uses ShadowFields
 * and Flags for the parts shared by drop shadows, bevels and gradient filters. Blurs, angles and
 * distances go out as 16.16 fixed point and strength as 8.8. Convolution and colour-matrix numbers
 * go out as raw IEEE floats.
 */
#include "flash/swf/writer/FilterWriter.h"

#include <algorithm>
#include <bit>

#include "flash/swf/writer/SwfWriter.h"

namespace swf::writer {

namespace {

void Fixed16(BitWriter& out, double value) { out.u32(static_cast<uint32_t>(BitWriter::toFixed16(value))); }

// bit_cast keeps the float's exact IEEE bits, so 1.0f goes out as 0x3F800000. Fixed16, by
// contrast, converts the value.
void Float(BitWriter& out, float value) { out.u32(std::bit_cast<uint32_t>(value)); }

// The shared tail of drop shadow, bevel and the two gradient filters: two blurs, angle and
// distance as 16.16, then strength as 8.8.
void ShadowFields(BitWriter& out, const swf::Filter& filter) {
  Fixed16(out, filter.blurX);
  Fixed16(out, filter.blurY);
  Fixed16(out, filter.angle);
  Fixed16(out, filter.distance);
  out.fixed8(filter.strength);
}

// Packs the trailing flag byte: 0x80 inner, 0x40 knockout, 0x20 set when the object is not hidden,
// 0x10 on-top for bevel layouts only, and the pass count in the low bits. Bevel layouts give bit 4
// to on-top, so passes keep 4 bits there and 5 otherwise; e.g. passes 17 stays 17 for a glow but
// becomes 1 for a bevel.
void Flags(BitWriter& out, const swf::Filter& filter, bool bevel) {
  uint8_t flags = 0;
  if (filter.inner) flags |= 0x80;
  if (filter.knockout) flags |= 0x40;
  if (!filter.hideObject) flags |= 0x20;
  if (bevel && filter.onTop) flags |= 0x10;
  flags |= static_cast<uint8_t>(filter.passes & (bevel ? 0x0F : 0x1F));
  out.u8(flags);
}

void WriteFilter(BitWriter& out, const swf::Filter& filter) {
  using K = swf::FilterKind;
  // The kind's enum value is written as the filter's id byte.
  out.u8(static_cast<uint8_t>(filter.kind));
  switch (filter.kind) {
    case K::DropShadow:
      WriteRgba(out, filter.color);
      ShadowFields(out, filter);
      Flags(out, filter, false);
      return;
    case K::Blur:
      Fixed16(out, filter.blurX);
      Fixed16(out, filter.blurY);
      // Blur has no flag byte: passes sit in the top five bits and the low three stay zero, so 3
      // passes gives 0x18.
      out.u8(static_cast<uint8_t>((filter.passes & 0x1F) << 3));
      return;
    case K::Glow:
      WriteRgba(out, filter.color);
      Fixed16(out, filter.blurX);
      Fixed16(out, filter.blurY);
      out.fixed8(filter.strength);
      Flags(out, filter, false);
      return;
    case K::Bevel:
      // Bevel writes its highlight colour before the shadow colour.
      WriteRgba(out, filter.highlight);
      WriteRgba(out, filter.color);
      ShadowFields(out, filter);
      Flags(out, filter, true);
      return;
    case K::GradientGlow:
    case K::GradientBevel:
      // Both gradient kinds share one layout: a stop count, then all colours, then all ratios, not
      // colour and ratio interleaved.
      out.u8(static_cast<uint8_t>(std::min<size_t>(filter.gradient.size(), 255)));
      for (const swf::GradientStop& stop : filter.gradient) WriteRgba(out, stop.color);
      for (const swf::GradientStop& stop : filter.gradient) out.u8(stop.ratio);
      ShadowFields(out, filter);
      Flags(out, filter, true);
      return;
    case K::Convolution:
      // The matrix sizes are single bytes, and the kernel follows as every value of filter.kernel
      // in its stored order, with no count of its own.
      out.u8(static_cast<uint8_t>(filter.matrixX));
      out.u8(static_cast<uint8_t>(filter.matrixY));
      Float(out, filter.divisor);
      Float(out, filter.bias);
      for (float number : filter.kernel) Float(out, number);
      WriteRgba(out, filter.defaultColor);
      // Bit 1 is clamp and bit 0 is preserve alpha; the upper six bits stay zero.
      out.u8(static_cast<uint8_t>((filter.clamp ? 0x02 : 0) | (filter.preserveAlpha ? 0x01 : 0)));
      return;
    case K::ColorMatrix:
      // The colour matrix is every stored float, with no count before it.
      for (float number : filter.colorMatrix) Float(out, number);
      return;
  }
}

}  // namespace

std::vector<uint8_t> FilterListBytes(const std::vector<swf::Filter>& filters) {
  BitWriter out;
  // The count byte saturates at 255.
  out.u8(static_cast<uint8_t>(std::min<size_t>(filters.size(), 255)));
  for (const swf::Filter& filter : filters) WriteFilter(out, filter);
  return out.take();
}

}  // namespace swf::writer

// Line styles: a thick zigzag with round caps and joins, one with square caps
// and miter joins, one with no caps and bevel joins, a rectangle outline
// around a fill, and hairlines (width 0, and 1 twip) that must still show as
// one-pixel lines.
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;

swf::LineStyle Styled(uint16_t width, swf::Rgba color, swf::CapStyle cap, swf::JoinStyle join) {
  swf::LineStyle style = SolidLine(width, color);
  style.startCap = style.endCap = cap;
  style.join = join;
  return style;
}

void Zigzag(ShapeBuilder& shape, int32_t top) {
  shape.moveTo(400, top + 500).lineTo(1000, top).lineTo(1600, top + 500).lineTo(2200, top);
}

goldentest::GoldenCase Make() {
  ShapeBuilder lines(4);
  const uint32_t round = lines.addLine(Styled(160, {200, 0, 0, 255}, swf::CapStyle::Round, swf::JoinStyle::Round));
  const uint32_t square = lines.addLine(Styled(160, {0, 130, 0, 255}, swf::CapStyle::Square, swf::JoinStyle::Miter));
  const uint32_t none = lines.addLine(Styled(160, {0, 0, 200, 255}, swf::CapStyle::None, swf::JoinStyle::Bevel));
  const uint32_t hairline = lines.addLine(SolidLine(0, {0, 0, 0, 255}));
  const uint32_t thin = lines.addLine(SolidLine(1, {0, 0, 0, 255}));
  lines.line(round);
  Zigzag(lines, 300);
  lines.line(square);
  Zigzag(lines, 1100);
  lines.line(none);
  Zigzag(lines, 1900);
  lines.line(hairline).moveTo(2600, 300).lineTo(3800, 300);
  lines.line(thin).moveTo(2600, 600).lineTo(3800, 900);

  ShapeBuilder box(3);
  box.fill1(box.addFill(SolidFill({255, 230, 120, 255}))).line(box.addLine(SolidLine(100, {120, 60, 0, 255})));
  box.rectangle(2700, 1400, 1000, 1200);

  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, lines).defineShape(2, box).place(1, 1).place(2, 2).showFrame();
  return goldentest::Case("strokes", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace

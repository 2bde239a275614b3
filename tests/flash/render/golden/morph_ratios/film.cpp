// Two morph shapes, each placed three times at ratios 0, 32768 and 65535
// (left to right). The top one turns a red square with a thin black outline
// into a wide blue shape with a curved top and a thick green outline; one
// straight edge faces a curve. The bottom one is a DefineMorphShape2 whose
// linear gradient turns and changes its colours.
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/MorphWriter.h"

namespace {

using namespace swf::writer;

MorphBuilder SquareToArch() {
  MorphBuilder morph(1);
  const auto fill = morph.addFill(SolidFill({220, 40, 40, 255}), SolidFill({40, 60, 220, 255}));
  const auto line = morph.addLine(SolidLine(20, {0, 0, 0, 255}), SolidLine(100, {20, 160, 40, 255}));
  morph.start().fill1(fill).line(line).moveTo(0, 0).lineTo(600, 0).lineTo(600, 600).lineTo(0, 600).lineTo(0, 0);
  morph.end().moveTo(-200, 100).curveTo(300, -300, 800, 100).lineTo(800, 500).lineTo(-200, 500).lineTo(-200, 100);
  return morph;
}

MorphBuilder TurningGradient() {
  MorphBuilder morph(2);
  const std::vector<swf::GradientRecord> from = {{0, {250, 200, 0, 255}}, {255, {200, 0, 120, 255}}};
  const std::vector<swf::GradientRecord> to = {{60, {0, 180, 200, 255}}, {200, {20, 20, 80, 255}}};
  const double s = 700.0 / 32768.0;
  const auto fill = morph.addFill(LinearGradientFill(Scale(s, s, 350, 300), from),
                                  LinearGradientFill(swf::Matrix{0, s, -s, 0, 350, 300}, to));
  morph.start().fill1(fill).rectangle(0, 0, 700, 600);
  morph.end().rectangle(100, 0, 500, 600);
  return morph;
}

goldentest::GoldenCase Make() {
  SwfWriter film;
  film.frameSize({0, 4000, 0, 2600}).setBackgroundColor({255, 255, 255, 255});
  DefineMorphShape(film, 1, SquareToArch());
  DefineMorphShape(film, 2, TurningGradient());
  const uint16_t ratios[] = {0, 32768, 65535};
  for (int i = 0; i < 3; ++i) {
    for (uint16_t morph = 1; morph <= 2; ++morph) {
      swf::PlaceObjectTag place;
      place.characterId = morph;
      place.depth = uint16_t(morph * 10 + i);
      place.matrix = Translate(400 + 1250 * i, morph == 1 ? 500 : 1700);
      place.ratio = ratios[i];
      film.placeObject2(place);
    }
  }
  film.showFrame();
  return goldentest::Case("morph_ratios", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace

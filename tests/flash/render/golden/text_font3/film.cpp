// DefineFont3 (outlines at 20 times the EM) with DefineText2: half-transparent
// text over a shape, the text's own matrix turning it a little, and the same
// text placed again under a colour transform.
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/BlockFont.h"
#include "flash/swf/writer/FontWriter.h"
#include "flash/swf/writer/SwfWriter.h"
#include "flash/swf/TagCodes.h"

namespace {

goldentest::GoldenCase Make() {
  using namespace swf::writer;
  ShapeBuilder band(3);
  band.fill1(band.addFill(SolidFill({40, 90, 200, 255}))).rectangle(0, 500, 4000, 500);

  swf::TextDefinition text(3);
  text.version = 2;
  text.bounds = {0, 3000, -700, 200};
  text.matrix = swf::Matrix{0.985, -0.174, 0.174, 0.985, 300, 900};  // about ten degrees up
  swf::TextRecord run;
  run.fontId = 2;
  run.height = 600;
  run.color = swf::Rgba{230, 120, 0, 160};
  run.xOffset = 0;
  run.yOffset = 0;
  run.glyphs = BlockGlyphs("HOTEL", 600);
  text.records = {run};

  swf::PlaceObjectTag again;
  again.depth = 3;
  again.characterId = 3;
  again.matrix = Translate(400, 500);
  again.colorTransform = swf::ColorTransform{0, 256, 0, 256, 0, 0, 0, 0};  // green only

  SwfWriter film;
  film.frameSize({0, 4000, 0, 1600}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, band).tag(swf::DefineFont3, BlockFont(3).body(2)).tag(swf::DefineText2, TextBody(text));
  film.place(1, 1).place(3, 2).placeObject2(again).showFrame();
  return goldentest::Case("text_font3", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace

// Static text with an embedded font (DefineFont2 + DefineText): two runs of
// block capitals in two sizes and colours, the second going on from a new
// baseline.
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/BlockFont.h"
#include "flash/swf/writer/FontWriter.h"
#include "flash/swf/writer/SwfWriter.h"
#include "flash/swf/TagCodes.h"

namespace {

goldentest::GoldenCase Make() {
  using namespace swf::writer;
  swf::TextDefinition text(2);
  text.bounds = {0, 3800, 0, 1500};
  swf::TextRecord first;
  first.fontId = 1;
  first.height = 480;
  first.color = swf::Rgba{0, 0, 0, 255};
  first.xOffset = 200;
  first.yOffset = 600;
  first.glyphs = BlockGlyphs("HELLO TILE", 480);
  swf::TextRecord second;
  second.fontId = 1;
  second.height = 720;
  second.color = swf::Rgba{200, 30, 30, 255};
  second.xOffset = 200;
  second.yOffset = 1350;
  second.glyphs = BlockGlyphs("HOLE LIT", 720);
  text.records = {first, second};

  SwfWriter film;
  film.frameSize({0, 4000, 0, 1600}).setBackgroundColor({255, 255, 255, 255});
  film.tag(swf::DefineFont2, BlockFont(2).body(1)).tag(swf::DefineText, TextBody(text));
  film.place(2, 1).showFrame();
  return goldentest::Case("text_font2", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace

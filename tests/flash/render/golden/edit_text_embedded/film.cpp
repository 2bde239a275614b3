// An edit text with an embedded font: border and background, word wrap in a
// narrow box, centred lines, a coloured text, leading, and a last line cut
// off by the box.
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/BlockFont.h"
#include "flash/swf/writer/FontWriter.h"
#include "flash/swf/writer/SwfWriter.h"
#include "flash/swf/TagCodes.h"

namespace {

goldentest::GoldenCase Make() {
  using namespace swf::writer;
  swf::EditTextDefinition field(2);
  field.bounds = {200, 2400, 200, 2000};
  field.wordWrap = true;
  field.multiline = true;
  field.border = true;
  field.useOutlines = true;
  field.fontId = 1;
  field.fontHeight = 400;
  field.textColor = swf::Rgba{20, 110, 40, 255};
  field.align = swf::TextAlign::Center;
  field.leading = 80;
  field.initialText = "HELLO TILE HOLE LIT OH HI LET TOIL";

  swf::EditTextDefinition plain(3);
  plain.bounds = {2600, 3900, 200, 1400};
  plain.multiline = true;
  plain.useOutlines = true;
  plain.fontId = 1;
  plain.fontHeight = 300;
  plain.align = swf::TextAlign::Right;
  plain.html = true;
  plain.initialText = "<p>TOE</p><p>HI &amp; LO</p>";

  SwfWriter film;
  film.frameSize({0, 4000, 0, 2500}).setBackgroundColor({250, 220, 160, 255});
  film.tag(swf::DefineFont2, BlockFont(2).body(1));
  film.tag(swf::DefineEditText, EditTextBody(field)).tag(swf::DefineEditText, EditTextBody(plain));
  film.place(2, 1).place(3, 2).showFrame();
  return goldentest::Case("edit_text_embedded", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace

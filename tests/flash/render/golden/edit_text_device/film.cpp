// Edit texts with device fonts (no outlines in the film): "_sans" named by a
// glyph-less DefineFont2, "_serif" and "_typewriter" as font classes, with
// border, word wrap and right alignment. The system's font (DejaVu) draws
// them, so the comparison allows for a font package's small changes.
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/FontWriter.h"
#include "flash/swf/writer/SwfWriter.h"
#include "flash/swf/TagCodes.h"

namespace {

goldentest::GoldenCase Make() {
  using namespace swf::writer;
  FontBuilder sans(2);
  sans.name("_sans");

  swf::EditTextDefinition wrapped(2);
  wrapped.bounds = {100, 2300, 100, 1700};
  wrapped.wordWrap = true;
  wrapped.multiline = true;
  wrapped.border = true;
  wrapped.fontId = 1;
  wrapped.fontHeight = 320;
  wrapped.textColor = swf::Rgba{0, 0, 160, 255};
  wrapped.initialText = "The quick brown fox jumps over the lazy dog.";

  swf::EditTextDefinition serif(3);
  serif.bounds = {2400, 3900, 100, 700};
  serif.fontClass = "_serif";
  serif.fontHeight = 360;
  serif.align = swf::TextAlign::Right;
  serif.initialText = "Serif";

  swf::EditTextDefinition typewriter(4);
  typewriter.bounds = {2400, 3900, 800, 1400};
  typewriter.fontClass = "_typewriter";
  typewriter.fontHeight = 300;
  typewriter.textColor = swf::Rgba{160, 0, 0, 255};
  typewriter.initialText = "mono 42";

  SwfWriter film;
  film.frameSize({0, 4000, 0, 1800}).setBackgroundColor({230, 230, 230, 255});
  film.tag(swf::DefineFont2, sans.body(1));
  film.tag(swf::DefineEditText, EditTextBody(wrapped))
      .tag(swf::DefineEditText, EditTextBody(serif))
      .tag(swf::DefineEditText, EditTextBody(typewriter));
  film.place(2, 1).place(3, 2).place(4, 3).showFrame();
  goldentest::GoldenCase golden = goldentest::Case("edit_text_device", film.bytes());
  golden.mostDifferingShare = goldentest::kFontDifferingShare;
  return golden;
}

const bool registered = goldentest::Register(&Make);

}  // namespace

// Writes a few small films into a folder, as the fuzzer's starting corpus.
#include <fstream>
#include <iostream>
#include <string>

#include "flash/swf/TagCodes.h"
#include "tests/support/ActionWriter.h"
#include "tests/support/BitmapWriter.h"
#include "tests/support/BlockFont.h"
#include "tests/support/FontWriter.h"
#include "tests/support/MorphWriter.h"
#include "tests/support/SwfWriter.h"

using namespace testsupport;

namespace {

// Writes the bytes from text() to folder/name in binary mode. The temporary stream closes at the
// end of the statement. A failure to open or write is not reported.
void save(const std::string& folder, const std::string& name, const SwfWriter& film) {
  std::ofstream(folder + "/" + name, std::ios::binary) << film.text();
}

SwfWriter richFilm() {
  const std::vector<swf::GradientRecord> stops = {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 128}}};
  ShapeBuilder shape(4);
  const auto solid = shape.addFill(SolidFill({10, 200, 30, 255}));
  const auto linear = shape.addFill(LinearGradientFill(Scale(0.125, 0.125), stops, swf::SpreadMode::Reflect));
  // The focal fill goes into the fill table, but no edge uses it. The (void) below only marks the
  // variable as used.
  const auto focal = shape.addFill(FocalGradientFill(Scale(0.25, 0.25), stops, 0.5));
  swf::LineStyle line = SolidLine(40, {0, 0, 0, 255});
  line.join = swf::JoinStyle::Miter;
  line.fill = RadialGradientFill(swf::Matrix{}, stops);
  shape.line(shape.addLine(line)).fill1(solid).rectangle(0, 0, 1000, 1000);
  shape.fill1(linear).moveTo(100, 100).curveTo(500, -200, 900, 100).lineTo(100, 100);
  // newStyles starts a fresh style table partway through the shape. The 1 in fill0(1) and line(1)
  // after it are plain indices into that new table, not the values returned by addFill.
  shape.newStyles({SolidFill({1, 2, 3, 4})}, {SolidLine(20, {9, 9, 9, 255})});
  shape.fill0(1).line(1).rectangle(-500, -500, 200, 200);
  (void)focal;

  ShapeBuilder small(1);
  small.fill1(small.addFill(SolidFill({255, 255, 0, 255}))).rectangle(0, 0, 100, 100);

  TagWriter inner;
  // The sprite has three frames. Frame one places shape 2 at depth 1 under the label "a". Frame
  // two moves it. Frame three removes it.
  inner.place(2, 1).frameLabel("a").showFrame().move(1, Translate(50, 50)).showFrame().removeObject2(1).showFrame();

  // Every optional PlaceObject2 field is set at once, so each of the tag's optional parts appears
  // in the seed.
  swf::PlaceObjectTag full;
  full.depth = 5;
  full.characterId = 1;
  full.matrix = swf::Matrix{0.5, 0.25, -0.25, 0.5, 300, 300};
  full.colorTransform = swf::ColorTransform{128, 256, 256, 200, 0, 10, 0, 0};
  full.ratio = 3;
  full.name = "n";
  full.clipDepth = 7;

  SwfWriter film;
  film.fileAttributes(false).setBackgroundColor({20, 40, 60, 255});
  film.defineShape(1, shape).defineShape(2, small).defineSprite(3, inner);
  // Character 3 is the sprite, so its timeline runs nested inside the main one.
  film.place(3, 1).placeObject2(full).frameLabel("start").showFrame();
  film.move(1, Translate(100, 0)).placeObject(2, 9).showFrame();
  // removeObject2(5) clears the instance placed by `full`. removeObject(2, 9) clears shape 2 at
  // depth 9, placed in the previous frame.
  film.removeObject2(5).removeObject(2, 9).showFrame();
  return film;
}

// Every font and text tag: three font versions (the first with its code
// table in a DefineFontInfo), static texts and edit texts of both kinds.
SwfWriter textFilm() {
  swf::TextDefinition text(4);
  // Version 2 goes with the DefineText2 tag below, which carries the alpha in run.color.
  text.version = 2;
  text.bounds = {0, 3000, -800, 300};
  swf::TextRecord run;
  run.fontId = 2;
  run.height = 480;
  run.color = swf::Rgba{200, 0, 0, 128};
  run.xOffset = 100;
  run.yOffset = 200;
  // Every letter of "HELLO TILE" is in the block font, so each glyph gets a real index and
  // advance.
  run.glyphs = BlockGlyphs("HELLO TILE", 480);
  text.records = {run};
  swf::EditTextDefinition field(5);
  field.bounds = {0, 2000, 0, 1000};
  // html is on, so the markup in initialText is given as HTML.
  field.wordWrap = field.multiline = field.border = field.useOutlines = field.html = true;
  field.fontId = 3;
  field.fontHeight = 300;
  field.align = swf::TextAlign::Center;
  field.initialText = "<p>HOLE &amp; LIT</p>";
  swf::EditTextDefinition device(6);
  device.bounds = {0, 2000, 1000, 1500};
  // This field names a font class and no fontId.
  device.fontClass = "_sans";
  device.initialText = "device";

  SwfWriter film;
  // Font 1 is a version 1 font. It gets its code table from the DefineFontInfo2 tag written right
  // after it.
  film.tag(swf::DefineFont, BlockFont(1).body(1)).tag(swf::DefineFontInfo2, BlockFont(1).infoBody(1, 2));
  film.tag(swf::DefineFont2, BlockFont(2).body(2)).tag(swf::DefineFont3, BlockFont(3).body(3));
  film.tag(swf::DefineText2, TextBody(text)).tag(swf::DefineEditText, EditTextBody(field));
  film.tag(swf::DefineEditText, EditTextBody(device));
  // The three text characters, 4 to 6, go to depths 1 to 3 in a single frame.
  film.place(4, 1).place(5, 2).place(6, 3).showFrame();
  return film;
}

// Every bitmap tag (JPEG pieces are fake segments: the reader joins them
// but does not decode them) filling shapes of all four bitmap fill types, and
// both morph shape versions placed at a few ratios.
SwfWriter pictureFilm() {
  const std::vector<uint8_t> tables{0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x03, 0x11, 0xFF, 0xD9};
  const std::vector<uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x03, 0x22, 0xFF, 0xDA, 0x00, 0x02, 0x33, 0xFF, 0xD9};
  // The layout is colour-mapped, 3 by 2, with 2 table entries. That makes 6 bytes of table (2 RGB
  // entries) and then two rows of 3 index bytes, each padded to 4, so 6 + 8 = 14 bytes.
  LosslessBitmap mapped{1, 3, 3, 2, 2, {255, 0, 0, 0, 0, 255, 0, 1, 0, 0, 1, 1, 0, 0}};
  // The layout is 15-bit, 1 by 1. The single 2-byte pixel pads its row to 4 bytes.
  LosslessBitmap rgb15{1, 4, 1, 1, 0, {0x7C, 0x00, 0, 0}};
  // Version 2 makes this a DefineBitsLossless2. It is 2 by 1 at 4 bytes a pixel, so 8 bytes.
  LosslessBitmap argb{2, 5, 2, 1, 0, {128, 100, 20, 128, 255, 1, 2, 3}};

  SwfWriter film;
  // The shared tables go in before DefineBits (id 1), which has no tables of its own. The same
  // `jpeg` bytes are reused for ids 1 to 3.
  JpegTables(film, tables);
  DefineBits(film, 1, jpeg);
  DefineBitsJpeg2(film, 2, jpeg);
  // The alpha is four bytes of 128, compressed with zlib as the tag stores it.
  DefineBitsJpeg3(film, 3, jpeg, ZlibCompress(std::vector<uint8_t>(4, 128)));
  DefineBitsLossless(film, 4, mapped);
  DefineBitsLossless(film, 5, rgb15);
  DefineBitsLossless(film, 6, argb);
  ShapeBuilder fills(3);
  const swf::FillType types[] = {swf::FillType::RepeatingBitmap, swf::FillType::ClippedBitmap,
                                 swf::FillType::NonSmoothedRepeatingBitmap, swf::FillType::NonSmoothedClippedBitmap};
  // Fill i uses bitmap 1 + i with fill type types[i] and draws a 90 by 90 square at x = 100 * i.
  // Bitmaps 5 and 6 are not used here; 6 is used by morph2.
  for (int i = 0; i < 4; ++i) {
    fills.fill1(fills.addFill(BitmapFill(uint16_t(1 + i), Scale(20, 20, 100 * i, 0), types[i]))).rectangle(100 * i, 0, 90, 90);
  }
  film.defineShape(10, fills);

  MorphBuilder morph(1);
  morph.addFill(SolidFill({255, 0, 0, 255}), SolidFill({0, 0, 255, 128}));
  morph.addLine(SolidLine(20, {0, 0, 0, 255}), SolidLine(80, {9, 9, 9, 9}));
  // The start and end paths each have one move and three edges, so their edges pair up by
  // position.
  morph.start().fill1(1).line(1).moveTo(0, 0).lineTo(100, 0).curveTo(150, 50, 100, 100).lineTo(0, 0);
  morph.end().moveTo(10, 10).curveTo(60, -40, 110, 10).lineTo(200, 200).lineTo(10, 10);
  MorphBuilder morph2(2);
  const std::vector<swf::GradientRecord> stops = {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 128}}};
  morph2.addFill(FocalGradientFill(Scale(0.1, 0.1), stops, 0.5), FocalGradientFill(Scale(0.2, 0.1), stops, -0.5));
  morph2.addFill(BitmapFill(6, Scale(20, 20)), BitmapFill(6, Scale(40, 40)));
  // Each state has two rectangles, so the start and end edges pair up one for one.
  morph2.start().fill1(1).rectangle(0, 0, 300, 300).fill1(2).rectangle(400, 0, 100, 100);
  morph2.end().rectangle(0, 0, 600, 200).rectangle(500, 100, 100, 100);
  DefineMorphShape(film, 11, morph);
  DefineMorphShape(film, 12, morph2);

  swf::PlaceObjectTag tween;
  tween.depth = 2;
  tween.characterId = 11;
  tween.ratio = 0;
  // The morph is placed at depth 2 with ratio 0, and the later frames move it by depth alone.
  film.place(10, 1).placeObject2(tween).place(12, 3).showFrame();
  // The ratio steps to 20000 and then 65535, the largest value a uint16_t holds.
  for (uint16_t ratio : {uint16_t(20000), uint16_t(65535)}) {
    swf::PlaceObjectTag step;
    step.depth = 2;
    step.move = true;
    step.ratio = ratio;
    film.placeObject2(step).showFrame();
  }
  return film;
}

// Buttons of both versions (one with a DefineButtonCxform), frame actions of
// every kind the engine carries out, a sprite that stops itself by name and
// a goto loop.
SwfWriter actionsFilm() {
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({0, 120, 0, 255}))).rectangle(0, 0, 500, 500);
  swf::ColorTransform reddish;
  reddish.redAdd = 100;
  ButtonBuilder first(1);
  // This is a version 1 button. Character 1 at depth 1 serves as the up state and the hit area,
  // and its one action block goes to frame 2 and plays.
  first.record(swf::ButtonUp | swf::ButtonHitTest, 1, 1).onRelease(Actions().gotoFrame(2).play());
  ButtonBuilder second(2);
  second.record(swf::ButtonUp, 1, 1).record(swf::ButtonOver | swf::ButtonDown, 1, 1, Translate(20, 20), reddish);
  // Character 4, the sprite, is the hit area. Character 3 is this same button, since body(3) below
  // gives it id 3, so the button lists itself as a record.
  second.record(swf::ButtonHitTest, 4, 2).record(swf::ButtonUp, 3, 3).trackAsMenu();
  // setTarget("s") points the stop at the instance named "s" placed below. setTarget("") ends the
  // redirection.
  second.on(swf::ConditionIdleToOverUp, Actions().setTarget("s").stop().setTarget(""));
  second.onRelease(Actions().getUrl("http://example.org/", "_blank").toggleQuality());
  TagWriter sprite;
  // The sprite's second frame runs stop, so its third frame is only reached by other means.
  sprite.place(1, 1).showFrame().tag(swf::DoAction, Actions().stop().body()).showFrame().showFrame();
  swf::PlaceObjectTag named;
  named.depth = 3;
  named.characterId = 4;
  // The name "s" is what button 2's setTarget looks up.
  named.name = "s";

  SwfWriter film;
  film.defineShape(1, square).tag(swf::DefineButton, first.body(2));
  film.tag(swf::DefineButtonCxform, ButtonCxformBody(2, {reddish})).tag(swf::DefineButton2, second.body(3));
  // Button 1 goes to depth 1, button 2 to depth 2 shifted right, and the named sprite to depth 3.
  film.defineSprite(4, sprite).place(2, 1).place(3, 2, Translate(600, 0)).placeObject2(named);
  // Frame one sets a constant pool whose entry 0 is "end". It pushes 2, and gotoFrame2(true) pops
  // it and goes there playing.
  film.tag(swf::DoAction, Actions().constantPool({"end"}).pushInteger(2).gotoFrame2(true).body()).showFrame();
  // This block sets no pool of its own. Entry 0 of the pool written in frame one is "end", and
  // gotoFrame2(false) goes there without playing.
  film.tag(swf::DoAction, Actions().pushConstant(0).gotoFrame2(false).nextFrame().body()).showFrame();
  // gotoFrame counts from 0, so gotoFrame(1) goes back to the second frame and plays, forming the
  // goto loop.
  film.frameLabel("end").tag(swf::DoAction, Actions().gotoFrame(1).play().body()).showFrame();
  return film;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: swf_fuzz_seeds FOLDER\n";
    // Returns 2 when the argument count is wrong, before anything is written.
    return 2;
  }
  const std::string folder = argv[1];
  // richFilm() is called for each output, so each compression setting applies to its own writer.
  SwfWriter plain = richFilm();
  save(folder, "plain.swf", plain);
  SwfWriter zlib = richFilm();
  save(folder, "zlib.swf", zlib.compression(FilmCompression::Zlib));
  SwfWriter lzma = richFilm();
  save(folder, "lzma.swf", lzma.compression(FilmCompression::Lzma));

  TagWriter selfNesting;
  // Sprite 1 places character 1, itself, at two depths. Each instance of it would place two more
  // copies of itself.
  selfNesting.place(1, 1).place(1, 2).showFrame();
  SwfWriter nesting;
  nesting.defineSprite(1, selfNesting).place(1, 1).showFrame().showFrame();
  save(folder, "nesting.swf", nesting);
  save(folder, "text.swf", textFilm());
  save(folder, "pictures.swf", pictureFilm());
  SwfWriter actions = actionsFilm();
  save(folder, "actions.swf", actions);
  return 0;
}

// Writes a few small films into a folder, as the fuzzer's starting corpus.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <QImage>
#include <QPainter>

#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/BitmapWriter.h"
#include "flash/swf/writer/BlockFont.h"
#include "flash/swf/writer/FontWriter.h"
#include "flash/swf/writer/MorphWriter.h"
#include "flash/swf/writer/SoundWriter.h"
#include "flash/swf/writer/SwfWriter.h"
#include "flash/swf/writer/VideoWriter.h"
#include "tests/support/FlvWriter.h"
#include "tests/support/ToneEncoder.h"
#include "tests/support/VideoEncoder.h"

using namespace swf::writer;

namespace {

void save(const std::string& folder, const std::string& name, const SwfWriter& film) {
  std::ofstream(folder + "/" + name, std::ios::binary) << film.text();
}

SwfWriter richFilm() {
  const std::vector<swf::GradientRecord> stops = {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 128}}};
  ShapeBuilder shape(4);
  const auto solid = shape.addFill(SolidFill({10, 200, 30, 255}));
  const auto linear = shape.addFill(LinearGradientFill(Scale(0.125, 0.125), stops, swf::SpreadMode::Reflect));
  const auto focal = shape.addFill(FocalGradientFill(Scale(0.25, 0.25), stops, 0.5));
  swf::LineStyle line = SolidLine(40, {0, 0, 0, 255});
  line.join = swf::JoinStyle::Miter;
  line.fill = RadialGradientFill(swf::Matrix{}, stops);
  shape.line(shape.addLine(line)).fill1(solid).rectangle(0, 0, 1000, 1000);
  shape.fill1(linear).moveTo(100, 100).curveTo(500, -200, 900, 100).lineTo(100, 100);
  shape.newStyles({SolidFill({1, 2, 3, 4})}, {SolidLine(20, {9, 9, 9, 255})});
  shape.fill0(1).line(1).rectangle(-500, -500, 200, 200);
  (void)focal;

  ShapeBuilder small(1);
  small.fill1(small.addFill(SolidFill({255, 255, 0, 255}))).rectangle(0, 0, 100, 100);

  TagWriter inner;
  inner.place(2, 1).frameLabel("a").showFrame().move(1, Translate(50, 50)).showFrame().removeObject2(1).showFrame();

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
  film.place(3, 1).placeObject2(full).frameLabel("start").showFrame();
  film.move(1, Translate(100, 0)).placeObject(2, 9).showFrame();
  film.removeObject2(5).removeObject(2, 9).showFrame();
  return film;
}

// Every font and text tag: three font versions (the first with its code
// table in a DefineFontInfo), static texts and edit texts of both kinds.
SwfWriter textFilm() {
  swf::TextDefinition text(4);
  text.version = 2;
  text.bounds = {0, 3000, -800, 300};
  swf::TextRecord run;
  run.fontId = 2;
  run.height = 480;
  run.color = swf::Rgba{200, 0, 0, 128};
  run.xOffset = 100;
  run.yOffset = 200;
  run.glyphs = BlockGlyphs("HELLO TILE", 480);
  text.records = {run};
  swf::EditTextDefinition field(5);
  field.bounds = {0, 2000, 0, 1000};
  field.wordWrap = field.multiline = field.border = field.useOutlines = field.html = true;
  field.fontId = 3;
  field.fontHeight = 300;
  field.align = swf::TextAlign::Center;
  field.initialText = "<p>HOLE &amp; LIT</p>";
  swf::EditTextDefinition device(6);
  device.bounds = {0, 2000, 1000, 1500};
  device.fontClass = "_sans";
  device.initialText = "device";

  SwfWriter film;
  film.tag(swf::DefineFont, BlockFont(1).body(1)).tag(swf::DefineFontInfo2, BlockFont(1).infoBody(1, 2));
  film.tag(swf::DefineFont2, BlockFont(2).body(2)).tag(swf::DefineFont3, BlockFont(3).body(3));
  film.tag(swf::DefineText2, TextBody(text)).tag(swf::DefineEditText, EditTextBody(field));
  film.tag(swf::DefineEditText, EditTextBody(device));
  film.place(4, 1).place(5, 2).place(6, 3).showFrame();
  return film;
}

// Every bitmap tag (JPEG pieces are fake segments: the reader joins them
// but does not decode them) filling shapes of all four bitmap fill types, and
// both morph shape versions placed at a few ratios.
SwfWriter pictureFilm() {
  const std::vector<uint8_t> tables{0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x03, 0x11, 0xFF, 0xD9};
  const std::vector<uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x03, 0x22, 0xFF, 0xDA, 0x00, 0x02, 0x33, 0xFF, 0xD9};
  LosslessBitmap mapped{1, 3, 3, 2, 2, {255, 0, 0, 0, 0, 255, 0, 1, 0, 0, 1, 1, 0, 0}};
  LosslessBitmap rgb15{1, 4, 1, 1, 0, {0x7C, 0x00, 0, 0}};
  LosslessBitmap argb{2, 5, 2, 1, 0, {128, 100, 20, 128, 255, 1, 2, 3}};

  SwfWriter film;
  JpegTables(film, tables);
  DefineBits(film, 1, jpeg);
  DefineBitsJpeg2(film, 2, jpeg);
  DefineBitsJpeg3(film, 3, jpeg, ZlibCompress(std::vector<uint8_t>(4, 128)));
  DefineBitsLossless(film, 4, mapped);
  DefineBitsLossless(film, 5, rgb15);
  DefineBitsLossless(film, 6, argb);
  ShapeBuilder fills(3);
  const swf::FillType types[] = {swf::FillType::RepeatingBitmap, swf::FillType::ClippedBitmap,
                                 swf::FillType::NonSmoothedRepeatingBitmap, swf::FillType::NonSmoothedClippedBitmap};
  for (int i = 0; i < 4; ++i) {
    fills.fill1(fills.addFill(BitmapFill(uint16_t(1 + i), Scale(20, 20, 100 * i, 0), types[i]))).rectangle(100 * i, 0, 90, 90);
  }
  film.defineShape(10, fills);

  MorphBuilder morph(1);
  morph.addFill(SolidFill({255, 0, 0, 255}), SolidFill({0, 0, 255, 128}));
  morph.addLine(SolidLine(20, {0, 0, 0, 255}), SolidLine(80, {9, 9, 9, 9}));
  morph.start().fill1(1).line(1).moveTo(0, 0).lineTo(100, 0).curveTo(150, 50, 100, 100).lineTo(0, 0);
  morph.end().moveTo(10, 10).curveTo(60, -40, 110, 10).lineTo(200, 200).lineTo(10, 10);
  MorphBuilder morph2(2);
  const std::vector<swf::GradientRecord> stops = {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 128}}};
  morph2.addFill(FocalGradientFill(Scale(0.1, 0.1), stops, 0.5), FocalGradientFill(Scale(0.2, 0.1), stops, -0.5));
  morph2.addFill(BitmapFill(6, Scale(20, 20)), BitmapFill(6, Scale(40, 40)));
  morph2.start().fill1(1).rectangle(0, 0, 300, 300).fill1(2).rectangle(400, 0, 100, 100);
  morph2.end().rectangle(0, 0, 600, 200).rectangle(500, 100, 100, 100);
  DefineMorphShape(film, 11, morph);
  DefineMorphShape(film, 12, morph2);

  swf::PlaceObjectTag tween;
  tween.depth = 2;
  tween.characterId = 11;
  tween.ratio = 0;
  film.place(10, 1).placeObject2(tween).place(12, 3).showFrame();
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
  first.record(swf::ButtonUp | swf::ButtonHitTest, 1, 1).onRelease(Actions().gotoFrame(2).play());
  ButtonBuilder second(2);
  second.record(swf::ButtonUp, 1, 1).record(swf::ButtonOver | swf::ButtonDown, 1, 1, Translate(20, 20), reddish);
  second.record(swf::ButtonHitTest, 4, 2).record(swf::ButtonUp, 3, 3).trackAsMenu();
  second.on(swf::ConditionIdleToOverUp, Actions().setTarget("s").stop().setTarget(""));
  second.onRelease(Actions().getUrl("http://example.org/", "_blank").toggleQuality());
  TagWriter sprite;
  sprite.place(1, 1).showFrame().tag(swf::DoAction, Actions().stop().body()).showFrame().showFrame();
  swf::PlaceObjectTag named;
  named.depth = 3;
  named.characterId = 4;
  named.name = "s";

  SwfWriter film;
  film.defineShape(1, square).tag(swf::DefineButton, first.body(2));
  film.tag(swf::DefineButtonCxform, ButtonCxformBody(2, {reddish})).tag(swf::DefineButton2, second.body(3));
  film.defineSprite(4, sprite).place(2, 1).place(3, 2, Translate(600, 0)).placeObject2(named);
  film.tag(swf::DoAction, Actions().constantPool({"end"}).pushInteger(2).gotoFrame2(true).body()).showFrame();
  film.tag(swf::DoAction, Actions().pushConstant(0).gotoFrame2(false).nextFrame().body()).showFrame();
  film.frameLabel("end").tag(swf::DoAction, Actions().gotoFrame(1).play().body()).showFrame();
  return film;
}

// Codes of actions the action writer has no name for.
enum Code : uint8_t {
  kAdd2 = 0x47, kCallFunction = 0x3D, kCallMethod = 0x52, kEnumerate2 = 0x55,
  kEquals2 = 0x49, kExtends = 0x69, kGetMember = 0x4E, kGetVariable = 0x1C, kIncrement = 0x50,
  kInitArray = 0x42, kInitObject = 0x43, kInstanceOf = 0x54, kNewObject = 0x40, kReturn = 0x3E,
  kSetMember = 0x4F, kSetVariable = 0x1D, kStoreRegister = 0x87, kThrow = 0x2A, kToString = 0x4B,
  kTrace = 0x26, kTypeOf = 0x44, kSetTarget2 = 0x20, kSubtract = 0x0B,
};

// Calls `name` with the values the caller pushed before it (`count` of them).
Actions& callFunction(Actions& block, const std::string& name, int count) {
  return block.pushInteger(count).pushString(name).plain(kCallFunction);
}

// Scripts of version 8 that touch most of the interpreter: a recursive
// function with registers, objects and arrays, a for..in walk, with, try,
// throw, getters, watchers, a class that extends another, loops and string
// building, and a sprite whose script acts on the main timeline.
SwfWriter scriptFilm() {
  // fib(n): n < 2 ? n : fib(n - 1) + fib(n - 2), with n in r1.
  Actions small = Actions().pushRegister(1).plain(kReturn);
  Actions fibBody = Actions().pushRegister(1).pushInteger(2).plain(swf::ActionLess2).plain(swf::ActionNot);
  fibBody.unless(small);
  fibBody.pushRegister(1).pushInteger(1).plain(kSubtract);
  callFunction(fibBody, "fib", 1);
  fibBody.pushRegister(1).pushInteger(2).plain(kSubtract);
  callFunction(fibBody, "fib", 1).plain(kAdd2).plain(kReturn);

  Actions frame;
  frame.constantPool({"o", "x", "arr", "A", "B", "prototype", "toString", "valueOf", "y", "i", "s"});
  frame.defineFunction2("fib", {{1, "n"}}, 3, 0, fibBody);
  frame.pushInteger(12);
  callFunction(frame, "fib", 1).plain(kTrace);
  // o = new Object(); o.x = 1; with (o) { x = x + 1 }
  frame.pushConstant(0).pushInteger(0).pushString("Object").plain(kNewObject).plain(kSetVariable);
  frame.pushConstant(0).plain(kGetVariable).pushConstant(1).pushInteger(1).plain(kSetMember);
  frame.pushConstant(0).plain(kGetVariable);
  frame.with(Actions().pushConstant(1).pushConstant(1).plain(kGetVariable).pushInteger(1).plain(kAdd2)
                 .plain(kSetVariable));
  // arr = [1, "two", o, null]; for (k in o) trace(k)
  frame.pushConstant(2).pushNull().pushConstant(0).plain(kGetVariable).pushString("two").pushInteger(1);
  frame.pushInteger(4).plain(kInitArray).plain(kSetVariable);
  frame.pushConstant(0).plain(kGetVariable).plain(kEnumerate2);
  Actions walkBody = Actions().pushRegister(0).plain(kTrace);
  Actions walk = Actions().record(kStoreRegister, {0}).pushNull().plain(kEquals2);
  walk.ifTrue(static_cast<int16_t>(walkBody.size() + 5)).append(walkBody);
  walk.jump(static_cast<int16_t>(-(walk.size() + 5)));
  frame.append(walk);
  // try { throw {y: "boom"} } catch (e) { trace(e.y) } finally { trace("done") }
  Actions thrower = Actions().pushConstant(8).pushString("boom").pushInteger(1).plain(kInitObject).plain(kThrow);
  frame.tryCatch(thrower, Actions().pushString("e").plain(kGetVariable).pushConstant(8).plain(kGetMember).plain(kTrace),
                 Actions().pushString("done").plain(kTrace));
  // o.toString = function () { throw "no" }; o.valueOf = function () { return this }
  frame.pushConstant(0).plain(kGetVariable).pushConstant(6);
  frame.defineFunction("", {}, Actions().pushString("no").plain(kThrow));
  frame.plain(kSetMember);
  frame.pushConstant(0).plain(kGetVariable).pushConstant(7);
  frame.defineFunction("", {}, Actions().pushString("this").plain(kGetVariable).plain(kReturn));
  frame.plain(kSetMember);
  frame.tryCatch(Actions().pushConstant(0).plain(kGetVariable).plain(kToString).plain(kTrace),
                 Actions().pushString("caught").plain(kTrace), Actions());
  // o.addProperty("y", getter, setter); o.watch("x", watcher); o.x = 5
  frame.defineFunction("", {"v"}, Actions().pushString("v").plain(kGetVariable).plain(kTrace));
  frame.defineFunction("", {}, Actions().pushInteger(7).plain(kReturn));
  frame.pushConstant(8).pushInteger(3).pushConstant(0).plain(kGetVariable).pushString("addProperty");
  frame.plain(kCallMethod).plain(swf::ActionPop);
  frame.defineFunction("", {"name", "old", "value"},
                       Actions().pushString("value").plain(kGetVariable).pushInteger(1).plain(kAdd2).plain(kReturn));
  frame.pushConstant(1).pushInteger(2).pushConstant(0).plain(kGetVariable).pushString("watch");
  frame.plain(kCallMethod).plain(swf::ActionPop);
  frame.pushConstant(0).plain(kGetVariable).pushConstant(1).pushInteger(5).plain(kSetMember);
  frame.pushConstant(0).plain(kGetVariable).pushConstant(8).plain(kGetMember).plain(kTrace);
  // function A() {}; function B() { super() }; B extends A; trace(new B() instanceof A)
  frame.defineFunction("A", {}, Actions().pushString("this").plain(kGetVariable).pushConstant(1).pushInteger(1)
                                    .plain(kSetMember));
  frame.defineFunction("B", {}, Actions().pushInteger(0).pushString("super").plain(kGetVariable).pushUndefined()
                                    .plain(kCallMethod).plain(swf::ActionPop));
  frame.pushConstant(4).plain(kGetVariable).pushConstant(3).plain(kGetVariable).plain(kExtends);
  frame.pushInteger(0).pushConstant(4).plain(kNewObject).pushConstant(3).plain(kGetVariable).plain(kInstanceOf);
  frame.plain(kTrace);
  // s = ""; for (i = 0; i < 50; i++) s += typeof arr[i % 4]
  frame.pushConstant(10).pushString("").plain(kSetVariable).pushConstant(9).pushInteger(0).plain(kSetVariable);
  Actions stepBody = Actions().pushConstant(10).pushConstant(10).plain(kGetVariable).pushConstant(2)
                         .plain(kGetVariable).pushConstant(9).plain(kGetVariable).pushInteger(4).plain(0x3F)
                         .plain(kGetMember).plain(kTypeOf).plain(kAdd2).plain(kSetVariable);
  stepBody.pushConstant(9).pushConstant(9).plain(kGetVariable).plain(kIncrement).plain(kSetVariable);
  Actions loop = Actions().pushConstant(9).plain(kGetVariable).pushInteger(50).plain(swf::ActionLess2)
                     .plain(swf::ActionNot);
  loop.ifTrue(static_cast<int16_t>(stepBody.size() + 5)).append(stepBody);
  loop.jump(static_cast<int16_t>(-(loop.size() + 5)));
  frame.append(loop).pushConstant(10).plain(kGetVariable).plain(kTrace);

  // The sprite's frames: one names its parent's variables, one sets the
  // target to the main timeline and stops it.
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({0, 0, 200, 255}))).rectangle(0, 0, 300, 300);
  TagWriter sprite;
  sprite.place(1, 1).tag(swf::DoAction, Actions().pushString("_parent.o.x").plain(kGetVariable).plain(kTrace)
                                            .pushString("_root").plain(kGetVariable).plain(kSetTarget2)
                                            .nextFrame().setTarget("").body());
  sprite.showFrame().tag(swf::DoAction, Actions().setTarget("/").stop().setTarget("").play().body()).showFrame();
  swf::PlaceObjectTag named;
  named.depth = 2;
  named.characterId = 2;
  named.name = "kid";

  SwfWriter film;
  film.version(8).defineShape(1, square).defineSprite(2, sprite).placeObject2(named);
  film.tag(swf::DoAction, frame.body()).showFrame();
  film.tag(swf::DoAction, Actions().pushString("kid").plain(kGetVariable).pushString("_x").pushInteger(40)
                              .plain(kSetMember).gotoFrame(0).body());
  film.showFrame();
  return film;
}

// Blocks of actions chosen at random among those the interpreter knows,
// with values that make sense to them, nested in function, with and try
// bodies: a start for the fuzzer's changes that reaches many actions.
class RandomScript {
 public:
  explicit RandomScript(uint32_t seed) : random_(seed) {}

  Actions block(int records, int nesting = 0) {
    Actions actions;
    for (int i = 0; i < records; ++i) {
      const int kind = pick(20);
      if (kind < 8) {
        push(actions);
      } else if (kind < 16 || nesting >= 3) {
        actions.plain(kPlainCodes[pick(sizeof(kPlainCodes))]);
      } else if (kind == 16) {
        actions.defineFunction2(name(), {{1, "a"}, {0, "b"}}, 4, static_cast<uint16_t>(pick(0x200)),
                                block(6, nesting + 1));
      } else if (kind == 17) {
        actions.with(block(4, nesting + 1));
      } else if (kind == 18) {
        actions.tryCatch(block(4, nesting + 1), block(2, nesting + 1), pick(2) ? block(2, nesting + 1) : Actions());
      } else {
        // A branch a few bytes away, either way.
        const auto offset = static_cast<int16_t>(pick(40) - 30);
        if (pick(2)) {
          actions.jump(offset);
        } else {
          actions.ifTrue(offset);
        }
      }
    }
    return actions;
  }

 private:
  static constexpr uint8_t kPlainCodes[] = {
      0x04, 0x06, 0x07, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x17, 0x18,
      0x1C, 0x1D, 0x20, 0x21, 0x22, 0x23, 0x26, 0x29, 0x2A, 0x2B, 0x2C, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35,
      0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A,
      0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x60, 0x61, 0x62, 0x63, 0x64, 0x65,
      0x66, 0x67, 0x68, 0x69};
  static constexpr const char* kNames[] = {"o",          "x",       "this",     "_root",     "_parent", "_global",
                                           "__proto__", "prototype", "toString", "valueOf", "length",  "push",
                                           "Object",    "Array",     "String",   "Number",  "f",       "arguments",
                                           "super",     "constructor", "kid",     "/kid:x",  "a",       "b"};

  int pick(size_t below) { return static_cast<int>(random_() % below); }
  std::string name() { return kNames[pick(std::size(kNames))]; }

  void push(Actions& actions) {
    switch (pick(8)) {
      case 0:
      case 1:
        actions.pushString(name());
        break;
      case 2:
        actions.pushInteger(pick(8) - 2);
        break;
      case 3:
        actions.pushNumber(pick(2) ? 0.5 : -1e300);
        break;
      case 4:
        actions.pushRegister(static_cast<uint8_t>(pick(5)));
        break;
      case 5:
        actions.pushConstant(static_cast<uint8_t>(pick(4)));
        break;
      case 6:
        actions.pushBool(pick(2));
        break;
      default:
        if (pick(2)) {
          actions.pushNull();
        } else {
          actions.pushUndefined();
        }
    }
  }

  std::mt19937 random_;
};

// A film whose frames carry random blocks under a constant pool of names.
SwfWriter randomScriptFilm(uint32_t seed) {
  RandomScript script(seed);
  SwfWriter film;
  film.version(static_cast<uint8_t>(5 + seed % 4));
  for (int frame = 0; frame < 3; ++frame) {
    Actions block = Actions().constantPool({"o", "x", "f", "_root"});
    film.tag(swf::DoAction, block.append(script.block(60)).body()).showFrame();
  }
  return film;
}

// With and Try bodies around each other, deeper than a run may nest them.
SwfWriter nestedBlocksFilm() {
  Actions block = Actions().pushString("innermost").plain(kTrace);
  for (int level = 0; level < 300; ++level) {
    Actions outer;
    if (level % 2 == 0) {
      outer.pushInteger(level).with(block);  // a boxed number: the body runs
    } else {
      outer.tryCatch(block, Actions().pushString("e").plain(kThrow), Actions());
    }
    block = outer;
  }
  SwfWriter film;
  film.version(7).tag(swf::DoAction, block.body()).showFrame().showFrame();
  return film;
}

}  // namespace

// Sounds of every format, some of them broken: an MP3 frame cut short,
// ADPCM whose bit count runs past its data, counts that lie, a stream in
// the main timeline and in a sprite, button sounds and a flood of StartSounds.
SwfWriter soundFilm() {
  const auto tone = SineWave(11025, 440, 2000, 0.5);
  // An MPEG-1 layer III frame header (128 kbit/s, 44.1 kHz) with a few bytes of its body.
  const std::vector<uint8_t> mp3 = {0, 0, 0xFF, 0xFB, 0x90, 0x44, 0, 0, 0, 0, 0x55, 0xAA, 0x12};
  const std::vector<uint8_t> adpcm = {0xC0, 0x12, 0x34, 0x56, 0x78, 0x9A};
  const std::vector<uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  SwfWriter film;
  DefineSound(film, 1, {swf::SoundFormat::PcmLittle, 11025, true, false}, PcmBytes(tone), 2000);
  DefineSound(film, 2, {swf::SoundFormat::Mp3, 44100, true, true}, mp3, 0xFFFFFFFF);
  DefineSound(film, 3, {swf::SoundFormat::Adpcm, 22050, true, true}, adpcm, 100000);
  DefineSound(film, 4, {swf::SoundFormat::Nellymoser, 22050, true, false}, junk, 256);
  DefineSound(film, 5, {swf::SoundFormat::PcmNative, 5512, false, false}, junk, 3);
  swf::SoundInfo info;
  info.inPoint = 100;
  info.outPoint = 50000;
  info.loops = 3;
  info.envelope = {{0, 0, 32768}, {1000, 32768, 0}};
  for (uint16_t id = 1; id <= 6; ++id) StartSound(film, id, info);
  TagWriter sprite;
  SoundStreamHead(sprite, {swf::SoundFormat::Adpcm, 11025, true, false}, 918, 0, 1);
  SoundStreamBlock(sprite, adpcm).showFrame();
  SoundStreamBlock(sprite, junk).showFrame();
  film.defineSprite(7, sprite);
  SoundStreamHead(film, {swf::SoundFormat::Mp3, 22050, true, false}, 1152);
  SoundStreamBlock(film, mp3);
  film.place(7, 1).showFrame();
  for (int i = 0; i < 200; ++i) StartSound(film, 1);
  swf::SoundInfo stop;
  stop.stop = true;
  StartSound(film, 1, stop);
  SoundStreamBlock(film, junk).showFrame();
  return film;
}

// PlaceObject3 with a filter of every kind, blend modes, bitmap caching and
// opaque backgrounds, on shapes and on a sprite; a move changes them.
SwfWriter layersFilm() {
  using K = swf::FilterKind;
  std::vector<swf::Filter> filters;
  for (const K kind : {K::DropShadow, K::Blur, K::Glow, K::Bevel, K::GradientGlow, K::Convolution, K::ColorMatrix,
                       K::GradientBevel}) {
    swf::Filter filter;
    filter.kind = kind;
    filter.blurX = 6;
    filter.blurY = 3;
    filter.passes = 2;
    filter.distance = 4;
    filter.angle = 0.75;
    filter.strength = 1.5;
    filter.gradient = {{{255, 255, 255, 255}, 0}, {{0, 0, 0, 0}, 128}, {{0, 0, 0, 255}, 255}};
    filter.matrixX = 3;
    filter.matrixY = 3;
    filter.kernel = {0, -1, 0, -1, 5, -1, 0, -1, 0};
    filters.push_back(filter);
  }
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({200, 40, 40, 200}))).rectangle(0, 0, 800, 800);
  TagWriter inner;
  inner.place(1, 1).place(1, 2, Translate(400, 400)).showFrame();
  SwfWriter film;
  film.defineShape(1, square).defineSprite(2, inner);
  for (uint16_t depth = 1; depth <= 14; ++depth) {
    swf::PlaceObjectTag tag;
    tag.version = 3;
    tag.depth = depth;
    tag.characterId = depth % 2 ? 1 : 2;
    tag.matrix = Translate(depth * 500, depth * 300);
    tag.blendMode = uint8_t(depth);
    tag.cacheAsBitmap = depth % 3 == 0;
    if (depth % 4 == 0) tag.opaqueBackground = swf::Rgba{0, 90, 0, 255};
    tag.hasFilters = true;
    tag.filters = {filters[depth % filters.size()], filters[(depth + 3) % filters.size()]};
    film.placeObject3(tag);
  }
  film.showFrame();
  swf::PlaceObjectTag change;
  change.version = 3;
  change.depth = 2;
  change.move = true;
  change.blendMode = 2;
  change.hasFilters = true;
  change.filters = filters;
  film.placeObject3(change).showFrame();
  return film;
}

// Version 8 drawing: sprites with scaling grids (a fair one, one far outside
// its clip, an empty one, one naming no character), lines with every cap,
// join and flag and a gradient fill, and gradients with stops at one ratio
// and out of order.
SwfWriter drawingFilm() {
  ShapeBuilder shape(4);
  shape.fill1(shape.addFill(LinearGradientFill(Scale(0.05, 0.05, 400, 400),
                                               {{0, {255, 0, 0, 255}}, {128, {0, 255, 0, 255}}, {128, {0, 0, 255, 255}},
                                                {64, {255, 255, 255, 255}}},
                                               swf::SpreadMode::Reflect, swf::InterpolationMode::Linear)));
  shape.rectangle(0, 0, 800, 800);
  swf::LineStyle line = SolidLine(60, {0, 0, 0, 255});
  line.startCap = swf::CapStyle::Square;
  line.endCap = swf::CapStyle::None;
  line.join = swf::JoinStyle::Miter;
  line.miterLimit = 0.5;
  line.noHScale = true;
  line.pixelHinting = true;
  line.noClose = true;
  line.fill = FocalGradientFill(Scale(0.02, 0.02), {{10, {0, 0, 0, 255}}, {5, {255, 0, 0, 128}}}, -0.9,
                                swf::SpreadMode::Repeat);
  shape.line(shape.addLine(line)).moveTo(0, 0).lineTo(800, 0).lineTo(400, 600).lineTo(0, 0);
  TagWriter inner;
  inner.place(1, 1).place(1, 2, Scale(2, 0.5, 100, 100)).showFrame();
  SwfWriter film;
  film.defineShape(1, shape).defineSprite(2, inner).defineSprite(3, inner).defineSprite(4, inner);
  film.defineScalingGrid(2, {200, 600, 200, 600});
  film.defineScalingGrid(3, {-90000, 90000, 5000, 9000});
  film.defineScalingGrid(4, {500, 300, 700, 100});
  film.defineScalingGrid(99, {0, 10, 0, 10});
  film.place(2, 1, Scale(3, 0.25, 100, 100)).place(3, 2, Scale(-2, 4)).place(4, 3, Scale(0.01, 100)).showFrame();
  film.move(1, Scale(0, 0)).showFrame();
  return film;
}

// A few pictures with a square moving across a gradient, so that later
// frames are coded as changes to earlier ones.
std::vector<QImage> videoPictures(int count) {
  std::vector<QImage> pictures;
  for (int i = 0; i < count; ++i) {
    QImage picture(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) picture.setPixel(x, y, qRgb(x * 8, y * 8, 128));
    }
    QPainter(&picture).fillRect(i * 4, 8, 8, 8, Qt::white);
    pictures.push_back(picture);
  }
  return pictures;
}

// A stream of `codecId` placed on the timeline and stepped through by ratio,
// with its frames made by `encoder` (or hand-made frame headers when there is
// no encoder for the codec), one frame cut short and one out of order.
SwfWriter videoFilm(uint8_t codecId, const std::string& encoder, const std::vector<std::vector<uint8_t>>& handMade) {
  std::vector<std::vector<uint8_t>> frames = handMade;
  if (!encoder.empty()) frames = testsupport::EncodeVideo(encoder, videoPictures(6), 3).frames;
  SwfWriter film;
  film.frameSize({0, 640, 0, 640});
  VideoStreamHeader header;
  header.frameCount = uint16_t(frames.size() + 1);
  header.width = 32;
  header.height = 32;
  header.smoothing = true;
  header.codecId = codecId;
  DefineVideoStream(film, 1, header);
  for (size_t i = 0; i < frames.size(); ++i) {
    const uint16_t number = i == 1 ? uint16_t(frames.size()) : uint16_t(i);  // frame 1 comes last
    VideoFrame(film, 1, number, frames[i]);
  }
  if (!frames.empty()) {
    const std::vector<uint8_t>& first = frames.front();
    VideoFrame(film, 1, 1, std::vector<uint8_t>(first.begin(), first.begin() + long(first.size() / 2)));
  }
  for (uint16_t i = 0; i < frames.size() + 1; ++i) {
    swf::PlaceObjectTag place;
    place.depth = 1;
    place.move = i > 0;
    if (i == 0) place.characterId = 1;
    place.ratio = i;
    film.placeObject2(place).showFrame();
  }
  return film;
}

// An FLV file with metadata, H.263 video and MP3-flagged sound, for the FLV fuzzer.
void saveFlvFile(const std::string& folder) {
  const auto video = testsupport::EncodeVideo("flv", videoPictures(6), 3);
  testsupport::FlvWriter flv(true, true);
  flv.script(0, "onMetaData",
             {testsupport::AmfEcmaArray({{"duration", testsupport::AmfNumber(0.5)},
                                         {"width", testsupport::AmfNumber(32)},
                                         {"canSeekToEnd", testsupport::AmfBoolean(true)},
                                         {"creator", testsupport::AmfString("seeds")}})});
  for (size_t i = 0; i < video.frames.size(); ++i) {
    flv.video(uint32_t(i * 100), video.keyFrames[i], 2, video.frames[i]);
    flv.audio(uint32_t(i * 100), 0x2A, std::vector<uint8_t>{0xFF, 0xFB, 0x90, 0x44, 0, 0, 0, 0});
  }
  flv.video(600, true, 4, std::vector<uint8_t>{0x00, 0x10, 0x02, 0x02, 0x55, 0xAA}, 0x11);
  std::ofstream(folder + "/stream.flv", std::ios::binary)
      .write(reinterpret_cast<const char*>(flv.bytes().data()), std::streamsize(flv.bytes().size()));
}

void saveVideoFilms(const std::string& folder) {
  saveFlvFile(folder);
  save(folder, "video-h263.swf", videoFilm(2, "flv", {}));
  save(folder, "video-screen.swf", videoFilm(3, "flashsv", {}));
  save(folder, "video-screen2.swf", videoFilm(6, "flashsv2", {}));
  // VP6 has no encoder here: key and delta frame headers with some body.
  const std::vector<uint8_t> vp6Key = {0x00, 0x10, 0x02, 0x02, 0x02, 0x02, 0x55, 0xAA, 0x12, 0x34, 0x56, 0x78};
  const std::vector<uint8_t> vp6Delta = {0x80, 0x10, 0x55, 0xAA, 0x12, 0x34};
  save(folder, "video-vp6.swf", videoFilm(4, "", {vp6Key, vp6Delta, vp6Delta}));
  std::vector<uint8_t> alphaKey = {0x00, 0x00, uint8_t(vp6Key.size())};
  alphaKey.insert(alphaKey.end(), vp6Key.begin(), vp6Key.end());
  alphaKey.insert(alphaKey.end(), vp6Key.begin(), vp6Key.end());
  save(folder, "video-vp6-alpha.swf", videoFilm(5, "", {alphaKey, {0x00, 0x00, 0x02, 0x80, 0x10, 0x80, 0x10}}));
}

// A stopped film with one edit text named "field" (black, in a device font
// unless `setUp` says otherwise), a shape with id 1 beside it and `script`.
SwfWriter fieldFilm(const std::function<void(swf::EditTextDefinition&)>& setUp, const Actions& script) {
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({0, 0, 200, 255}))).rectangle(0, 0, 400, 400);
  swf::EditTextDefinition field(5);
  field.bounds = {0, 4000, 0, 1000};
  field.textColor = swf::Rgba{0, 0, 0, 255};
  setUp(field);
  swf::PlaceObjectTag placed;
  placed.depth = 2;
  placed.characterId = 5;
  placed.name = "field";
  SwfWriter film;
  film.version(8).frameSize({0, 4000, 0, 3000}).defineShape(1, square).place(1, 1);
  film.tag(swf::DefineEditText, EditTextBody(field)).placeObject2(placed);
  film.tag(swf::DoAction, Actions().stop().append(script).body()).showFrame();
  return film;
}

// field.PROPERTY = VALUE, the value left on the stack by `value`.
Actions setField(const std::string& property, const Actions& value) {
  return Actions().pushString("field").plain(0x1C).pushString(property).append(value).plain(0x4F);
}

// Fields fed what no sane film holds: a million characters (made by a
// script doubling a string) behind a huge maxChars, HTML nested thousands
// deep, bytes that are no UTF-8, and fonts that are missing or no fonts.
void saveBadTextFilms(const std::string& folder) {
  Actions million;
  million.pushString("s").pushString("x").plain(0x1D);
  for (int i = 0; i < 20; ++i) {
    million.pushString("s").pushString("s").plain(0x1C).pushString("s").plain(0x1C).plain(0x47).plain(0x1D);
  }
  million.append(setField("text", Actions().pushString("s").plain(0x1C)));
  save(folder, "text-million.swf", fieldFilm([](swf::EditTextDefinition& field) { field.maxLength = 65535; }, million));

  std::string deep;
  for (int i = 0; i < 2000; ++i) deep += "<b>";
  deep += "deep";
  const Actions deepScript = setField("htmlText", Actions().pushString(deep));
  save(folder, "text-deep-html.swf", fieldFilm([&](swf::EditTextDefinition& field) {
    field.html = true;
    field.initialText = deep;
  }, deepScript));

  save(folder, "text-invalid-utf8.swf", fieldFilm([](swf::EditTextDefinition& field) {
    field.initialText = "ab\xFF\xC3(cd\xE2\x82";
  }, setField("text", Actions().pushString("a\xC0\x80" "b\xFF"))));

  save(folder, "text-no-font.swf", fieldFilm([](swf::EditTextDefinition& field) {
    field.fontId = 99;
    field.useOutlines = true;
    field.initialText = "hello";
  }, Actions()));
  save(folder, "text-shape-font.swf", fieldFilm([](swf::EditTextDefinition& field) {
    field.fontId = 1;
    field.useOutlines = true;
    field.initialText = "hello";
  }, Actions()));
}

namespace {

using Argument = std::variant<std::string, int>;

// Pushes the value of a dotted path ("_root.a.b").
Actions& pushPath(Actions& block, const std::string& path) {
  size_t dot = path.find('.');
  block.pushString(path.substr(0, dot)).plain(kGetVariable);
  while (dot != std::string::npos) {
    const size_t next = path.find('.', dot + 1);
    block.pushString(path.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1))
        .plain(kGetMember);
    dot = next;
  }
  return block;
}

// object.method(arguments), its result dropped.
Actions& callMethod(Actions& block, const std::string& object, const std::string& method,
                    const std::vector<Argument>& arguments) {
  for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
    if (const auto* text = std::get_if<std::string>(&*it)) {
      block.pushString(*text);
    } else {
      block.pushInteger(std::get<int>(*it));
    }
  }
  block.pushInteger(static_cast<int32_t>(arguments.size()));
  return pushPath(block, object).pushString(method).plain(kCallMethod).plain(swf::ActionPop);
}

// Clips made by scripts: attached from the library, duplicated (by method
// and by action), created empty, text fields, films loaded into clips and
// levels (the film itself, as the fuzzer keeps it beside itself as
// self.swf, and addresses that are missing or refused), clips removed and
// unloaded, and a library clip that attaches two copies of itself into its
// parent on its first frame, which only the instance limit stops.
SwfWriter clipsFilm() {
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({200, 100, 0, 255}))).rectangle(0, 0, 300, 300);
  TagWriter item;
  item.place(1, 1).showFrame().move(1, Translate(40, 0)).showFrame();

  // _parent.attachMovie("grow", "g" + d, d) with d = _parent.getNextHighestDepth(), twice.
  Actions grow;
  for (int copy = 0; copy < 2; ++copy) {
    grow.pushInteger(0);
    pushPath(grow, "_parent").pushString("getNextHighestDepth").plain(kCallMethod).record(kStoreRegister, {1});
    grow.pushString("g").pushRegister(1).plain(kAdd2).pushString("grow").pushInteger(3);
    pushPath(grow, "_parent").pushString("attachMovie").plain(kCallMethod).plain(swf::ActionPop);
  }
  TagWriter growing;
  growing.place(1, 1).tag(swf::DoAction, grow.body()).showFrame();

  Actions first;
  callMethod(first, "_root", "attachMovie", {std::string("item"), std::string("a"), 1});
  callMethod(first, "_root.a", "duplicateMovieClip", {std::string("b"), 2});
  callMethod(first, "_root", "createEmptyMovieClip", {std::string("e"), 3});
  callMethod(first, "_root", "createTextField", {std::string("t"), 4, 0, 0, 200, 40});
  pushPath(first, "_root.t").pushString("text").pushString("made").plain(kSetMember);
  callMethod(first, "_root.e", "loadMovie", {std::string("self.swf")});
  callMethod(first, "_root.e", "attachMovie", {std::string("item"), std::string("inner"), 1});
  callMethod(first, "_root.b", "loadMovie", {std::string("missing.swf")});
  first.getUrl("self.swf", "_level1").getUrl("../self.swf", "_level2");
  // duplicateMovieClip("_root.a", "c", 5) and removeMovieClip("_root.c") as actions.
  first.pushString("_root.a").pushString("c").pushInteger(16389).plain(0x24);
  first.pushString("_root.c").plain(0x25);

  Actions second;
  callMethod(second, "_root.a", "removeMovieClip", {});
  callMethod(second, "_root.b", "unloadMovie", {});
  callMethod(second, "_root.e", "duplicateMovieClip", {std::string("e2"), 6});
  callMethod(second, "_root", "attachMovie", {std::string("grow"), std::string("g"), 10});

  SwfWriter film;
  film.version(7).defineShape(1, square).defineSprite(2, item).defineSprite(3, growing);
  film.tag(swf::ExportAssets, ExportAssetsBody({{2, "item"}, {3, "grow"}}));
  film.tag(swf::DoAction, first.body()).showFrame();
  film.tag(swf::DoAction, second.body()).showFrame();
  film.tag(swf::DoAction, Actions().getUrl("", "_level1").body()).showFrame();
  return film;
}

// Layers the player must hold back: blurs and pass counts far beyond what it
// draws (as large as the fields go), a convolution kernel larger than it takes, a cached clip scaled a
// thousand times, a 9-slice grid outside its clip, and video streams whose
// sizes are wrong, whose frames are cut short, or whose codec does not exist.
SwfWriter badLayersFilm() {
  using K = swf::FilterKind;
  std::vector<swf::Filter> filters;
  for (const K kind : {K::Blur, K::DropShadow, K::Glow, K::Bevel, K::GradientGlow, K::Convolution}) {
    swf::Filter filter;
    filter.kind = kind;
    // The largest numbers the tag's fields hold.
    filter.blurX = 32767;
    filter.blurY = 32767;
    filter.passes = 31;
    filter.distance = 32767;
    filter.strength = 127;
    filter.gradient = {{{255, 255, 255, 255}, 0}, {{0, 0, 0, 255}, 255}};
    filter.matrixX = 40;
    filter.matrixY = 1;
    filter.kernel = std::vector<float>(40, 1.0f);
    filters.push_back(filter);
  }
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({20, 40, 200, 255}))).rectangle(0, 0, 400, 400);
  TagWriter inner;
  inner.place(1, 1).showFrame();

  SwfWriter film;
  film.version(8).frameSize({0, 2000, 0, 2000}).defineShape(1, square).defineSprite(2, inner);
  BitWriter grid;
  grid.u16(2);
  WriteRect(grid, {-100000, 100000, 5000, -5000});
  film.tag(swf::DefineScalingGrid, grid.take());
  VideoStreamHeader wrongSize;
  wrongSize.frameCount = 3;
  wrongSize.width = 65535;
  wrongSize.height = 1;
  wrongSize.codecId = 3;
  DefineVideoStream(film, 3, wrongSize);
  VideoFrame(film, 3, 0, std::vector<uint8_t>{0x10, 0x20, 0x00, 0x20});
  VideoStreamHeader noCodec;
  noCodec.frameCount = 2;
  noCodec.width = 16;
  noCodec.height = 16;
  noCodec.codecId = 9;
  DefineVideoStream(film, 4, noCodec);
  VideoFrame(film, 4, 0, std::vector<uint8_t>{0x00, 0x10, 0x02, 0x02});
  VideoStreamHeader h263;
  h263.frameCount = 2;
  h263.width = 8;
  h263.height = 4000;
  h263.codecId = 2;
  DefineVideoStream(film, 5, h263);
  VideoFrame(film, 5, 0, std::vector<uint8_t>{0x00, 0x00, 0x84});

  for (uint16_t depth = 1; depth <= 6; ++depth) {
    swf::PlaceObjectTag tag;
    tag.version = 3;
    tag.depth = depth;
    tag.characterId = depth % 2 ? 1 : 2;
    tag.matrix = depth == 2 ? Scale(1000, 1000) : Translate(depth * 100, depth * 100);
    tag.blendMode = uint8_t(depth + 8);
    tag.cacheAsBitmap = depth % 2 == 0;
    tag.hasFilters = true;
    tag.filters = {filters[depth - 1u]};
    film.placeObject3(tag);
  }
  for (uint16_t id = 3; id <= 5; ++id) film.place(id, uint16_t(id + 10));
  film.showFrame();
  for (uint16_t ratio = 1; ratio <= 2; ++ratio) {
    for (uint16_t id = 3; id <= 5; ++id) {
      swf::PlaceObjectTag step;
      step.depth = uint16_t(id + 10);
      step.move = true;
      step.ratio = ratio;
      film.placeObject2(step);
    }
    film.showFrame();
  }
  return film;
}

// An MP3 file as scripts load it, for the MP3 file fuzzer: an ID3v2.3 tag
// with a title and a comment, a tenth of a second of tone encoded by
// libavcodec, and an ID3v1 tag at the end.
void saveMp3File(const std::string& folder) {
  auto frame = [](const std::string& id, const std::string& text) {
    std::vector<uint8_t> out(id.begin(), id.end());
    const size_t size = text.size() + 1;  // the encoding byte, then the text
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(size >> shift));
    out.insert(out.end(), {0, 0, 0});
    out.insert(out.end(), text.begin(), text.end());
    return out;
  };
  std::vector<uint8_t> frames = frame("TIT2", "Seed tone");
  const std::vector<uint8_t> comment = frame("COMM", std::string("eng\0tone", 8));
  frames.insert(frames.end(), comment.begin(), comment.end());
  const size_t size = frames.size();
  std::vector<uint8_t> file = {'I', 'D', '3', 3, 0, 0, uint8_t(size >> 21 & 0x7F), uint8_t(size >> 14 & 0x7F),
                               uint8_t(size >> 7 & 0x7F), uint8_t(size & 0x7F)};
  file.insert(file.end(), frames.begin(), frames.end());
  const auto tone = SineWave(22050, 440, 2205, 0.5);
  const auto sound = testsupport::Joined(testsupport::EncodePackets("libmp3lame", 22050, 1, tone));
  file.insert(file.end(), sound.begin(), sound.end());
  std::vector<uint8_t> v1(128, 0);
  const std::string title = "TAGSeed";
  std::copy(title.begin(), title.end(), v1.begin());
  file.insert(file.end(), v1.begin(), v1.end());
  std::ofstream(folder + "/tone.mp3", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: swf_fuzz_seeds FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  SwfWriter plain = richFilm();
  save(folder, "plain.swf", plain);
  SwfWriter zlib = richFilm();
  save(folder, "zlib.swf", zlib.compression(FilmCompression::Zlib));
  SwfWriter lzma = richFilm();
  save(folder, "lzma.swf", lzma.compression(FilmCompression::Lzma));

  TagWriter selfNesting;
  selfNesting.place(1, 1).place(1, 2).showFrame();
  SwfWriter nesting;
  nesting.defineSprite(1, selfNesting).place(1, 1).showFrame().showFrame();
  save(folder, "nesting.swf", nesting);
  save(folder, "text.swf", textFilm());
  save(folder, "pictures.swf", pictureFilm());
  SwfWriter actions = actionsFilm();
  save(folder, "actions.swf", actions);
  save(folder, "scripts.swf", scriptFilm());
  save(folder, "nested-blocks.swf", nestedBlocksFilm());
  save(folder, "sounds.swf", soundFilm());
  save(folder, "layers.swf", layersFilm());
  save(folder, "drawing.swf", drawingFilm());
  saveVideoFilms(folder);
  saveBadTextFilms(folder);
  save(folder, "clips.swf", clipsFilm());
  save(folder, "bad-layers.swf", badLayersFilm());
  saveMp3File(folder);
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    save(folder, "random-script-" + std::to_string(seed) + ".swf", randomScriptFilm(seed));
  }
  return 0;
}

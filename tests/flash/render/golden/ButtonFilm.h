#pragma once
// The film the button cases share: one button in the middle of a 200 x 150
// pixel stage. Its up look is a blue square with a dark border, its over
// look the square lighter behind a yellow ring, its down look the square
// darker and pushed 4 pixels down and right (through its record's matrix and
// colour transform). The hit area, a magenta square larger than the rest,
// must never show. Each case forces one look through the movie.
#include "flash/movie/Movie.h"
#include "flash/swf/TagCodes.h"
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace goldentest {

inline std::vector<uint8_t> ButtonFilm() {
  using namespace swf::writer;
  ShapeBuilder face(3);
  face.line(face.addLine(SolidLine(60, {20, 20, 60, 255})));
  face.fill1(face.addFill(SolidFill({40, 90, 220, 255}))).rectangle(0, 0, 1600, 1000);
  ShapeBuilder ring(3);
  ring.line(ring.addLine(SolidLine(120, {250, 210, 0, 255}))).rectangle(-200, -200, 2000, 1400);
  ShapeBuilder hit(3);
  hit.fill1(hit.addFill(SolidFill({255, 0, 255, 255}))).rectangle(-400, -400, 2400, 1800);

  swf::ColorTransform lighter;
  lighter.redAdd = 80;
  lighter.greenAdd = 80;
  lighter.blueAdd = 30;
  swf::ColorTransform darker;
  darker.redMult = 128;
  darker.greenMult = 128;
  darker.blueMult = 160;

  ButtonBuilder button(2);
  button.record(swf::ButtonUp, 1, 2);
  button.record(swf::ButtonOver, 2, 1).record(swf::ButtonOver, 1, 2, {}, lighter);
  button.record(swf::ButtonDown, 1, 2, Translate(80, 80), darker);
  button.record(swf::ButtonHitTest, 3, 3);

  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({235, 235, 225, 255});
  film.defineShape(1, face).defineShape(2, ring).defineShape(3, hit);
  film.tag(swf::DefineButton2, button.body(10)).place(10, 1, Translate(1200, 1000)).showFrame();
  return film.bytes();
}

template <movie::ButtonLook look>
void ShowLook(movie::Movie& movie) {
  movie.showButtonLook(movie.buttons().at(0), look);
}

template <movie::ButtonLook look>
GoldenCase ButtonCase(std::string name) {
  GoldenCase golden = Case(std::move(name), ButtonFilm());
  golden.prepare = &ShowLook<look>;
  return golden;
}

}  // namespace goldentest

#pragma once
// The film the scale-mode and zoom cases share: a 200 x 150 pixel stage with a
// coloured square in each corner, a frame along its edge and a cross in the
// middle, so that where the stage lands in the picture is plain to see.
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/SwfWriter.h"

namespace goldentest {

inline std::vector<uint8_t> StageFilm() {
  using namespace swf::writer;
  ShapeBuilder corners(3);
  const swf::Rgba colors[] = {{220, 40, 40, 255}, {40, 170, 40, 255}, {40, 80, 220, 255}, {230, 180, 0, 255}};
  const int32_t xs[] = {0, 3400, 0, 3400};
  const int32_t ys[] = {0, 0, 2400, 2400};
  for (int i = 0; i < 4; ++i) {
    corners.fill1(corners.addFill(SolidFill(colors[i]))).rectangle(xs[i], ys[i], 600, 600);
  }
  ShapeBuilder frame(3);
  frame.line(frame.addLine(SolidLine(60, {0, 0, 0, 255}))).rectangle(30, 30, 3940, 2940);
  frame.moveTo(1700, 1500).lineTo(2300, 1500).moveTo(2000, 1200).lineTo(2000, 1800);

  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({200, 220, 240, 255});
  film.defineShape(1, corners).defineShape(2, frame).place(1, 1).place(2, 2).showFrame();
  return film.bytes();
}

// The stage film drawn into a 300 x 120 picture, wider than the stage's shape.
inline GoldenCase StageCase(std::string name, flash::render::ScaleMode mode, std::vector<int> zooms = {}) {
  GoldenCase golden = Case(std::move(name), StageFilm());
  golden.size = QSize(300, 120);
  golden.scaleMode = mode;
  golden.zooms = std::move(zooms);
  return golden;
}

}  // namespace goldentest

#pragma once
// Films for the control's tests and a helper that waits for the event loop.
#include <QCoreApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "flash/swf/writer/SwfWriter.h"
#include "tests/support/WaitUntil.h"

namespace controltest {

// `frames` frames at `rate`; a red square moves right by 10 pixels a frame
// over a green background (so each frame differs from the last).
inline std::vector<uint8_t> MovingSquareFilm(int frames, double rate = 60) {
  swf::writer::ShapeBuilder square(3);
  square.fill1(square.addFill(swf::writer::SolidFill({255, 0, 0, 255}))).rectangle(0, 0, 400, 400);
  swf::writer::SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).frameRate(rate).setBackgroundColor({0, 255, 0, 255});
  film.defineShape(1, square).place(1, 1).showFrame();
  for (int i = 1; i < frames; ++i) film.move(1, swf::writer::Translate(200 * i, 0)).showFrame();
  return film.bytes();
}

inline std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

using testsupport::WaitUntil;

}  // namespace controltest

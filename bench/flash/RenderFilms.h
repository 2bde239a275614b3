#pragma once
// Films for the renderer benchmarks: many curved shapes spread over the stage,
// made with the tests' film writer. A fixed seed makes every run draw the same.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "flash/swf/writer/SwfWriter.h"

namespace renderbench {

enum class FillMix { AllSolid, ThirdsSolidLinearRadial };

struct FilmPlan {
  int shapes = 500;
  FillMix fills = FillMix::AllSolid;
  int movingShapes = 0;  // shapes that move in the second frame
  int paddingShapes = 0;  // extra shapes defined but never placed (to make a film bigger)
};

// A blob: a circle of eight quadratic curves with its centre at the origin.
inline void Blob(swf::writer::ShapeBuilder& shape, double radius) {
  const double pi = std::acos(-1.0);
  const double control = radius / std::cos(pi / 8);
  shape.moveTo(int32_t(radius), 0);
  for (int i = 1; i <= 8; ++i) {
    shape.curveTo(int32_t(control * std::cos((i - 0.5) * pi / 4)), int32_t(control * std::sin((i - 0.5) * pi / 4)),
                  int32_t(radius * std::cos(i * pi / 4)), int32_t(radius * std::sin(i * pi / 4)));
  }
}

inline swf::FillStyle FillFor(int index, FillMix mix, std::mt19937& random, double radius) {
  std::uniform_int_distribution<int> channel(0, 255);
  const auto color = [&] { return swf::Rgba{uint8_t(channel(random)), uint8_t(channel(random)), uint8_t(channel(random)), 255}; };
  const int kind = mix == FillMix::AllSolid ? 0 : index % 3;
  const double scale = radius / 16384.0;
  switch (kind) {
    case 1:
      return swf::writer::LinearGradientFill(swf::writer::Scale(scale, scale), {{0, color()}, {255, color()}});
    case 2:
      return swf::writer::RadialGradientFill(swf::writer::Scale(scale, scale), {{0, color()}, {128, color()}, {255, color()}});
    default:
      return swf::writer::SolidFill(color());
  }
}

// The stage is 552 x 396 pixels; shapes are 15 to 40 pixels across.
inline std::vector<uint8_t> MakeFilm(const FilmPlan& plan) {
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> x(0, 552 * 20);
  std::uniform_int_distribution<int> y(0, 396 * 20);
  std::uniform_real_distribution<double> radius(150, 400);
  swf::writer::SwfWriter film;
  film.frameSize({0, 552 * 20, 0, 396 * 20}).frameRate(24).setBackgroundColor({255, 255, 255, 255});
  std::vector<swf::Matrix> places;
  for (int i = 0; i < plan.shapes + plan.paddingShapes; ++i) {
    const double r = radius(random);
    swf::writer::ShapeBuilder shape(3);
    shape.fill1(shape.addFill(FillFor(i, plan.fills, random, r)));
    Blob(shape, r);
    film.defineShape(uint16_t(i + 1), shape);
    places.push_back(swf::writer::Translate(x(random), y(random)));
  }
  for (int i = 0; i < plan.shapes; ++i) film.place(uint16_t(i + 1), uint16_t(i + 1), places[i]);
  film.showFrame();
  if (plan.movingShapes > 0) {
    for (int i = 0; i < plan.movingShapes; ++i) {
      swf::Matrix moved = places[i * (plan.shapes / plan.movingShapes)];
      moved.tx += 200;
      film.move(uint16_t(i * (plan.shapes / plan.movingShapes) + 1), moved);
    }
    film.showFrame();
  }
  return film.bytes();
}

}  // namespace renderbench

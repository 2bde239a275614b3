/*
 * Builds the bytes of the star film with a fixed seed, so every run draws the same. Each of the
 * 300 stars gets its own shape id with a random colour and size, and is placed once at a depth
 * equal to its id. The placement carries the shared drop shadow only when `Plan::dropShadow` is
 * set. Every later frame moves each star by its own constant velocity.
 */
#pragma once
// The star film of the drawing benchmarks: 300 twelve-point stars of
// different colours on a 640 x 480 stage, every star moved every frame, the
// frames looping. Stars may carry a drop shadow each.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "flash/swf/writer/SwfWriter.h"

namespace starfilm {

constexpr int kStars = 300;
constexpr int kFrames = 48;
constexpr int kWidth = 640, kHeight = 480;

// A star of `points` points, outer radius `radius` twips, centred on the origin.
inline void Star(swf::writer::ShapeBuilder& shape, int points, double radius) {
  const double inner = radius * 0.45;
  // Vertices alternate outer and inner radius, pi/points apart; for 12 points that is 25 vertices,
  // the last at angle 2*pi, which closes the outline on its start point.
  for (int i = 0; i <= 2 * points; ++i) {
    const double r = i % 2 == 0 ? radius : inner;
    const double angle = i * std::numbers::pi / points;
    const auto x = int32_t(std::lround(r * std::cos(angle))), y = int32_t(std::lround(r * std::sin(angle)));
    if (i == 0) {
      shape.moveTo(x, y);
    } else {
      shape.lineTo(x, y);
    }
  }
}

struct Plan {
  bool dropShadow = false;
};

inline std::vector<uint8_t> MakeFilm(const Plan& plan) {
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> channel(0, 255);
  // Sizes and speeds are in twips: a radius of 200 to 500 is 10 to 25 pixels, and a speed up to 60
  // is up to 3 pixels a frame.
  std::uniform_real_distribution<double> place(0, 1), size(200, 500), speed(-60, 60);
  swf::writer::SwfWriter film;
  film.frameSize({0, kWidth * 20, 0, kHeight * 20}).frameRate(60).setBackgroundColor({255, 255, 255, 255});
  struct Motion {
    double x, y, dx, dy;
  };
  std::vector<Motion> motions;
  for (int i = 0; i < kStars; ++i) {
    swf::writer::ShapeBuilder shape(3);
    const swf::Rgba color{uint8_t(channel(random)), uint8_t(channel(random)), uint8_t(channel(random)), 255};
    shape.fill1(shape.addFill(swf::writer::SolidFill(color)));
    Star(shape, 12, size(random));
    film.defineShape(uint16_t(i + 1), shape);
    motions.push_back({place(random) * kWidth * 20, place(random) * kHeight * 20, speed(random), speed(random)});
  }
  swf::Filter shadow;
  shadow.kind = swf::FilterKind::DropShadow;
  shadow.color = {0, 0, 0, 160};
  shadow.distance = 4;
  shadow.angle = std::numbers::pi / 4;
  for (int i = 0; i < kStars; ++i) {
    swf::PlaceObjectTag tag;
    tag.version = 3;
    tag.depth = uint16_t(i + 1);
    tag.characterId = uint16_t(i + 1);
    tag.matrix = swf::writer::Translate(int32_t(motions[i].x), int32_t(motions[i].y));
    if (plan.dropShadow) {
      tag.hasFilters = true;
      tag.filters = {shadow};
    }
    film.placeObject3(tag);
  }
  film.showFrame();
  // Frame 0 is already shown, so this adds 47 frames. Positions are never clamped, so stars can
  // drift off the stage.
  for (int frame = 1; frame < kFrames; ++frame) {
    for (int i = 0; i < kStars; ++i) {
      Motion& m = motions[size_t(i)];
      m.x += m.dx;
      m.y += m.dy;
      film.move(uint16_t(i + 1), swf::writer::Translate(int32_t(m.x), int32_t(m.y)));
    }
    film.showFrame();
  }
  return film.bytes();
}

}  // namespace starfilm

// plyvanto-make-films OUTDIR: writes the films that ship in the program folder,
// demo.swf (a few seconds of animation) and logo.swf (the about box's logo).
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>

#include "flash/swf/FilmTwips.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using swf::writer::ShapeBuilder;
using swf::writer::SwfWriter;

// Film sizes below are given in pixels and multiplied by kTwips to get film units.
constexpr int kTwips = swf::kFilmTwipsPerPixel;

// A circle of four-and-four quadratic curves around (cx, cy).
void Circle(ShapeBuilder& shape, int cx, int cy, int r) {
  // The circle is made of eight 45° segments. Each control point sits where the tangents at its
  // segment's two ends meet, at r / cos(step / 2) on the bisector: for r = 1200, cos(22.5°) ≈
  // 0.924, so about 1299.
  constexpr int kSegments = 8;
  const double step = 2 * std::numbers::pi / kSegments;
  const double controlRadius = r / std::cos(step / 2);
  // The path starts at angle 0. The last segment ends at angle 2π, which rounds back to this
  // point, so the outline closes.
  shape.moveTo(cx + r, cy);
  for (int i = 1; i <= kSegments; ++i) {
    const double mid = (i - 0.5) * step;
    const double end = i * step;
    shape.curveTo(cx + static_cast<int>(std::lround(controlRadius * std::cos(mid))),
                  cy + static_cast<int>(std::lround(controlRadius * std::sin(mid))),
                  cx + static_cast<int>(std::lround(r * std::cos(end))),
                  cy + static_cast<int>(std::lround(r * std::sin(end))));
  }
}

// A star of `points` points around the origin.
void Star(ShapeBuilder& shape, int points, int outer, int inner) {
  // The loop makes 2 * points + 1 vertices: even steps sit on the outer radius and odd steps on
  // the inner one, π / points apart (36° for five points). The last vertex repeats the first at
  // (0, -outer), which closes the outline.
  for (int i = 0; i <= 2 * points; ++i) {
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
    const int radius = i % 2 == 0 ? outer : inner;
    const int x = static_cast<int>(std::lround(radius * std::cos(angle)));
    const int y = static_cast<int>(std::lround(radius * std::sin(angle)));
    if (i == 0) {
      shape.moveTo(x, y);
    } else {
      shape.lineTo(x, y);
    }
  }
}

// Builds a uniform scale and rotation with a translation. For scale 1 and 90°, it gives a = 0, b =
// 1, c = -1, d = 0. The offset is rounded to whole film units.
swf::Matrix Transform(double scale, double degrees, double x, double y) {
  const double radians = degrees * std::numbers::pi / 180;
  swf::Matrix m;
  m.a = scale * std::cos(radians);
  m.b = scale * std::sin(radians);
  m.c = -scale * std::sin(radians);
  m.d = scale * std::cos(radians);
  m.tx = static_cast<int32_t>(std::lround(x));
  m.ty = static_cast<int32_t>(std::lround(y));
  return m;
}

// Maps the gradient square (-16384..16384) onto a box of the given size.
swf::Matrix GradientBox(double width, double height, double degrees, double cx, double cy) {
  const double radians = degrees * std::numbers::pi / 180;
  swf::Matrix m;
  m.a = width / 32768 * std::cos(radians);
  m.b = width / 32768 * std::sin(radians);
  m.c = -height / 32768 * std::sin(radians);
  m.d = height / 32768 * std::cos(radians);
  m.tx = static_cast<int32_t>(cx);
  m.ty = static_cast<int32_t>(cy);
  return m;
}

// A colour transform that tints towards the hue at `phase` (0..1).
swf::ColorTransform Tint(double phase) {
  // Each channel's addend runs 0..254 as 127 + 127 sin. The offsets of a third put the three
  // channels 120° apart, so the hue goes round once as phase goes from 0 to 1.
  const auto wave = [phase](double offset) {
    return static_cast<int16_t>(std::lround(127 + 127 * std::sin(2 * std::numbers::pi * (phase + offset))));
  };
  swf::ColorTransform cx;
  // The low multipliers dim the shape's own colours, so the added wave decides most of the result.
  cx.redMult = cx.greenMult = cx.blueMult = 96;
  cx.redAdd = wave(0.0);
  cx.greenAdd = wave(1.0 / 3);
  cx.blueAdd = wave(2.0 / 3);
  return cx;
}

// With a character id, the tag puts that character new at the depth. Without one, move is set and
// only the matrix and colour transform of what is already there change. Callers pass the id on the
// first frame only.
void Place(SwfWriter& film, uint16_t depth, const swf::Matrix& matrix, std::optional<swf::ColorTransform> cx,
           std::optional<uint16_t> character = std::nullopt) {
  swf::PlaceObjectTag tag;
  tag.depth = depth;
  tag.move = !character;
  tag.characterId = character;
  tag.matrix = matrix;
  tag.colorTransform = cx;
  film.placeObject2(tag);
}

// The demo: a sky gradient, a pulsing sun, a spinning gradient square on a
// looping path, a star that changes colour, bouncing balls and a sprite ring
// that turns by itself.
SwfWriter MakeDemo() {
  constexpr int kWidth = 552 * kTwips, kHeight = 396 * kTwips;
  constexpr int kFrames = 144;  // six seconds at 24 frames a second
  SwfWriter film;
  film.version(8).frameSize({0, kWidth, 0, kHeight}).frameRate(24).setBackgroundColor({16, 20, 44, 255});

  ShapeBuilder sky(3);
  // Turned 90°, the gradient runs from top to bottom. The stops at 0, 150 and 255 go from deep
  // blue through purple to red.
  sky.fill1(sky.addFill(swf::writer::LinearGradientFill(
                GradientBox(kHeight, kHeight, 90, kWidth / 2.0, kHeight / 2.0),
                {{0, {18, 24, 64, 255}}, {150, {74, 38, 110, 255}}, {255, {214, 92, 70, 255}}})))
      .rectangle(0, 0, kWidth, kHeight);
  film.defineShape(1, sky);

  ShapeBuilder sun(3);
  sun.fill1(sun.addFill(swf::writer::RadialGradientFill(
      GradientBox(2400, 2400, 0, 0, 0),
      {{0, {255, 250, 200, 255}}, {120, {255, 200, 60, 255}}, {220, {255, 120, 40, 160}}, {255, {255, 90, 40, 0}}})));
  Circle(sun, 0, 0, 1200);
  film.defineShape(2, sun);

  ShapeBuilder square(3);
  // The square is centred on the origin, so Transform spins it about its middle. Its gradient box
  // is the same size and turned 45°, so the colours run corner to corner.
  square.fill1(square.addFill(swf::writer::LinearGradientFill(
                   GradientBox(1600, 1600, 45, 0, 0), {{0, {60, 220, 255, 255}}, {255, {40, 60, 230, 255}}})))
      .line(square.addLine(swf::writer::SolidLine(40, {255, 255, 255, 200})))
      .rectangle(-800, -800, 1600, 1600);
  film.defineShape(3, square);

  ShapeBuilder star(3);
  star.fill1(star.addFill(swf::writer::SolidFill({255, 255, 255, 255})));
  Star(star, 5, 900, 380);
  film.defineShape(4, star);

  ShapeBuilder ball(3);
  // Offsetting the gradient by (-100, -100) moves the white highlight up and to the left of the
  // ball's centre.
  ball.fill1(ball.addFill(swf::writer::RadialGradientFill(
      GradientBox(700, 700, 0, -100, -100), {{0, {255, 255, 255, 255}}, {255, {90, 200, 120, 255}}})));
  Circle(ball, 0, 0, 300);
  film.defineShape(5, ball);

  ShapeBuilder ring(3);
  ring.line(ring.addLine(swf::writer::SolidLine(120, {255, 230, 120, 220})));
  Circle(ring, 0, 0, 1500);
  // The diameter line shows the rotation, which a plain circle would hide.
  ring.moveTo(-1500, 0).lineTo(1500, 0);
  film.defineShape(6, ring);

  // The ring turns once every 24 frames inside its own timeline.
  swf::writer::TagWriter ringFrames;
  // Frame 0 places shape 6 at depth 1, and later frames only move it. At 15° a frame, the 24
  // frames make 360°, so each loop of the sprite is one full turn.
  for (int frame = 0; frame < 24; ++frame) {
    swf::PlaceObjectTag tag;
    tag.depth = 1;
    tag.move = frame > 0;
    if (frame == 0) tag.characterId = 6;
    tag.matrix = Transform(1.0, frame * 15.0, 0, 0);
    ringFrames.placeObject2(tag).showFrame();
  }
  film.defineSprite(7, ringFrames);

  constexpr int kBalls = 5;
  // t runs from 0 up to just under 1. The character lambda returns an id only on frame 0, so
  // everything is placed then and only moved afterwards. The sky never changes, so it is placed
  // once.
  for (int frame = 0; frame < kFrames; ++frame) {
    const double t = static_cast<double>(frame) / kFrames;
    const bool first = frame == 0;
    const auto character = [first](uint16_t id) { return first ? std::optional<uint16_t>(id) : std::nullopt; };
    if (first) film.place(1, 1);

    // The sun's scale goes 0.75..1.25 and back twice over the film (sin of 4πt).
    Place(film, 2, Transform(1.0 + 0.25 * std::sin(4 * std::numbers::pi * t), 0, kWidth * 0.78, kHeight * 0.28),
          std::nullopt, character(2));
    // The square turns twice. x swings once (2πt) while y swings twice (4πt), which traces a
    // figure of eight.
    Place(film, 3,
          Transform(1.0, 360 * 2 * t, kWidth * (0.5 + 0.32 * std::sin(2 * std::numbers::pi * t)),
                    kHeight * (0.5 + 0.22 * std::sin(4 * std::numbers::pi * t))),
          std::nullopt, character(3));
    // The star grows from 0.8 to 1.1, turns once backwards, and its tint goes through the hues
    // twice.
    Place(film, 4, Transform(0.8 + 0.3 * t, -360 * t, kWidth * 0.2, kHeight * 0.3), Tint(2 * t), character(4));
    for (int b = 0; b < kBalls; ++b) {
      // |sin(π · phase)| rises and falls once per unit of phase, so each ball bounces three times,
      // each 0.2 out of step with the last. fmod wraps the x position: ball 4 at t = 0.9 gives
      // fmod(1.7, 1) = 0.7, so x = 0.66 of the width.
      const double phase = t * 3 + b * 0.2;
      const double bounce = std::fabs(std::sin(std::numbers::pi * phase));
      const double x = kWidth * (0.1 + 0.8 * std::fmod(t + b * 0.2, 1.0));
      const double y = kHeight * (0.92 - 0.35 * bounce);
      Place(film, static_cast<uint16_t>(10 + b), Transform(0.8 + 0.1 * b, 0, x, y), Tint(b * 0.2 + t),
            character(5));
    }
    // The ring sprite turns by its own timeline, so here it gets the same matrix every frame. It
    // sits on the sun's spot, above it at depth 20.
    Place(film, 20, Transform(0.6, 0, kWidth * 0.78, kHeight * 0.28), std::nullopt, character(7));
    film.showFrame();
  }
  return film;
}

// The logo: the player's mark, a play triangle in a rounded frame, grows in and
// takes its colour.
SwfWriter MakeLogo() {
  constexpr int kWidth = 300 * kTwips, kHeight = 200 * kTwips;
  constexpr int kFrames = 36;
  SwfWriter film;
  film.version(8).frameSize({0, kWidth, 0, kHeight}).frameRate(24).setBackgroundColor({255, 255, 255, 255});

  ShapeBuilder frame(3);
  frame.fill1(frame.addFill(swf::writer::LinearGradientFill(
                  GradientBox(3000, 2400, 90, 0, 0), {{0, {255, 138, 43, 255}}, {255, {214, 47, 75, 255}}})))
      .line(frame.addLine(swf::writer::SolidLine(160, {32, 34, 42, 255})))
      .rectangle(-1500, -1200, 3000, 2400);
  film.defineShape(1, frame);

  ShapeBuilder play(3);
  play.fill1(play.addFill(swf::writer::SolidFill({255, 255, 255, 255})));
  // The triangle's path ends back at its starting point.
  play.moveTo(-500, -700).lineTo(800, 0).lineTo(-500, 700).lineTo(-500, -700);
  film.defineShape(2, play);

  for (int i = 0; i < kFrames; ++i) {
    // t reaches 1 at frame 24 (kFrames - 12), and the last 12 frames hold the finished logo. ease
    // = 1 - (1 - t)² slows towards the end: at i = 12, t = 0.5 and ease = 0.75, giving scale 0.8,
    // -22.5° and alphaMult 192.
    const double t = std::min(1.0, static_cast<double>(i) / (kFrames - 12));
    const double ease = 1 - (1 - t) * (1 - t);
    const bool first = i == 0;
    Place(film, 1, Transform(0.2 + 0.8 * ease, 0, kWidth / 2.0, kHeight / 2.0), std::nullopt,
          first ? std::optional<uint16_t>(1) : std::nullopt);
    swf::ColorTransform fade;
    // The play mark fades in from alpha multiplier 0 to 256.
    fade.alphaMult = static_cast<int16_t>(std::lround(256 * ease));
    Place(film, 2, Transform(0.2 + 0.8 * ease, -90 * (1 - ease), kWidth / 2.0, kHeight / 2.0), fade,
          first ? std::optional<uint16_t>(2) : std::nullopt);
    film.showFrame();
  }
  return film;
}

bool Write(const std::string& path, const SwfWriter& film) {
  // The stream is checked only after close, so a failure in opening, writing or the final flush
  // all show up in one test.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << film.text();
  out.close();
  if (!out) std::fprintf(stderr, "plyvanto-make-films: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plyvanto-make-films OUTDIR\n");
    return 2;
  }
  const std::string folder = argv[1];
  // && skips the logo if the demo fails. Either failure gives exit code 1, and a usage error gives
  // 2.
  const bool ok = Write(folder + "/demo.swf", MakeDemo()) && Write(folder + "/logo.swf", MakeLogo());
  return ok ? 0 : 1;
}

#pragma once
// A film measures its stage, shapes and moves in its own twips: 20 to a film
// pixel. (Window layouts use another twip, 15 to a pixel: platform/WindowTwips.h.)

namespace swf {

inline constexpr int kFilmTwipsPerPixel = 20;

constexpr double FilmTwipsToPixels(double twips) { return twips / kFilmTwipsPerPixel; }

}  // namespace swf

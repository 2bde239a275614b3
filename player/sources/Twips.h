#pragma once
// Window layouts are written in twips, as the windows were designed; Qt places
// widgets in device-independent pixels, 15 twips to a pixel.
#include <QRect>
#include <cmath>

namespace player::sources {

constexpr int kTwipsPerPixel = 15;

inline int TwipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

// A rectangle given as left, top, width and height in twips.
inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace player::sources

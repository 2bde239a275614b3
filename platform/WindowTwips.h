#pragma once
// Window and control places are given in twips, as the windows were designed:
// 15 twips are one of Qt's device-independent pixels (one pixel at 96 dots per
// inch). A film's own twips are another unit (see flash/swf/FilmTwips.h).
#include <QRect>
#include <QWidget>

namespace platform {

inline constexpr int kWindowTwipsPerPixel = 15;

// To the nearest pixel, halves away from zero.
constexpr int TwipsToPixels(int twips) {
  return (twips + (twips >= 0 ? kWindowTwipsPerPixel / 2 : -(kWindowTwipsPerPixel / 2))) / kWindowTwipsPerPixel;
}

// A rectangle given as left, top, width and height in twips.
inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

inline void PlaceInTwips(QWidget* control, int left, int top, int width, int height) {
  control->setGeometry(TwipsRect(left, top, width, height));
}

}  // namespace platform

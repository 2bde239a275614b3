#pragma once
// The film the information window and panel tests play: a white stage of
// 400 x 300 pixels with a red square of 40 x 40 pixels in its middle, and a
// given number of frames.
#include <QString>

#include "tests/support/TempFolder.h"

namespace flash {
class FlashControl;
}

namespace infotest {

constexpr int kStageWidth = 400;
constexpr int kStageHeight = 300;
constexpr int kSquareSide = 40;

// Writes the film into `folder` and returns its path.
QString WriteSquareFilm(const testsupport::TempFolder& folder, int frames, double framesPerSecond);

// Sets the control's Movie to `film` and waits until it is read; false when it
// never was. The film is then stopped at frame 0.
bool LoadStopped(flash::FlashControl& player, const QString& film, int expectedFrames);

// The width in pixels of the red run along the middle row of the control's
// picture.
int RedWidthAcrossMiddle(flash::FlashControl& player);

}  // namespace infotest

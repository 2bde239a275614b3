/*
 * Builds the test film with the SWF writer, loads it into a Flash control and measures what the
 * control draws. WriteSquareFilm defines one red square, places it once and then ends the
 * requested number of frames. LoadStopped sets that file as the control's Movie and waits for its
 * frame count, and RedWidthAcrossMiddle reads the grabbed picture back.
 */
#include "tests/player/info/InfoTestFilm.h"

#include <QImage>
#include <QTest>

#include "flash/control/FlashControl.h"
#include "flash/swf/writer/SwfWriter.h"
#include "tests/support/WaitUntil.h"

namespace infotest {

QString WriteSquareFilm(const testsupport::TempFolder& folder, int frames, double framesPerSecond) {
  // SWF sizes are in twips, 20 to a pixel: the square's corner lies at ((400 - 40) / 2, (300 - 40)
  // / 2) = (180, 130) pixels, which is (3600, 2600) twips, and its sides are 800 twips.
  constexpr int kTwips = 20;
  swf::writer::ShapeBuilder square(3);
  square.fill1(square.addFill(swf::writer::SolidFill({255, 0, 0, 255})))
      .rectangle((kStageWidth - kSquareSide) / 2 * kTwips, (kStageHeight - kSquareSide) / 2 * kTwips,
                 kSquareSide * kTwips, kSquareSide * kTwips);
  swf::writer::SwfWriter film;
  film.frameSize({0, kStageWidth * kTwips, 0, kStageHeight * kTwips})
      .frameRate(framesPerSecond)
      .setBackgroundColor({255, 255, 255, 255})
      .defineShape(1, square)
      .place(1, 1);
  // Each showFrame ends one frame, so a call with zero frames shows none.
  for (int i = 0; i < frames; ++i) film.showFrame();
  // The file name is fixed, so a second film written into the same folder replaces the first; the
  // tests write longer films into another TempFolder.
  return QString::fromStdString(folder.write("square.swf", film.text()));
}

bool LoadStopped(flash::FlashControl& player, const QString& film, int expectedFrames) {
  player.setMovie(film);
  if (!testsupport::WaitUntil([&] { return player.TotalFrames() == expectedFrames; })) return false;
  player.Stop();
  player.Rewind();
  return player.CurrentFrame() == 0 && !player.Playing();
}

int RedWidthAcrossMiddle(flash::FlashControl& player) {
  const QImage picture = player.grab().toImage();
  const int y = picture.height() / 2;
  int width = 0;
  for (int x = 0; x < picture.width(); ++x) {
    const QColor pixel = picture.pixelColor(x, y);
    // Every strongly red pixel in the row counts, whether or not it touches the others.
    if (pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80) ++width;
  }
  return width;
}

}  // namespace infotest

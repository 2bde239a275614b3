// On a screen scaled by 2 the control draws with the screen's pixels: an
// edge that falls between two of the control's pixels stays sharp.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QtGlobal>

#include "flash/control/FlashControl.h"
#include "tests/flash/control/ControlFilms.h"
#include "tests/support/TempFolder.h"

namespace {

// The screen is scaled before the test's application starts.
const bool kScaled = qputenv("QT_SCALE_FACTOR", "2");

TEST(HiDpi, DrawsAtTheScreensPixelRatio) {
  ASSERT_TRUE(kScaled);
  // A 100 x 100 film, black up to 50.5 pixels from the left, white beyond.
  swf::writer::ShapeBuilder half(3);
  half.fill1(half.addFill(swf::writer::SolidFill({0, 0, 0, 255}))).rectangle(0, 0, 1010, 2000);
  swf::writer::SwfWriter film;
  film.frameSize({0, 2000, 0, 2000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, half).place(1, 1).showFrame();
  testsupport::TempFolder folder;
  flash::FlashControl control;
  control.resize(100, 100);
  control.setMovie(QString::fromStdString(folder.write("film.swf", controltest::AsText(film.bytes()))));
  ASSERT_EQ(control.devicePixelRatioF(), 2.0);
  const QImage picture = control.grab().toImage();
  ASSERT_EQ(picture.size(), QSize(200, 200));
  // The edge at 50.5 pixels is at 101 of the screen's: both sides whole.
  for (const int y : {10, 100, 190}) {
    EXPECT_LT(qGray(picture.pixel(100, y)), 16) << y;
    EXPECT_GT(qGray(picture.pixel(101, y)), 240) << y;
  }
}

}  // namespace

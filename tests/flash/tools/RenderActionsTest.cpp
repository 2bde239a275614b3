// plyvanto-render with films that act: frame actions run during its ticks
// (a film that stops at frame 3 shows frame 3 whatever frame is asked for)
// and buttons draw their up look.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QTextStream>

#include "flash/swf/TagCodes.h"
#include "flash/tools/RenderCommand.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SwfWriter.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace testsupport;
using namespace swf::writer;

ShapeBuilder Square(swf::Rgba color) {
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill(color))).rectangle(0, 0, 1000, 1000);
  return square;
}

TEST(RenderActions, ShowsTheFrameAFilmStopsAtAndAButtonsUpLook) {
  // A red square moves 15 pixels a frame; frame 3 says Stop. The button at
  // (125, 75) is blue when up and green when the pointer is over it.
  ButtonBuilder button(2);
  button.record(swf::ButtonUp | swf::ButtonHitTest, 2, 1).record(swf::ButtonOver, 3, 1);
  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, Square({200, 0, 0, 255})).defineShape(2, Square({0, 0, 200, 255}));
  film.defineShape(3, Square({0, 200, 0, 255})).tag(swf::DefineButton2, button.body(4));
  film.place(4, 2, Translate(2500, 1500)).place(1, 1).showFrame();
  for (int frame = 1; frame < 8; ++frame) {
    film.move(1, Translate(frame * 300, 0));
    if (frame == 3) film.tag(swf::DoAction, Actions().stop().body());
    film.showFrame();
  }
  TempFolder folder;
  const QString path = QString::fromStdString(folder.write("film.swf", film.text()));
  const QString picture = QString::fromStdString(folder.path()) + QStringLiteral("/frame.png");
  QString out;
  QString err;
  QTextStream outStream(&out);
  QTextStream errStream(&err);
  const int code = flash::tools::RunRenderCommand({path, picture, QStringLiteral("--frame"), QStringLiteral("10")},
                                                  outStream, errStream);
  ASSERT_EQ(code, 0) << err.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("frame 3"))) << out.toStdString();
  const QImage image(picture);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixelColor(45 + 25, 25), QColor(200, 0, 0));  // the square where frame 3 has it
  EXPECT_EQ(image.pixelColor(150, 100), QColor(0, 0, 200));     // the button, up
}

}  // namespace

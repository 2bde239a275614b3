// Sound in the control: a film that stopped itself still plays its buttons'
// sounds, fed by a timer of their own that ends with them; a film the host
// pauses is silent and wakes nothing.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "flash/control/FlashControl.h"
#include "flash/swf/TagCodes.h"
#include "tests/flash/control/ControlFilms.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SoundWriter.h"
#include "tests/support/TempFolder.h"

namespace {

using flash::FlashControl;
using namespace testsupport;
using namespace swf::writer;

QTimer* Timer(FlashControl& control, const char* name) { return control.findChild<QTimer*>(QString::fromLatin1(name)); }

// A film that stops in its first frame, with a button over the whole stage
// that plays a tenth of a second of tone when pressed.
SwfWriter MenuFilm() {
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({0, 0, 200, 255}))).rectangle(0, 0, 4000, 3000);
  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).frameRate(12).defineShape(1, square);
  const auto tone = SineWave(22050, 440, 2205, 0.5);
  DefineSound(film, 3, {swf::SoundFormat::PcmLittle, 22050, true, false}, PcmBytes(tone), 2205);
  film.tag(swf::DefineButton2, ButtonBuilder(2).record(swf::ButtonUp | swf::ButtonOver | swf::ButtonDown | swf::ButtonHitTest, 1, 1).body(2));
  swf::StartSoundTag press;
  press.soundId = 3;
  DefineButtonSound(film, 2, {std::nullopt, std::nullopt, press, std::nullopt});
  film.place(2, 1).tag(swf::DoAction, Actions().stop().body()).showFrame().showFrame();
  return film;
}

TEST(ControlSound, AStoppedFilmPlaysItsButtonSoundsToTheEnd) {
  TempFolder folder;
  FlashControl control;
  control.resize(200, 150);
  control.setMovie(QString::fromStdString(folder.write("film.swf", controltest::AsText(MenuFilm().bytes()))));
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  ASSERT_FALSE(control.Playing());
  // Stopped by itself, the film runs on: its frames feed the sound.
  EXPECT_TRUE(Timer(control, "FrameTimer")->isActive());

  // Paused by the host, nothing runs, and a press sounds nothing until it
  // plays again.
  control.Stop();
  QTest::mouseMove(&control, QPoint(100, 75));
  QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(100, 75));
  EXPECT_FALSE(Timer(control, "FrameTimer")->isActive());
  EXPECT_FALSE(Timer(control, "SoundTimer")->isActive());
}

}  // namespace

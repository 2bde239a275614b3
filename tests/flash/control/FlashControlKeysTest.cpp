// Keys pressed while the control has the keyboard focus reach the film as
// Key codes and characters, Tab included; keys held when the focus leaves
// are let go.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "flash/control/FlashControl.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "platform/RecordingDesktop.h"
#include "tests/flash/control/ControlFilms.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

using controltest::AsText;
using flash::FlashControl;
using swf::writer::Actions;
using swf::writer::SwfWriter;

constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kCallMethod = 0x52;
constexpr uint8_t kInitObject = 0x43;
constexpr uint8_t kPop = 0x17;

// Key.method() with no arguments, its result left on the stack.
Actions CallKey(const std::string& method) {
  return Actions().pushInteger(0).pushString("Key").plain(kGetVariable).pushString(method).plain(kCallMethod);
}

// A stopped film whose key listener traces "down CODE ASCII RIGHT" (RIGHT:
// whether the right arrow is held) and "up CODE".
SwfWriter KeyListeningFilm() {
  Actions onDown;
  onDown.pushString("down ").append(CallKey("getCode")).plain(0x21).pushString(" ").plain(0x21);
  onDown.append(CallKey("getAscii")).plain(0x21).pushString(" ").plain(0x21);
  onDown.pushInteger(39).pushInteger(1).pushString("Key").plain(kGetVariable).pushString("isDown").plain(kCallMethod);
  onDown.plain(0x21).trace();
  Actions onUp;
  onUp.pushString("up ").append(CallKey("getCode")).plain(0x21).trace();
  Actions listen;
  listen.stop().pushString("onKeyDown").defineFunction("", {}, onDown).pushString("onKeyUp");
  listen.defineFunction("", {}, onUp).pushInteger(2).plain(kInitObject).pushInteger(1);
  listen.pushString("Key").plain(kGetVariable).pushString("addListener").plain(kCallMethod).plain(kPop);
  SwfWriter film;
  film.version(8).frameSize({0, 4000, 0, 3000}).frameRate(12);
  film.tag(swf::DoAction, listen.body()).showFrame();
  return film;
}

class ControlKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(control);
    layout->addWidget(other);
    control->setMovie(QString::fromStdString(folder.write("film.swf", AsText(KeyListeningFilm().bytes()))));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    control->setFocus();
  }
  QStringList traced() const {
    QStringList lines;
    for (const QList<QVariant>& call : spy) lines << call.at(0).toString();
    return lines;
  }

  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
  QWidget window;
  FlashControl* control = new FlashControl(&window);
  QLineEdit* other = new QLineEdit(&window);
  QSignalSpy spy{control, &FlashControl::traced};
};

TEST_F(ControlKeys, PressesAndReleasesReachTheFilmByItsCodes) {
  QTest::keyClick(control, Qt::Key_Left);
  QTest::keyClick(control, Qt::Key_A, Qt::NoModifier, 'a');
  QTest::keyClick(control, Qt::Key_Return, Qt::NoModifier, '\r');
  QTest::keyClick(control, Qt::Key_Semicolon, Qt::NoModifier, ';');
  EXPECT_EQ(traced(), QStringList({"down 37 0 false", "up 37", "down 65 97 false", "up 65", "down 13 13 false",
                                   "up 13", "down 186 59 false", "up 186"}));
}

TEST_F(ControlKeys, TabStaysWithTheFilm) {
  QTest::keyClick(control, Qt::Key_Tab);
  EXPECT_EQ(traced(), QStringList({"down 9 9 false", "up 9"}));
  EXPECT_TRUE(control->hasFocus());
}

TEST_F(ControlKeys, AKeyHeldWhenTheFocusLeavesIsLetGo) {
  QTest::keyPress(control, Qt::Key_Right);
  other->setFocus();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return other->hasFocus(); }));
  control->setFocus();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return control->hasFocus(); }));
  QTest::keyClick(control, Qt::Key_Up);
  EXPECT_EQ(traced(), QStringList({"down 39 0 true", "down 38 0 false", "up 38"}));
}

}  // namespace

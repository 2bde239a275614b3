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
#include "flash/swf/writer/FontWriter.h"
#include "platform/RecordingDesktop.h"
#include "tests/flash/control/ControlFilms.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

using controltest::AsText;
using flash::FlashControl;
using swf::writer::Actions;
using swf::writer::SwfWriter;

// These are the opcodes of argument-free actions, each written with plain().
constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kCallMethod = 0x52;
constexpr uint8_t kInitObject = 0x43;
constexpr uint8_t kPop = 0x17;

// Key.method() with no arguments, its result left on the stack.
Actions CallKey(const std::string& method) {
  // The call pushes zero arguments, the object Key and the method name, then CallMethod; getCode
  // and getAscii need nothing more.
  return Actions().pushInteger(0).pushString("Key").plain(kGetVariable).pushString(method).plain(kCallMethod);
}

// A stopped film whose key listener traces "down CODE ASCII RIGHT" (RIGHT:
// whether the right arrow is held) and "up CODE".
SwfWriter KeyListeningFilm() {
  Actions onDown;
  // onDown joins "down ", the key code, a space, the character code, a space and Key.isDown(39)
  // into one string before the trace.
  onDown.pushString("down ").append(CallKey("getCode")).plain(0x21).pushString(" ").plain(0x21);
  onDown.append(CallKey("getAscii")).plain(0x21).pushString(" ").plain(0x21);
  // For Key.isDown(39), the code pushes the argument 39 and the count 1, then the object and the
  // method; 39 is the code the right arrow is traced with.
  onDown.pushInteger(39).pushInteger(1).pushString("Key").plain(kGetVariable).pushString("isDown").plain(kCallMethod);
  onDown.plain(0x21).trace();
  Actions onUp;
  onUp.pushString("up ").append(CallKey("getCode")).plain(0x21).trace();
  Actions listen;
  // Stop holds the film on its one frame. The two name and function pairs then go into InitObject
  // with the count 2.
  listen.stop().pushString("onKeyDown").defineFunction("", {}, onDown).pushString("onKeyUp");
  listen.defineFunction("", {}, onUp).pushInteger(2).plain(kInitObject).pushInteger(1);
  // The new object is Key.addListener's single argument, and Pop drops the call's result.
  listen.pushString("Key").plain(kGetVariable).pushString("addListener").plain(kCallMethod).plain(kPop);
  SwfWriter film;
  film.version(8).frameSize({0, 4000, 0, 3000}).frameRate(12);
  film.tag(swf::DoAction, listen.body()).showFrame();
  return film;
}

// A stopped film with an input field bound to `name`, whose onChanged
// traces that variable.
SwfWriter InputFieldFilm() {
  SwfWriter film;
  film.version(8).frameSize({0, 4000, 0, 3000}).frameRate(12);
  swf::EditTextDefinition field(5);
  field.bounds = {0, 2000, 0, 400};
  // The field's text is bound to the variable name, so typing into the field changes name.
  field.variableName = "name";
  film.tag(swf::DefineEditText, swf::writer::EditTextBody(field));
  swf::PlaceObjectTag placed;
  placed.depth = 1;
  placed.characterId = 5;
  placed.name = "field";
  film.placeObject2(placed);
  Actions script;
  script.stop().pushString("field").plain(kGetVariable).pushString("onChanged");
  // The function that traces name is stored as field.onChanged.
  script.defineFunction("", {}, Actions().pushString("name").plain(kGetVariable).trace()).plain(0x4F);
  film.tag(swf::DoAction, script.body()).showFrame();
  return film;
}

// A stopped film with a button that traces "enter" on Enter and "a" on "a".
SwfWriter KeyButtonFilm() {
  swf::writer::ShapeBuilder face(3);
  face.fill1(face.addFill(swf::writer::SolidFill({0, 0, 200, 255}))).rectangle(0, 0, 1000, 1000);
  swf::writer::ButtonBuilder button(2);
  button.record(swf::ButtonUp | swf::ButtonHitTest, 1, 1);
  // Key code 13 and the character 'a' each get their own trace action; any other key runs nothing.
  button.onKey(13, Actions().pushString("enter").trace()).onKey('a', Actions().pushString("a").trace());
  SwfWriter film;
  film.version(8).frameSize({0, 4000, 0, 3000}).frameRate(12).defineShape(1, face);
  film.tag(swf::DefineButton2, button.body(2)).place(2, 1);
  film.tag(swf::DoAction, Actions().stop().body()).showFrame();
  return film;
}

// film() is virtual and is called from SetUp, not from the constructor, so each subclass's film is
// the one loaded. The line edit gives the focus somewhere to go.
class ControlKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(control);
    layout->addWidget(other);
    control->setMovie(QString::fromStdString(folder.write("film.swf", AsText(film().bytes()))));
    window.show();
    // The window must be shown and exposed before setFocus can give the control the keyboard.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    control->setFocus();
  }
  virtual SwfWriter film() const { return KeyListeningFilm(); }
  QStringList traced() const {
    QStringList lines;
    for (const QList<QVariant>& call : spy) lines << call.at(0).toString();
    return lines;
  }

  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
  QWidget window;
  // Both widgets belong to window, which deletes them. spy is declared after control, so it is
  // built from a control that already exists.
  FlashControl* control = new FlashControl(&window);
  QLineEdit* other = new QLineEdit(&window);
  QSignalSpy spy{control, &FlashControl::traced};
};

// Each click traces a press and a release. Left gives code 37 and character 0, 'a' gives 65 and
// 97, Return gives 13 and 13, and ';' gives the code 186 with the character 59.
TEST_F(ControlKeys, PressesAndReleasesReachTheFilmByItsCodes) {
  QTest::keyClick(control, Qt::Key_Left);
  QTest::keyClick(control, Qt::Key_A, Qt::NoModifier, 'a');
  QTest::keyClick(control, Qt::Key_Return, Qt::NoModifier, '\r');
  QTest::keyClick(control, Qt::Key_Semicolon, Qt::NoModifier, ';');
  EXPECT_EQ(traced(), QStringList({"down 37 0 false", "up 37", "down 65 97 false", "up 65", "down 13 13 false",
                                   "up 13", "down 186 59 false", "up 186"}));
}

// Tab reaches the film as code 9 with character 9, instead of moving the focus to the line edit.
TEST_F(ControlKeys, TabStaysWithTheFilm) {
  QTest::keyClick(control, Qt::Key_Tab);
  EXPECT_EQ(traced(), QStringList({"down 9 9 false", "up 9"}));
  EXPECT_TRUE(control->hasFocus());
}

// Right is pressed and never released. After the focus leaves and returns, Key.isDown(39) is false
// while Up is held, and no "up 39" was traced.
TEST_F(ControlKeys, AKeyHeldWhenTheFocusLeavesIsLetGo) {
  QTest::keyPress(control, Qt::Key_Right);
  other->setFocus();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return other->hasFocus(); }));
  control->setFocus();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return control->hasFocus(); }));
  QTest::keyClick(control, Qt::Key_Up);
  EXPECT_EQ(traced(), QStringList({"down 39 0 true", "down 38 0 false", "up 38"}));
}

class ControlTyping : public ControlKeys {
  SwfWriter film() const override { return InputFieldFilm(); }
};

// Before Tab, no field has the focus and the typed keys change nothing. After Tab, each character
// and the Backspace fire onChanged, giving H, Hi, H.
TEST_F(ControlTyping, TabFocusesTheFieldAndTypingFillsItsVariable) {
  QTest::keyClicks(control, "Hi");
  EXPECT_TRUE(traced().isEmpty());  // no field has the focus yet
  QTest::keyClick(control, Qt::Key_Tab);
  QTest::keyClicks(control, "Hi");
  QTest::keyClick(control, Qt::Key_Backspace);
  EXPECT_EQ(traced(), QStringList({"H", "Hi", "H"}));
}

class ControlButtonKeys : public ControlKeys {
  SwfWriter film() const override { return KeyButtonFilm(); }
};

// Return runs the key-13 action, 'b' has no action, and 'a' runs its own.
TEST_F(ControlButtonKeys, AButtonRunsTheActionsOfItsKeys) {
  QTest::keyClick(control, Qt::Key_Return);
  QTest::keyClick(control, Qt::Key_B, Qt::NoModifier, 'b');
  QTest::keyClick(control, Qt::Key_A, Qt::NoModifier, 'a');
  EXPECT_EQ(traced(), QStringList({"enter", "a"}));
}

}  // namespace

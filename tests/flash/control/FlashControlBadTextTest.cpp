// Text fields fed what no sane film holds: a huge maxChars, a million
// characters, HTML nested thousands deep, bytes that are no UTF-8, fonts that
// are not there. The film loads, draws and answers scripts all the same.
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <optional>

#include "flash/control/FlashControl.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/FontWriter.h"
#include "platform/RecordingDesktop.h"
#include "tests/flash/control/ControlFilms.h"
#include "tests/support/TempFolder.h"

namespace {

using controltest::AsText;
using flash::FlashControl;
using swf::writer::Actions;
using swf::writer::SwfWriter;

constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kSetVariable = 0x1D;
constexpr uint8_t kGetMember = 0x4E;
constexpr uint8_t kSetMember = 0x4F;
constexpr uint8_t kAdd2 = 0x47;
constexpr uint8_t kInitObject = 0x43;
constexpr uint8_t kCallMethod = 0x52;
constexpr uint8_t kPop = 0x17;

std::string Repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// field.PROPERTY = VALUE, the value left on the stack by `value`.
Actions SetField(const std::string& property, const Actions& value) {
  return Actions().pushString("field").plain(kGetVariable).pushString(property).append(value).plain(kSetMember);
}

// s = "x", then doubled `times` times: 2^times characters.
Actions DoubledString(int times) {
  Actions build;
  build.pushString("s").pushString("x").plain(kSetVariable);
  for (int i = 0; i < times; ++i) {
    build.pushString("s").pushString("s").plain(kGetVariable).pushString("s").plain(kGetVariable).plain(kAdd2);
    build.plain(kSetVariable);
  }
  return build;
}

// trace(field.text.length)
Actions TraceTextLength() {
  return Actions().pushString("field").plain(kGetVariable).pushString("text").plain(kGetMember).pushString("length")
      .plain(kGetMember).trace();
}

struct BadTextCase {
  const char* name;
  std::function<void(swf::EditTextDefinition&)> field;
  Actions script;  // run before the length is traced
  std::string length;  // of the field's text as scripts then see it
};

// Whether anything dark is drawn in the field's box (the top 50 pixels).
bool TextDrawn(const QImage& shown) {
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixelColor(x, y).lightness() < 128) return true;
    }
  }
  return false;
}

// A stopped 200×150 film on white with a field "field" across its top,
// black text in a device font unless the case says otherwise. A shape with
// id 1 stands beside it, for a field that takes it for its font.
SwfWriter BadTextFilm(const BadTextCase& badCase) {
  swf::writer::ShapeBuilder square(3);
  square.fill1(square.addFill(swf::writer::SolidFill({0, 0, 200, 255}))).rectangle(0, 0, 400, 400);
  swf::EditTextDefinition field(5);
  field.bounds = {0, 4000, 0, 1000};
  field.textColor = swf::Rgba{0, 0, 0, 255};
  field.fontHeight = 400;
  badCase.field(field);
  swf::PlaceObjectTag placed;
  placed.depth = 2;
  placed.characterId = 5;
  placed.name = "field";
  SwfWriter film;
  film.version(8).frameSize({0, 4000, 0, 3000}).frameRate(12).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, square).place(1, 1, swf::writer::Translate(0, 2000));
  film.tag(swf::DefineEditText, swf::writer::EditTextBody(field)).placeObject2(placed);
  const Actions script = Actions().stop().append(badCase.script).append(TraceTextLength());
  film.tag(swf::DoAction, script.body()).showFrame();
  return film;
}

class ControlBadText : public ::testing::TestWithParam<BadTextCase> {
 protected:
  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
  FlashControl control;
  QSignalSpy spy{&control, &FlashControl::traced};
};

TEST_P(ControlBadText, TheFilmLoadsDrawsAndKeepsTheText) {
  control.resize(200, 150);
  control.setMovie(QString::fromStdString(folder.write("film.swf", AsText(BadTextFilm(GetParam()).bytes()))));
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toString().toStdString(), GetParam().length);
  // The rest of the stage is drawn as ever: the square below the field.
  const QImage shown = control.grab().toImage();
  EXPECT_EQ(shown.pixelColor(10, 110), QColor(0, 0, 200));
  EXPECT_EQ(shown.pixelColor(190, 140), QColor(255, 255, 255));
  EXPECT_TRUE(TextDrawn(shown));
}

const std::string kDeepHtml = Repeated("<b>", 5000) + "deep" + Repeated("</b>", 5000);

const BadTextCase kBadTexts[] = {
    {"AMillionCharactersInAHugeMaxChars",
     [](swf::EditTextDefinition& field) { field.maxLength = 65535; },
     DoubledString(20).append(SetField("text", Actions().pushString("s").plain(kGetVariable))), "1048576"},
    {"AMillionCharactersOfHtml", [](swf::EditTextDefinition& field) { field.html = true; },
     DoubledString(20).append(SetField("htmlText", Actions().pushString("s").plain(kGetVariable))), "1048576"},
    {"HtmlNestedThousandsDeepInTheFilm",
     [](swf::EditTextDefinition& field) {
       field.html = true;
       field.initialText = kDeepHtml;
     },
     Actions(), "4"},
    {"HtmlNestedThousandsDeepFromAScript", [](swf::EditTextDefinition& field) { field.html = true; },
     SetField("htmlText", Actions().pushString(Repeated("<font size=\"20\"><p>", 3000) + "deep")), "4"},
    // Text that is no UTF-8 is read byte by byte, each byte a character.
    {"InvalidUtf8InTheFilm", [](swf::EditTextDefinition& field) { field.initialText = "ab\xFF\xC3(cd\xE2\x82"; },
     Actions(), "9"},
    {"InvalidUtf8FromAScript", [](swf::EditTextDefinition&) {},
     SetField("text", Actions().pushString("a\xC0\x80" "b\xFF")), "5"},
    {"AFontIdNamingNothing",
     [](swf::EditTextDefinition& field) {
       field.fontId = 99;
       field.useOutlines = true;
       field.initialText = "hello";
     },
     Actions(), "5"},
    {"AFontIdNamingAShape",
     [](swf::EditTextDefinition& field) {
       field.fontId = 1;
       field.useOutlines = true;
       field.initialText = "hello";
     },
     Actions(), "5"},
};

INSTANTIATE_TEST_SUITE_P(Films, ControlBadText, ::testing::ValuesIn(kBadTexts),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Key.addListener({onKeyUp: function () { trace(field.text.length); }})
Actions TraceLengthOnKeyUp() {
  Actions listen;
  listen.pushString("onKeyUp").defineFunction("", {}, TraceTextLength()).pushInteger(1).plain(kInitObject);
  listen.pushInteger(1).pushString("Key").plain(kGetVariable).pushString("addListener").plain(kCallMethod);
  return listen.plain(kPop);
}

struct TypingCase {
  const char* name;
  std::optional<uint16_t> maxChars;
  Actions script;  // what fills the field first
  std::string afterTyping;  // the text's length once "z" is typed at its end
};

class ControlTypingBadText : public ::testing::TestWithParam<TypingCase> {
 protected:
  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
  FlashControl control;
  QSignalSpy spy{&control, &FlashControl::traced};
};

// maxChars holds back what the user types, never what scripts write.
TEST_P(ControlTypingBadText, MaxCharsLimitsTypingOnly) {
  const TypingCase& typing = GetParam();
  const BadTextCase film{
      typing.name, [&](swf::EditTextDefinition& field) { field.maxLength = typing.maxChars; },
      Actions(typing.script).append(TraceLengthOnKeyUp()), ""};
  control.resize(200, 150);
  control.setMovie(QString::fromStdString(folder.write("film.swf", AsText(BadTextFilm(film).bytes()))));
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  control.setFocus();
  QTest::keyClick(&control, Qt::Key_Tab);  // focuses the field, all of it selected
  QTest::keyClick(&control, Qt::Key_End);
  QTest::keyClick(&control, Qt::Key_Z, Qt::NoModifier, 'z');
  ASSERT_FALSE(spy.isEmpty());
  EXPECT_EQ(spy.last().at(0).toString().toStdString(), typing.afterTyping);
}

const Actions kMillion = DoubledString(20).append(SetField("text", Actions().pushString("s").plain(kGetVariable)));

const TypingCase kTypings[] = {
    {"RoomLeft", std::nullopt, SetField("text", Actions().pushString("ab")), "3"},
    {"ScriptTextBeyondMaxChars", 3, SetField("text", Actions().pushString("abcdef")), "6"},
    {"AMillionCharactersWithoutMaxChars", std::nullopt, kMillion, "1048577"},
    {"AMillionCharactersInAHugeMaxChars", 65535, kMillion, "1048576"},
};

INSTANTIATE_TEST_SUITE_P(Films, ControlTypingBadText, ::testing::ValuesIn(kTypings),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace

// Reading actions and buttons: action records into typed blocks, DoAction
// tags into their frames, button records, conditions and colour transforms,
// and the broken forms of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flash/swf/ActionReader.h"
#include "flash/swf/ButtonDefinitions.h"
#include "flash/swf/Film.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using swf::writer::Actions;
using swf::writer::ButtonBuilder;
using swf::writer::SwfWriter;

// Decodes raw bytes as one action block and checks that the reader itself is still usable
// afterwards. Every test here uses it, the broken cases too, so a fault that reaches the reader
// fails the test instead of only showing in the block's truncated flag and kept records.
swf::ActionBlock Decode(const std::vector<uint8_t>& bytes) {
  swf::BitReader in(bytes);
  swf::ActionBlock block = swf::ReadActions(in);
  EXPECT_TRUE(in.ok());  // faults show in the block, never in the reader
  return block;
}

// Keeps only each record's decoded action and drops its offsets, so a whole block can be checked
// with one comparison against a list of expected actions.
std::vector<swf::Action> ActionsOf(const swf::ActionBlock& block) {
  std::vector<swf::Action> actions;
  for (const auto& record : block.actions) actions.push_back(record.action);
  return actions;
}

// An action the reader keeps as its code and length.
constexpr uint8_t kStoreRegister = 0x87;

// A Number-kind pushed value with an empty string and a zero last field. The decode test expects a
// pushed integer such as -7 to come back as this same Number kind.
swf::PushedValue Number(double value) { return {swf::PushedValue::Kind::Number, "", value, 0}; }

// A pushed value with only its kind set and every other field at its default. It serves kinds that
// carry nothing, such as Null and Undefined, or as a base where one field is then filled in.
swf::PushedValue Pushed(swf::PushedValue::Kind kind) {
  swf::PushedValue value;
  value.kind = kind;
  return value;
}

// One block holding each decoded action in turn, closed by body(); the test checks the decoded
// list in order and two byte offsets.
TEST(SwfActions, DecodeEveryActionTheEngineCarriesOut) {
  const auto block = Decode(Actions()
                                .play()
                                .stop()
                                .gotoFrame(12)
                                .gotoLabel("intro")
                                .getUrl("http://example.org/", "_blank")
                                .setTarget("/menu")
                                .constantPool({"a", "bc"})
                                .pushString("x")
                                .pushInteger(-7)
                                .pushNumber(2.5)
                                .pushConstant(1)
                                .gotoFrame2(true, 4)
                                .record(kStoreRegister, {9, 9})
                                .body());
  // body() ends the block with an End record, unlike records(), so a complete block must not be
  // marked truncated.
  EXPECT_FALSE(block.truncated);
  // The last entry is an action the reader does not decode: kStoreRegister is kept only as its
  // code and its data length 2, and its data bytes 9, 9 do not appear.
  const std::vector<swf::Action> expected = {
      swf::PlainAction{swf::ActionPlay},
      swf::PlainAction{swf::ActionStop},
      swf::GotoFrameAction{12},
      swf::GoToLabelAction{"intro"},
      swf::GetUrlAction{"http://example.org/", "_blank"},
      swf::SetTargetAction{"/menu"},
      swf::ConstantPoolAction{{"a", "bc"}},
      swf::PushAction{{{swf::PushedValue::Kind::String, "x", 0, 0}}},
      swf::PushAction{{Number(-7)}},
      swf::PushAction{{Number(2.5)}},
      swf::PushAction{{{swf::PushedValue::Kind::Constant, "", 0, 1}}},
      swf::GotoFrame2Action{true, 4},
      swf::OtherAction{kStoreRegister, 2},
  };
  EXPECT_EQ(ActionsOf(block), expected);
  // Offsets count bytes from the block's start: 1 for each plain action,
  // 3 + data for the others.
  EXPECT_EQ(block.actions[2].offset, 2u);
  // GotoFrame at offset 2 takes three header bytes plus a two-byte frame number, so GoToLabel
  // starts at 2 + 5 = 7.
  EXPECT_EQ(block.actions[3].offset, 7u);
}

TEST(SwfActions, DecodeBranchesWaitsFunctionsAndTheirBodies) {
  // A single one-byte Stop, used as every body below, which is why each body size in the expected
  // list is 1.
  const Actions stop = Actions().stop();
  const auto block = Decode(Actions()
                                .jump(-5)
                                .ifTrue(300)
                                .waitForFrame(9, 2)
                                .waitForFrame2(1)
                                .defineFunction("f", {"a", "b"}, stop)
                                .defineFunction2("g", {{1, "x"}, {0, "y"}}, 3, 0x0102, stop)
                                .with(stop)
                                .tryCatch(stop, Actions().play(), Actions().nextFrame(), "err")
                                .record(swf::ActionPush, {5, 1, 2, 3, 4, 7, 5, 0})
                                .body());
  EXPECT_FALSE(block.truncated);
  using Kind = swf::PushedValue::Kind;
  // The raw Push record holds type and value pairs: 5,1 is a true Boolean, 2 is Null, 3 is
  // Undefined, 4,7 is register 7, and 5,0 is the Boolean left at its default that the last
  // expected value stands for.
  swf::PushedValue yes = Pushed(Kind::Boolean);
  yes.boolean = true;
  swf::PushedValue reg = Pushed(Kind::Register);
  reg.reg = 7;
  // Both a catch body and a finally body were written, so both flags are set. Each of the three
  // bodies is one plain one-byte action, and the catch binds the name err.
  swf::TryAction attempt;
  attempt.hasCatch = attempt.hasFinally = true;
  attempt.trySize = attempt.catchSize = attempt.finallySize = 1;
  attempt.catchName = "err";
  const swf::Action stopAction = swf::PlainAction{swf::ActionStop};
  // Bodies are not nested inside the action that declares them: their records follow it in the
  // same flat list, and the action keeps only the body's size.
  const std::vector<swf::Action> expected = {
      swf::JumpAction{-5},
      swf::IfAction{300},
      swf::WaitForFrameAction{9, 2},
      swf::WaitForFrame2Action{1},
      swf::DefineFunctionAction{"f", {"a", "b"}, 1},
      stopAction,
      swf::DefineFunction2Action{"g", 3, 0x0102, {{1, "x"}, {0, "y"}}, 1},
      stopAction,
      swf::WithAction{1},
      stopAction,
      attempt,
      stopAction,
      swf::PlainAction{swf::ActionPlay},
      swf::PlainAction{swf::ActionNextFrame},
      swf::PushAction{{yes, Pushed(Kind::Null), Pushed(Kind::Undefined), reg, Pushed(Kind::Boolean)}},
  };
  EXPECT_EQ(ActionsOf(block), expected);
  // Each record ends where the next starts: bodies are records of their own.
  ASSERT_EQ(block.actions.size(), expected.size());
  // Jump is three header bytes plus a two-byte offset, so the first record spans bytes 0 to 5.
  EXPECT_EQ(block.actions[0].end, 5u);
  // No gaps or overlaps: each record, body records included, starts exactly where the previous one
  // ended.
  for (size_t i = 1; i < block.actions.size(); ++i) {
    EXPECT_EQ(block.actions[i].offset, block.actions[i - 1].end) << i;
  }
}

TEST(SwfActions, AnEndInsideABodyEndsOnlyTheBody) {
  // The function's body ends with an End of its own; the End right after
  // the body ends the block, and what follows it is not read.
  const auto block = Decode(Actions()
                                .defineFunction("f", {}, Actions().stop().plain(swf::ActionEnd))
                                .play()
                                .plain(swf::ActionEnd)
                                .nextFrame()
                                .body());
  EXPECT_FALSE(block.truncated);
  // Four records are kept: the function, its Stop, its own End, then Play. The block's closing End
  // is not stored as an action, and NextFrame after it is never read.
  ASSERT_EQ(block.actions.size(), 4u);
  EXPECT_EQ(block.actions[2].action, swf::Action(swf::PlainAction{swf::ActionEnd}));
  EXPECT_EQ(block.actions[3].action, swf::Action(swf::PlainAction{swf::ActionPlay}));
}

// One malformed action block, with what decoding it must leave: how many records survive and
// whether the block is flagged truncated.
struct BrokenCase {
  const char* name;
  std::vector<uint8_t> bytes;
  // Records kept, counting the faulty one when it is kept.
  size_t actionsKept;
  // Expected when the bytes run out before the block's closing End can be read.
  bool truncated;
  bool lastIsSkipped;  // the last action kept is an OtherAction
};

class SwfBrokenActions : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SwfBrokenActions, KeepWhatCameBeforeTheFault) {
  const BrokenCase& c = GetParam();
  const auto block = Decode(c.bytes);
  EXPECT_EQ(block.actions.size(), c.actionsKept);
  EXPECT_EQ(block.truncated, c.truncated);
  // An empty block has no last record to check, so the flag is only tested when something was
  // kept.
  if (c.lastIsSkipped && !block.actions.empty()) {
    EXPECT_TRUE(std::holds_alternative<swf::OtherAction>(block.actions.back().action));
  }
}

// There are two kinds of fault. When a record's length header is cut or runs past the data,
// reading stops there and the block is truncated with only the records before it. When the length
// is whole but the data inside does not parse, the record is still kept, in most cases as an
// OtherAction, and reading goes on to the block's End. In BodyRunsPastTheData the second With
// declares a 255-byte body (0xFF, 0), so the block's own End is swallowed by that body.
const BrokenCase kBroken[] = {
    {"Empty", {}, 0, true, false},
    {"NoEnd", Actions().stop().play().records(), 2, true, false},
    {"LengthRunsPastTheData", Actions().stop().record(swf::ActionGotoFrame, {1, 0}, 900).body(), 1, true, false},
    {"LengthCutInHalf", {swf::ActionStop, swf::ActionGotoFrame, 2}, 1, true, false},
    {"GotoFrameTooShort", Actions().record(swf::ActionGotoFrame, {1}).stop().body(), 2, false, false},
    {"StringWithoutTerminator", Actions().record(swf::ActionGoToLabel, {'a', 'b'}).body(), 1, false, true},
    {"PushOfAnUnknownType", Actions().record(swf::ActionPush, {42, 1, 2}).body(), 1, false, true},
    {"PushCutShort", Actions().record(swf::ActionPush, {7, 1, 2}).body(), 1, false, true},
    {"PoolCountingMoreThanThere", Actions().record(swf::ActionConstantPool, {0xFF, 0xFF, 'a', 0}).body(), 1, false,
     true},
    {"JumpWithoutAWholeOffset", Actions().record(swf::ActionJump, {4}).body(), 1, false, true},
    {"IfWithoutItsOffset", Actions().record(swf::ActionIf).body(), 1, false, true},
    {"FunctionWithoutItsBodySize", Actions().record(swf::ActionDefineFunction, {'f', 0, 1, 0, 'a', 0}).body(), 1, false,
     true},
    {"Function2CountingMoreParamsThanThere",
     Actions().record(swf::ActionDefineFunction2, {0, 0xFF, 0xFF, 0, 0, 0, 1, 'a', 0, 0, 0}).body(), 1, false, true},
    {"TryWithoutItsCatchName", Actions().record(swf::ActionTry, {0, 0, 0, 0, 0, 0, 0, 'e'}).body(), 1, false, true},
    // A body declared longer than the data: the End inside it is kept, and
    // the data runs out before the block's own End.
    {"BodyRunsPastTheData", Actions().with(Actions().stop()).record(swf::ActionWith, {0xFF, 0}).body(), 4, true,
     false},
};

// The case name becomes the test name, so each must be a valid test identifier.
INSTANTIATE_TEST_SUITE_P(Records, SwfBrokenActions, ::testing::ValuesIn(kBroken),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A DoAction tag goes to the frame being built when it is read. Frame 0 gets two blocks. Frame 1
// only places the sprite and has none. Frame 2's block lacks its End, yet it is kept with its one
// action and a single problem naming DoAction.
TEST(SwfActions, DoActionTagsBelongToTheirFrames) {
  swf::writer::TagWriter sprite;
  sprite.showFrame().tag(swf::DoAction, Actions().stop().body()).showFrame();
  SwfWriter film;
  film.tag(swf::DoAction, Actions().play().body()).tag(swf::DoAction, Actions().stop().body()).showFrame();
  film.defineSprite(5, sprite).showFrame();
  film.tag(swf::DoAction, Actions().stop().records()).showFrame();  // no End: kept, noted
  const auto result = swf::ReadFilm(film.bytes());
  ASSERT_TRUE(result.film);
  const swf::Film& read = *result.film;
  // The film's three showFrame calls give three frames; the sprite's own frames do not count
  // toward them.
  ASSERT_EQ(read.frames.count(), 3);
  EXPECT_EQ(read.frames.frames[0].actions.size(), 2u);
  EXPECT_TRUE(read.frames.frames[1].actions.empty());
  ASSERT_EQ(read.frames.frames[2].actions.size(), 1u);
  EXPECT_EQ(read.frames.frames[2].actions[0].actions.size(), 1u);
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_NE(read.problems[0].find("DoAction"), std::string::npos);
  const swf::SpriteDefinition* spriteRead = read.dictionary.sprite(5);
  ASSERT_NE(spriteRead, nullptr);
  // In the sprite the DoAction comes after its first showFrame, so it belongs to the sprite's
  // frame 1.
  EXPECT_EQ(spriteRead->frames.frames.at(1).actions.size(), 1u);
  for (uint16_t code : {swf::DoAction, swf::DefineButton, swf::DefineButton2, swf::DefineButtonCxform}) {
    EXPECT_TRUE(swf::IsSupportedTag(code)) << code;
  }
  // DoAction is read, so it must not appear among the tag codes the reader skipped.
  EXPECT_TRUE(std::find(read.unsupportedTagCodes.begin(), read.unsupportedTagCodes.end(), swf::DoAction) ==
              read.unsupportedTagCodes.end());
}

TEST(SwfButtons, DefineButton2ReadsRecordsAndConditions) {
  swf::ColorTransform half;
  half.alphaMult = 128;
  ButtonBuilder button(2);
  // The first record is shown in two states, with a translation and a colour transform that halves
  // alpha; the second record only defines the hit area.
  button.record(swf::ButtonUp | swf::ButtonOver, 1, 3, swf::writer::Translate(40, 60), half);
  button.record(swf::ButtonHitTest, 2, 4).trackAsMenu();
  button.on(swf::ConditionIdleToOverUp | swf::ConditionOverDownToIdle, Actions().play());
  // onRelease stores its actions under the OverDownToOverUp condition, which is checked below.
  button.onRelease(Actions().gotoFrame(9).stop());
  SwfWriter film;
  film.tag(swf::DefineButton2, button.body(7)).showFrame();
  const auto result = swf::ReadFilm(film.bytes());
  ASSERT_TRUE(result.film);
  EXPECT_TRUE(result.film->problems.empty());
  const swf::ButtonDefinition* read = result.film->dictionary.button(7);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->version, 2);
  EXPECT_TRUE(read->trackAsMenu);
  ASSERT_EQ(read->records.size(), 2u);
  EXPECT_EQ(read->records[0].states, swf::ButtonUp | swf::ButtonOver);
  EXPECT_EQ(read->records[0].characterId, 1);
  EXPECT_EQ(read->records[0].depth, 3);
  EXPECT_EQ(read->records[0].matrix, swf::writer::Translate(40, 60));
  EXPECT_EQ(read->records[0].colorTransform, half);
  // The hit area comes from the second record's ButtonHitTest state.
  EXPECT_TRUE(read->hasHitArea());
  ASSERT_EQ(read->actions.size(), 2u);
  EXPECT_EQ(read->actions[0].conditions, swf::ConditionIdleToOverUp | swf::ConditionOverDownToIdle);
  EXPECT_EQ(read->actions[0].actions.actions.size(), 1u);
  EXPECT_EQ(read->actions[1].conditions, swf::ConditionOverDownToOverUp);
  EXPECT_EQ(ActionsOf(read->actions[1].actions),
            (std::vector<swf::Action>{swf::GotoFrameAction{9}, swf::PlainAction{swf::ActionStop}}));
}

TEST(SwfButtons, DefineButtonTakesItsColoursFromDefineButtonCxform) {
  swf::ColorTransform red;
  red.greenMult = 0;
  red.blueMult = 0;
  ButtonBuilder button(1);
  button.record(swf::ButtonUp, 1, 1).record(swf::ButtonHitTest, 1, 2).onRelease(Actions().stop());
  SwfWriter film;
  // The first DefineButtonCxform names button 3 and holds one transform. The second names 99,
  // which no tag defines, so it is reported rather than applied.
  film.tag(swf::DefineButton, button.body(3)).tag(swf::DefineButtonCxform, swf::writer::ButtonCxformBody(3, {red}));
  film.tag(swf::DefineButtonCxform, swf::writer::ButtonCxformBody(99, {red})).showFrame();
  const auto result = swf::ReadFilm(film.bytes());
  ASSERT_TRUE(result.film);
  const swf::ButtonDefinition* read = result.film->dictionary.button(3);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->records.size(), 2u);
  EXPECT_EQ(read->records[0].colorTransform, red);
  EXPECT_TRUE(read->records[1].colorTransform.isIdentity());  // one transform, for the first record
  ASSERT_EQ(read->actions.size(), 1u);
  // A DefineButton's single action list reads back under OverDownToOverUp, the same condition
  // onRelease gives in DefineButton2.
  EXPECT_EQ(read->actions[0].conditions, swf::ConditionOverDownToOverUp);
  ASSERT_EQ(result.film->problems.size(), 1u);  // the transform for a button that is not there
  EXPECT_NE(result.film->problems[0].find("DefineButtonCxform"), std::string::npos);
}

TEST(SwfButtons, FiltersAndBlendModesOfRecordsAreSkipped) {
  // A record with a blur filter and a blend mode, then a plain record.
  swf::writer::BitWriter body;
  // Character id 4, the id looked up below.
  body.u16(4);
  body.u8(0);      // not a menu
  // An action offset of 0 means the button has no condition records, so only the record list
  // follows.
  body.u16(0);     // no conditions
  // 0x30 sets the two flag bits that announce a filter list and a blend mode, on top of the Up
  // state.
  body.u8(0x30 | swf::ButtonUp);
  // Character id 1, then depth 1.
  body.u16(1);
  body.u16(1);
  swf::writer::WriteMatrix(body, {});
  swf::writer::WriteColorTransform(body, {}, true);
  body.u8(1);  // one filter: blur x, blur y, passes
  body.u8(1);
  // Nine bytes: two four-byte blur values and one byte of passes.
  body.bytes(std::vector<uint8_t>(9, 0));
  body.u8(3);  // blend mode
  // The second record starts right after the blend mode byte. Reading its character id as 2 shows
  // the filter and blend mode were skipped by exactly their size.
  body.u8(swf::ButtonHitTest);
  body.u16(2);
  body.u16(2);
  swf::writer::WriteMatrix(body, {});
  swf::writer::WriteColorTransform(body, {}, true);
  // A zero flags byte ends the record list.
  body.u8(0);
  SwfWriter film;
  film.tag(swf::DefineButton2, body.take()).showFrame();
  const auto result = swf::ReadFilm(film.bytes());
  ASSERT_TRUE(result.film);
  const swf::ButtonDefinition* read = result.film->dictionary.button(4);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->records.size(), 2u);
  EXPECT_EQ(read->records[0].blendMode, 3);
  EXPECT_EQ(read->records[1].characterId, 2);
}

struct BrokenButtonCase {
  const char* name;
  std::vector<uint8_t> body;
  bool read;  // the button is in the dictionary
};

class SwfBrokenButtons : public ::testing::TestWithParam<BrokenButtonCase> {};

// A kept button must have no problem noted, and a skipped one must have some. So a broken button
// is never both kept and reported, and ActionsCutShort shows that a missing End in a button's
// actions is kept without a problem.
TEST_P(SwfBrokenButtons, AreSkippedOrKeptWholeNeverHalfRead) {
  SwfWriter film;
  film.tag(swf::DefineButton2, GetParam().body).showFrame();
  const auto result = swf::ReadFilm(film.bytes());
  ASSERT_TRUE(result.film);
  EXPECT_EQ(result.film->dictionary.button(6) != nullptr, GetParam().read);
  EXPECT_EQ(result.film->problems.empty(), GetParam().read);
}

// Returns the bytes without their last dropped bytes; dropped must not exceed the size.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t dropped) {
  bytes.resize(bytes.size() - dropped);
  return bytes;
}

// A DefineButton2 with one record that is both the Up state and the hit area, plus one release
// action list; Whole and ActionsCutShort are built from it.
ButtonBuilder PlainButton() {
  ButtonBuilder button(2);
  button.record(swf::ButtonUp | swf::ButtonHitTest, 1, 1).onRelease(Actions().stop());
  return button;
}

// Cutting one byte from PlainButton removes the End of its action list. Cutting four from a button
// without actions cuts into its record list instead.
const BrokenButtonCase kBrokenButtons[] = {
    {"Whole", PlainButton().body(6), true},
    {"OnlyItsId", {6, 0}, false},
    {"RecordCutShort", Cut(ButtonBuilder(2).record(swf::ButtonUp, 1, 1).body(6), 4), false},
    // Actions without their End keep what was read.
    {"ActionsCutShort", Cut(PlainButton().body(6), 1), true},
    {"ConditionSizeTooSmall", {6, 0, 0, 3, 0, 0, 2, 0, 0, 0, 0}, false},
};

// The case name becomes the test name, so each must be a valid test identifier.
INSTANTIATE_TEST_SUITE_P(Tags, SwfBrokenButtons, ::testing::ValuesIn(kBrokenButtons),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace

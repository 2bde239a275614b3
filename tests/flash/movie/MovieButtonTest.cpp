// Buttons on the timeline: the look each state shows, the transitions the
// pointer makes and the actions they run, buttons inside sprites, and
// buttons that would contain themselves.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MovieTestFilms.h"
#include "flash/movie/Buttons.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"

namespace {

using movietest::Load;
using movietest::Square;
using swf::writer::Actions;
using swf::writer::ButtonBuilder;
using swf::writer::SwfWriter;
using swf::writer::TagWriter;

class RecordingHost final : public script::Host {
 public:
  void openInBrowser(const std::string& address, const std::string&) override {
    opened.push_back(address.substr(address.rfind('/') + 1));
  }
  void toggleQuality() override {}
  void stopSounds() override {}
  std::vector<std::string> opened;
};

Actions Report(const std::string& what) { return Actions().getUrl("http://t/" + what); }

// Shapes 1, 2 and 3 for the up, over and down looks and shape 4 as the hit
// area; every transition of the pointer reports itself.
ButtonBuilder ReportingButton(bool menu = false) {
  ButtonBuilder button(2);
  button.record(swf::ButtonUp, 1, 1).record(swf::ButtonOver, 2, 1).record(swf::ButtonDown, 3, 1);
  // The hit area gets depth 2, apart from the looks at depth 1. Tracking as a menu changes which
  // conditions fire while the pointer is held: the cases below expect menuDown and menuLeave in
  // place of dragOver and dragOut.
  button.record(swf::ButtonHitTest, 4, 2).trackAsMenu(menu);
  button.on(swf::ConditionIdleToOverUp, Report("over")).on(swf::ConditionOverUpToIdle, Report("out"));
  button.on(swf::ConditionOverUpToOverDown, Report("press")).on(swf::ConditionOverDownToOverUp, Report("release"));
  button.on(swf::ConditionOverDownToOutDown, Report("dragOut")).on(swf::ConditionOutDownToOverDown, Report("dragOver"));
  button.on(swf::ConditionOutDownToIdle, Report("releaseOutside"));
  button.on(swf::ConditionIdleToOverDown, Report("menuDown")).on(swf::ConditionOverDownToIdle, Report("menuLeave"));
  return button;
}

// Only one frame is written. The button is character 10 and is placed at depth 1, which is where
// Shown looks for its clip.
SwfWriter FilmWithButton(const ButtonBuilder& button) {
  SwfWriter film;
  film.defineShape(1, Square(1)).defineShape(2, Square(2)).defineShape(3, Square(3)).defineShape(4, Square(4));
  film.tag(swf::DefineButton2, button.body(10)).place(10, 1).showFrame();
  return film;
}

// The characters the button shows now.
std::string Shown(const movie::Movie& movie) {
  // Shown lists the character id of every instance in the button's clip, in the display list's
  // order, each followed by a space. A button showing only shape 2 gives "c2 ", and shape 4, the
  // hit area, is never expected here.
  std::ostringstream out;
  for (const auto& [depth, child] : movie.displayList().at(1)->clip->displayList().instances()) {
    out << 'c' << child.characterId << ' ';
  }
  return out.str();
}

TEST(MovieButtons, ShowTheirUpLookWhenPlacedAndNeverTheHitArea) {
  const auto movie = Load(FilmWithButton(ReportingButton()));
  EXPECT_EQ(Shown(*movie), "c1 ");
  ASSERT_EQ(movie->buttons().size(), 1u);
  // showButtonLook returns true when the path still leads to a button. The look it switches to
  // replaces the one shown, rather than adding to it.
  EXPECT_TRUE(movie->showButtonLook(movie->buttons()[0], movie::ButtonLook::Over));
  EXPECT_EQ(Shown(*movie), "c2 ");
  EXPECT_TRUE(movie->showButtonLook(movie->buttons()[0], movie::ButtonLook::Down));
  EXPECT_EQ(Shown(*movie), "c3 ");
}

// A sequence of pointer events: "on" and "off" say whether the pointer is
// over the button when the event comes.
struct PointerCase {
  const char* name;
  // Each entry is "move", "press" or "release" followed by ":on" or ":off", or else the bare word
  // "leave".
  std::vector<std::string> events;
  // These are the names the host recorded, in the order the transitions ran.
  std::vector<std::string> reports;
  // This is what Shown must return after the last event.
  const char* shown;
  bool menu = false;
};

class ButtonTransitions : public ::testing::TestWithParam<PointerCase> {};

TEST_P(ButtonTransitions, ShowTheLookAndRunTheActionsOfEachTransition) {
  const PointerCase& c = GetParam();
  const auto movie = Load(FilmWithButton(ReportingButton(c.menu)));
  RecordingHost host;
  movie->setHost(&host);
  const movie::ButtonPath button = movie->buttons().at(0);
  for (const std::string& event : c.events) {
    // Any event not ending in ":on", including "leave", passes nullopt, which means the pointer is
    // over no button.
    const bool on = event.ends_with(":on");
    const std::optional<movie::ButtonPath> over = on ? std::optional(button) : std::nullopt;
    if (event.starts_with("move")) movie->pointerMoved(over);
    if (event.starts_with("press")) movie->pointerPressed(over);
    if (event.starts_with("release")) movie->pointerReleased(over);
    // "leave" matches none of the three prefixes above, so only pointerLeft runs for it.
    if (event == "leave") movie->pointerLeft();
  }
  EXPECT_EQ(host.opened, c.reports);
  EXPECT_EQ(Shown(*movie), c.shown);
}

// Example: in DragOutShowsOver, a move brings "over", a press brings "press" and the Down look c3,
// and a move off brings "dragOut" while the Over look c2 stays. In PressedElsewhereThenMovedOver,
// the release on the button reports nothing, because the press began elsewhere.
const PointerCase kPointer[] = {
    {"RollOver", {"move:on", "move:on"}, {"over"}, "c2 "},
    {"RollOut", {"move:on", "move:off"}, {"over", "out"}, "c1 "},
    {"LeavingTheFilmIsARollOut", {"move:on", "leave"}, {"over", "out"}, "c1 "},
    {"Press", {"move:on", "press:on"}, {"over", "press"}, "c3 "},
    {"PressWithoutAMoveFirst", {"press:on"}, {"over", "press"}, "c3 "},
    {"Click", {"move:on", "press:on", "release:on"}, {"over", "press", "release"}, "c2 "},
    {"DragOutShowsOver", {"move:on", "press:on", "move:off"}, {"over", "press", "dragOut"}, "c2 "},
    {"DragBackIn", {"move:on", "press:on", "move:off", "move:on"}, {"over", "press", "dragOut", "dragOver"}, "c3 "},
    {"ReleaseOutside",
     {"move:on", "press:on", "move:off", "release:off"},
     {"over", "press", "dragOut", "releaseOutside"},
     "c1 "},
    {"PressedElsewhereThenMovedOver", {"press:off", "move:on", "release:on"}, {"over"}, "c2 "},
    {"MenuGoesDownUnderAHeldPointer", {"press:off", "move:on"}, {"menuDown"}, "c3 ", true},
    {"MenuLetsGoWhenLeft", {"move:on", "press:on", "move:off"}, {"over", "press", "menuLeave"}, "c1 ", true},
};

INSTANTIATE_TEST_SUITE_P(Pointer, ButtonTransitions, ::testing::ValuesIn(kPointer),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(MovieButtons, AFirstVersionButtonRunsItsActionsOnRelease) {
  // This builds a first-version button: shape 1 serves as both the up look and the hit area, and
  // only a release runs the actions.
  ButtonBuilder button(1);
  button.record(swf::ButtonUp | swf::ButtonHitTest, 1, 1).onRelease(Actions().gotoFrame(3).play());
  SwfWriter film;
  film.defineShape(1, Square(1)).tag(swf::DefineButton, button.body(10)).place(10, 1);
  // The Stop in frame 0 runs on the first tick, so the film rests at frame 0 until the release
  // moves it. The press alone leaves it at frame 0.
  film.tag(swf::DoAction, Actions().stop().body());
  for (int i = 0; i < 6; ++i) film.showFrame();
  const auto movie = Load(film);
  movie->play();
  movie->tick();
  const movie::ButtonPath path = movie->buttons().at(0);
  movie->pointerPressed(path);
  EXPECT_EQ(movie->currentFrame(), 0);
  movie->pointerReleased(path);
  EXPECT_EQ(movie->currentFrame(), 3);
  EXPECT_TRUE(movie->isPlaying());
}

TEST(MovieButtons, ActionsOfAButtonInASpriteActOnThatSprite) {
  ButtonBuilder button(2);
  button.record(swf::ButtonUp | swf::ButtonHitTest, 1, 1).onRelease(Actions().stop());
  TagWriter sprite;
  sprite.place(10, 1).showFrame().showFrame().showFrame();
  SwfWriter film;
  film.defineShape(1, Square(1)).tag(swf::DefineButton2, button.body(10)).defineSprite(20, sprite);
  film.place(20, 5).showFrame().showFrame().showFrame().showFrame();
  const auto movie = Load(film);
  movie->play();
  const std::vector<movie::ButtonPath> buttons = movie->buttons();
  ASSERT_EQ(buttons.size(), 1u);
  // The path lists depths from the outside in: the sprite at depth 5 of the main timeline, then
  // the button at depth 1 inside it.
  EXPECT_EQ(buttons[0].depths, (std::vector<int32_t>{5, 1}));
  movie->pointerPressed(buttons[0]);
  movie->pointerReleased(buttons[0]);
  movie->tick();
  movie->tick();
  // The Stop reaches only the sprite, which stays at frame 0, while the main timeline plays on to
  // frame 2.
  EXPECT_EQ(movie->displayList().at(5)->clip->currentFrame(), 0);
  EXPECT_EQ(movie->currentFrame(), 2);
}

TEST(MovieButtons, APathToAButtonThatWentFindsNothing) {
  ButtonBuilder button(2);
  button.record(swf::ButtonUp | swf::ButtonHitTest, 1, 1).onRelease(Actions().stop());
  SwfWriter film;
  film.defineShape(1, Square(1)).tag(swf::DefineButton2, button.body(10));
  // The button is placed in frame 0, removed in frame 1 and placed again in frame 2. The path
  // taken before play refers to the first instance only.
  film.place(10, 1).showFrame().removeObject2(1).showFrame().place(10, 1).showFrame();
  const auto movie = Load(film);
  const movie::ButtonPath first = movie->buttons().at(0);
  movie->play();
  movie->tick();
  movie->tick();
  // Placed again at the same depth: another button for the pointer.
  ASSERT_EQ(movie->buttons().size(), 1u);
  EXPECT_NE(movie->buttons()[0], first);
  // Pressing and releasing the old path must not run the Stop, so the film keeps playing.
  movie->pointerPressed(first);
  movie->pointerReleased(first);
  EXPECT_TRUE(movie->isPlaying());
  EXPECT_FALSE(movie->showButtonLook(first, movie::ButtonLook::Down));
}

TEST(MovieButtons, AButtonShowingItselfStaysEmpty) {
  // The button's up look holds the button itself, and a sprite that holds it again.
  TagWriter sprite;
  sprite.place(10, 1).showFrame();
  ButtonBuilder button(2);
  // The up look holds shape 1, button 10 itself at depth 2, and sprite 20, which places button 10
  // once more.
  button.record(swf::ButtonUp | swf::ButtonHitTest, 1, 1).record(swf::ButtonUp, 10, 2).record(swf::ButtonUp, 20, 3);
  SwfWriter film;
  film.defineShape(1, Square(1)).tag(swf::DefineButton2, button.body(10)).defineSprite(20, sprite);
  film.place(10, 1).showFrame();
  const auto movie = Load(film);
  // The load must refuse at least two placements and keep at most 6 instances nested at most 3
  // deep. The pointer calls that follow only need to return.
  EXPECT_GE(movie->placementsRefused(), 2);
  EXPECT_LE(movietest::CountInstances(movie->displayList()), 6);
  EXPECT_LE(movietest::NestingDepth(movie->displayList()), 3);
  movie->pointerMoved(movie->buttons().at(0));
  movie->pointerPressed(movie->buttons().at(0));
}

}  // namespace

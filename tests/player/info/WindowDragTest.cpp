// Dragging the borderless windows: only the left button alone starts a move,
// only from the drag areas, never from a button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include "flash/control/FlashControl.h"
#include "platform/RecordingDesktop.h"
#include "player/info/Panel.h"
#include "player/info/WindowDrag.h"
#include "player/info/frmInfo.h"
#include "tests/support/TempFolder.h"

namespace {

using player::frmInfo;
using player::Panel;

// Records the system moves asked for instead of starting them.
class RecordedMoves {
 public:
  // Replaces the system move while this object lives: every window asked to move is recorded, and
  // systemAgrees is returned. The lambda captures this, so the destructor must reset the starter.
  explicit RecordedMoves(bool systemAgrees = true) {
    player::setSystemMoveStarter([this, systemAgrees](QWindow* window) {
      windows.push_back(window);
      return systemAgrees;
    });
  }
  // An empty function removes the starter, so no later move reaches the vector once it is gone.
  ~RecordedMoves() { player::setSystemMoveStarter({}); }
  std::vector<QWindow*> windows;
};

// Picks the button that the press reports out of the held set, trying left, then right, then
// middle. LeftButton|RightButton gives LeftButton, and the "None" case sends a press with
// NoButton.
Qt::MouseButton FirstButton(Qt::MouseButtons buttons) {
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    if (buttons.testFlag(b)) return b;
  }
  return Qt::NoButton;
}

// What the window system would deliver for a press at `point` of `window`
// followed by a move of `offset` with `buttons` held: the events go to the
// control under the mouse (shapes let it through), which passes on what it
// does not take to its parents.
void PressAndMove(QWidget& window, QPoint point, Qt::MouseButtons buttons, QPoint offset = {5, 3}) {
  // childAt finds the deepest visible child at the point. An empty spot sends the events to the
  // window itself, which is where unhandled events from children would also end up.
  QWidget* target = window.childAt(point);
  if (target == nullptr) target = &window;
  const QPointF local = target->mapFrom(&window, point);
  const QPointF global = window.mapToGlobal(QPointF(point));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, FirstButton(buttons), buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  // A move reports no single button but the whole held set. The release that follows holds no
  // buttons.
  QMouseEvent move(QEvent::MouseMove, local + offset, global + offset, Qt::NoButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, local + offset, global + offset, FirstButton(buttons), {},
                      Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

struct ButtonsCase {
  const char* label;
  Qt::MouseButtons buttons;
  bool drags;
};

// Only the left button with nothing else held drags. Left together with right or middle must not
// start a move.
const ButtonsCase kButtonsCases[] = {
    {"LeftAlone", Qt::LeftButton, true},
    {"Right", Qt::RightButton, false},
    {"Middle", Qt::MiddleButton, false},
    {"LeftAndRight", Qt::LeftButton | Qt::RightButton, false},
    {"LeftAndMiddle", Qt::LeftButton | Qt::MiddleButton, false},
    {"None", Qt::NoButton, false},
};

class BeginWindowDragTest : public testing::TestWithParam<ButtonsCase> {};

TEST_P(BeginWindowDragTest, OnlyTheLeftButtonAloneStartsAMove) {
  QWidget window;
  window.show();
  RecordedMoves moves;
  // The return value says whether a move was started. With the recorder agreeing, it equals drags.
  EXPECT_EQ(player::BeginWindowDrag(&window, GetParam().buttons), GetParam().drags);
  EXPECT_EQ(moves.windows.size(), GetParam().drags ? 1u : 0u);
  if (GetParam().drags) {
    EXPECT_EQ(moves.windows.front(), window.windowHandle());
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, BeginWindowDragTest, testing::ValuesIn(kButtonsCases),
                         [](const auto& test) { return std::string(test.param.label); });

enum class Window { Info, Panel };

struct AreaCase {
  const char* label;
  Window window;
  bool skinShown;
  QPoint point;  // in the window
  bool drags;
};

// On the info window only the title strip drags, with or without the skin. On the panel both the
// skin and the plain background drag, even over the indicator, while each listed button and close
// mark does not.
const AreaCase kAreaCases[] = {
    {"InfoTitleStrip", Window::Info, true, {150, 12}, true},
    {"InfoSkin", Window::Info, true, {150, 290}, false},
    {"InfoBodyWithoutSkin", Window::Info, false, {150, 290}, false},
    {"InfoLabel", Window::Info, true, {20, 92}, false},
    {"InfoPlayButton", Window::Info, true, {30, 60}, false},
    {"InfoCloseX", Window::Info, true, {298, 10}, false},
    {"InfoSlider", Window::Info, true, {180, 188}, false},
    {"PanelSkin", Window::Panel, true, {140, 50}, true},
    {"PanelSkinOverIndicator", Window::Panel, true, {20, 12}, true},
    {"PanelBackgroundWithoutSkin", Window::Panel, false, {140, 50}, true},
    {"PanelIndicatorWithoutSkin", Window::Panel, false, {20, 12}, true},
    {"PanelPlayButton", Window::Panel, true, {20, 36}, false},
    {"PanelStopButton", Window::Panel, false, {52, 36}, false},
    {"PanelInfoButton", Window::Panel, true, {88, 36}, false},
    {"PanelCloseX", Window::Panel, true, {128, 16}, false},
};

class DragAreaTest : public testing::TestWithParam<AreaCase> {
 protected:
  // Members are built in declaration order. This puts the recording desktop in place before the
  // player and the windows, and gives folder_ its path before info_ reads it.
  DragAreaTest() : info_(player_, {folder_.path(), {}, {}}), panel_(player_, {}) {}

  platform::ScopedRecordingDesktop desktop_;
  testsupport::TempFolder folder_;
  flash::FlashControl player_;
  frmInfo info_;
  Panel panel_;
};

TEST_P(DragAreaTest, LeftButtonDragsOnlyFromTheDragArea) {
  const AreaCase& c = GetParam();
  QWidget& window = c.window == Window::Info ? static_cast<QWidget&>(info_) : panel_;
  // Both windows get the same skin setting, whichever of them is tested.
  info_.SetSkinVisible(c.skinShown);
  panel_.SetSkinVisible(c.skinShown);
  window.show();
  RecordedMoves moves;
  PressAndMove(window, c.point, Qt::LeftButton);
  EXPECT_EQ(moves.windows.size(), c.drags ? 1u : 0u);
  if (c.drags) {
    EXPECT_EQ(moves.windows.front(), window.windowHandle());
  }
  // The other buttons never drag, from anywhere.
  moves.windows.clear();
  PressAndMove(window, c.point, Qt::RightButton);
  PressAndMove(window, c.point, Qt::LeftButton | Qt::RightButton);
  EXPECT_TRUE(moves.windows.empty());
}

INSTANTIATE_TEST_SUITE_P(Areas, DragAreaTest, testing::ValuesIn(kAreaCases),
                         [](const auto& test) { return std::string(test.param.label); });

// When the recorder refuses, the panel follows the mouse by itself: a move of (30, 20) from (100,
// 100) leaves it at (130, 120).
TEST(WindowDragFallbackTest, WhenTheSystemRefusesTheWindowFollowsTheMouse) {
  platform::ScopedRecordingDesktop desktop;
  flash::FlashControl player;
  Panel panel(player, {});
  panel.ShowPanel();
  panel.move(100, 100);
  RecordedMoves refused(false);
  PressAndMove(panel, {140, 50}, Qt::LeftButton, {30, 20});
  // The system is still asked exactly once before the window is moved by hand.
  EXPECT_EQ(refused.windows.size(), 1u);
  EXPECT_EQ(panel.pos(), QPoint(130, 120));
  // The right button does not move it.
  PressAndMove(panel, {140, 50}, Qt::RightButton, {30, 20});
  EXPECT_EQ(panel.pos(), QPoint(130, 120));
}

}  // namespace

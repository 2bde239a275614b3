// Places, kinds and stacking of the controls of the information window and the
// control panel (twips / 15).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "flash/control/FlashControl.h"
#include "platform/RecordingDesktop.h"
#include "player/info/Panel.h"
#include "player/info/frmInfo.h"
#include "tests/support/TempFolder.h"

namespace {

// The window that a row of the table belongs to.
enum class Window { Info, Panel };

// One control's expected place from the table below, in pixels, which are twips divided by 15.
struct Place {
  Window window;
  const char* name;
  QRect pixels;         // relative to the control's container
  const char* caption;  // nullptr: not checked
};

// Object names such as Command2 or Image1 occur in both windows, so each row also names its
// window.
const Place kPlaces[] = {
    {Window::Info, "Command7", {288, 2, 20, 19}, "X"},
    {Window::Info, "frmBRW", {80, 176, 217, 25}, nullptr},
    {Window::Info, "Command6", {176, 64, 49, 17}, nullptr},
    {Window::Info, "Command5", {120, 64, 49, 17}, nullptr},
    {Window::Info, "ZoomFRA", {88, 208, 193, 41}, nullptr},
    {Window::Info, "Option1", {0, 0, 33, 41}, "None"},
    {Window::Info, "Option2", {40, 0, 33, 41}, "1"},
    {Window::Info, "Option3", {80, 0, 33, 41}, "2"},
    {Window::Info, "Option4", {120, 0, 33, 41}, "3"},
    {Window::Info, "Option5", {160, 0, 33, 41}, "4"},
    {Window::Info, "Check4", {232, 32, 57, 49}, nullptr},
    {Window::Info, "Command4", {120, 32, 49, 49}, nullptr},
    {Window::Info, "Command3", {64, 32, 49, 49}, nullptr},
    {Window::Info, "Command2", {176, 32, 49, 49}, nullptr},
    {Window::Info, "Command1", {8, 32, 49, 49}, nullptr},
    {Window::Info, "CloseBTN", {168, 272, 137, 25}, "Close &information"},
    {Window::Info, "Image2", {0, 0, 312, 24}, nullptr},
    {Window::Info, "Label4", {8, 208, 65, 17}, "Zoom Factor:"},
    {Window::Info, "Shape2", {64, 24, 49, 25}, nullptr},
    {Window::Info, "Shape1", {8, 24, 49, 49}, nullptr},
    {Window::Info, "Label3", {8, 184, 65, 17}, "GoTo Frame:"},
    {Window::Info, "FlashTXT", {88, 152, 217, 17}, "?"},
    {Window::Info, "Label2", {8, 152, 65, 17}, "Flash version:"},
    {Window::Info, "FrameTXT", {88, 88, 217, 49}, "?"},
    {Window::Info, "Label1", {8, 88, 73, 17}, "Current Frame:"},
    {Window::Info, "Shape3", {0, 24, 312, 292}, nullptr},
    {Window::Info, "Image1", {0, 24, 314, 292}, nullptr},
    {Window::Panel, "Command4", {120, 8, 17, 17}, "X"},
    {Window::Panel, "Command2", {72, 24, 33, 25}, "INFO"},
    {Window::Panel, "Command1", {8, 24, 25, 25}, nullptr},
    {Window::Panel, "Command3", {40, 24, 25, 25}, nullptr},
    {Window::Panel, "Shape4", {0, 0, 146, 58}, nullptr},
    {Window::Panel, "Image1", {0, 0, 152, 61}, nullptr},
    {Window::Panel, "Shape3", {0, 0, 145, 57}, nullptr},
    {Window::Panel, "Shape1", {8, 8, 25, 25}, nullptr},
    {Window::Panel, "Shape2", {40, 8, 25, 25}, nullptr},
};

class WindowsFixture : public testing::Test {
 protected:
  // Members are built in declaration order, so folder_ and player_ exist before info_ and panel_
  // use them; Form_Load runs the information window's load step before any test looks.
  WindowsFixture() : info_(player_, {folder_.path(), {}, {}}), panel_(player_, {}) { info_.Form_Load(); }

  // The cast gives both branches of the conditional the same type.
  QWidget& window(Window which) { return which == Window::Info ? static_cast<QWidget&>(info_) : panel_; }
  QWidget* control(Window which, const char* name) {
    return window(which).findChild<QWidget*>(QString::fromLatin1(name));
  }

  // Position of a control among its siblings, bottom first.
  int stackIndex(Window which, const char* name) {
    QWidget* widget = control(which, name);
    // Gives -1 when there is no such control. Qt keeps a widget's children in stacking order with
    // the last on top, so a larger index lies higher.
    return widget == nullptr ? -1 : int(widget->parentWidget()->children().indexOf(widget));
  }

  platform::ScopedRecordingDesktop desktop_;
  testsupport::TempFolder folder_;
  flash::FlashControl player_;
  player::frmInfo info_;
  player::Panel panel_;
};

class ControlPlaceTest : public WindowsFixture, public testing::WithParamInterface<Place> {};

TEST_P(ControlPlaceTest, LiesWhereTheTableSays) {
  const Place& place = GetParam();
  QWidget* widget = control(place.window, place.name);
  ASSERT_NE(widget, nullptr);
  // Geometry is relative to the parent, which for the zoom options is ZoomFRA rather than the
  // window.
  EXPECT_EQ(widget->geometry(), place.pixels);
  // Rows without a caption check only the place.
  if (place.caption == nullptr) return;
  auto* button = qobject_cast<QAbstractButton*>(widget);
  auto* label = qobject_cast<QLabel*>(widget);
  // A caption can be read only from a button or a label, so any other kind in a captioned row
  // fails here.
  ASSERT_TRUE(button != nullptr || label != nullptr) << place.name << " has no caption";
  EXPECT_EQ(button != nullptr ? button->text() : label->text(), place.caption);
  // A caption label shows its whole text in the width drawn for it.
  if (label != nullptr) {
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << place.name;
  }
}

// Names take the window as a prefix, because object names repeat across the two windows and test
// names must be unique.
INSTANTIATE_TEST_SUITE_P(Table, ControlPlaceTest, testing::ValuesIn(kPlaces), [](const auto& test) {
  return std::string(test.param.window == Window::Info ? "frmInfo_" : "Panel_") + test.param.name;
});

TEST_F(WindowsFixture, ControlsHaveTheirKinds) {
  EXPECT_NE(info_.findChild<QSlider*>("frmBRW"), nullptr);
  EXPECT_NE(info_.findChild<QFrame*>("ZoomFRA"), nullptr);
  // The five zoom options are checkable, auto-exclusive tool buttons inside ZoomFRA, so checking
  // one unchecks the others; Option1 starts checked.
  for (const char* option : {"Option1", "Option2", "Option3", "Option4", "Option5"}) {
    auto* button = info_.findChild<QToolButton*>(option);
    ASSERT_NE(button, nullptr) << option;
    EXPECT_TRUE(button->isCheckable() && button->autoExclusive()) << option;
    EXPECT_EQ(button->parentWidget()->objectName(), "ZoomFRA");
  }
  EXPECT_TRUE(info_.findChild<QAbstractButton*>("Option1")->isChecked());
  EXPECT_TRUE(info_.findChild<QAbstractButton*>("Check4")->isCheckable());
  // Command1 to Command6 are picture buttons on a white background.
  for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6"}) {
    auto* button = info_.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_FALSE(button->icon().isNull()) << name;
    EXPECT_EQ(button->palette().color(QPalette::Button), QColor(Qt::white)) << name;
  }
  // Command7 is the information window's "X" button.
  const QFont x = info_.findChild<QPushButton*>("Command7")->font();
  EXPECT_TRUE(x.bold());
  EXPECT_DOUBLE_EQ(x.pointSizeF(), 9.75);
}

// Among pictures, labels and shapes the one listed first lies on top; every
// windowed control lies above all of them.
struct Stacking {
  Window window;
  std::vector<const char*> lightweightTopFirst;
  std::vector<const char*> windowed;
};

TEST_F(WindowsFixture, StackingFollowsTheListing) {
  // Each list reads from the top down: Image2 must lie above Label4, and so on down to Image1, the
  // skin at the bottom.
  const Stacking stackings[] = {
      {Window::Info,
       {"Image2", "Label4", "Shape2", "Shape1", "Label3", "FlashTXT", "Label2", "FrameTXT", "Label1", "Shape3",
        "Image1"},
       {"Command7", "frmBRW", "Command6", "Command5", "ZoomFRA", "Check4", "Command4", "Command3", "Command2",
        "Command1", "CloseBTN"}},
      {Window::Panel,
       {"Shape4", "Image1", "Shape3", "Shape1", "Shape2"},
       {"Command4", "Command2", "Command1", "Command3"}},
  };
  for (const Stacking& s : stackings) {
    // INT_MAX lets the first name pass, and each later name must have a smaller index than the one
    // before: indices 12, 11, 9 pass, but 12, 13 fail.
    int below = INT_MAX;
    for (const char* name : s.lightweightTopFirst) {
      const int index = stackIndex(s.window, name);
      ASSERT_GE(index, 0) << name;
      EXPECT_LT(index, below) << name << " must lie beneath the one listed before it";
      below = index;
    }
    // Every windowed control must lie above the topmost picture, and so above all of them.
    const int topPicture = stackIndex(s.window, s.lightweightTopFirst.front());
    for (const char* name : s.windowed) EXPECT_GT(stackIndex(s.window, name), topPicture) << name;
  }
}

TEST_F(WindowsFixture, ShapesLetTheMouseThrough) {
  for (Window which : {Window::Info, Window::Panel}) {
    // Shape1 to Shape3 exist in both windows; Shape4 exists only in the panel.
    for (const char* name : {"Shape1", "Shape2", "Shape3"}) {
      EXPECT_TRUE(control(which, name)->testAttribute(Qt::WA_TransparentForMouseEvents)) << name;
    }
  }
  EXPECT_TRUE(control(Window::Panel, "Shape4")->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(WindowsFixture, BuiltInPicturesHaveTheirSizes) {
  const QPixmap strip = static_cast<QLabel*>(control(Window::Info, "Image2"))->pixmap();
  EXPECT_EQ(strip.size(), QSize(312, 24));
  const QPixmap infoSkin = static_cast<QLabel*>(control(Window::Info, "Image1"))->pixmap();
  EXPECT_EQ(infoSkin.size(), QSize(314, 292));
  auto* panelSkin = static_cast<QLabel*>(control(Window::Panel, "Image1"));
  EXPECT_EQ(panelSkin->pixmap().size(), QSize(146, 85));
  // The panel's built-in picture of 146 x 85 is scaled to its 152 x 61 label instead of being
  // shown at its own size.
  EXPECT_TRUE(panelSkin->hasScaledContents());
  // The title strip is a blue band with white words on it.
  const QImage stripImage = strip.toImage();
  // Near the right end of the strip, at (300, 2), blue must exceed red by more than 60.
  EXPECT_GT(stripImage.pixelColor(300, 2).blue(), stripImage.pixelColor(300, 2).red() + 60);
  bool hasWhite = false;
  // Only the left 150 columns are searched for a pixel with lightness above 230, and both loops
  // stop at the first one found.
  for (int x = 0; x < 150 && !hasWhite; ++x) {
    for (int y = 0; y < 24 && !hasWhite; ++y) hasWhite = stripImage.pixelColor(x, y).lightness() > 230;
  }
  EXPECT_TRUE(hasWhite);
}

}  // namespace

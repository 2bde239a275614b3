// The information window and the control panel as parts of the running player:
// made by the start-up, reached through the main window's menu items.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "flash/control/FlashControl.h"
#include "platform/RecordingDesktop.h"
#include "player/core/StartUp.h"
#include "player/core/WindowRegistry.h"
#include "player/core/frmPlayer.h"
#include "player/info/InfoParts.h"
#include "player/info/Panel.h"
#include "player/info/frmInfo.h"
#include "tests/player/info/InfoTestFilm.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

using player::frmInfo;
using player::frmPlayer;
using player::Panel;
using player::Windows;

// The frame count of the film each test here starts with; the slider's maximum is checked against
// it.
constexpr int kFrames = 12;

class InfoPartsTest : public testing::Test {
 protected:
  // Before each test, empty option files are written into options/, along with a film of kFrames
  // frames at 24 per second whose path Start() puts on the command line.
  InfoPartsTest() {
    folder_.write("options/option.pvo", "");
    folder_.write("options/mk.pvo", "");
    film_ = infotest::WriteSquareFilm(folder_, kFrames, 24);
  }
  // Windows() reaches one registry shared by all tests, so every window a test made is discarded
  // here. The destructor body runs before desktop_ and folder_ are destroyed, so both still exist
  // while that happens.
  ~InfoPartsTest() override { Windows().discardAll(); }

  // Starts the player the way the program does, with this part installed and
  // the film on the command line.
  frmPlayer* Start() {
    player::PlayerEnvironment environment;
    environment.programFolder = folder_.path();
    environment.commandLine = film_;
    environment.flashVersion = [] { return 0x80000; };
    // The hooks must hold the information parts before RunStartUp runs, since the start-up is what
    // makes the information window and the panel.
    player::InstallInfoWindows(environment.hooks);
    return player::RunStartUp(std::move(environment));
  }

  // This dereferences the registry's lookup, so it may be used only after Start() returned a
  // window.
  frmPlayer& window() { return *Windows().find<frmPlayer>(); }
  flash::FlashControl& film() { return *window().Player(); }
  frmInfo* info() { return Windows().find<frmInfo>(); }
  Panel* panel() { return Windows().find<Panel>(); }
  // Fires the main window's menu item that has this name, the same path a user's choice takes.
  void trigger(const char* menuItem) { window().menuItem(QString::fromLatin1(menuItem))->trigger(); }
  // Finds a child of the information window by object name, cast to T; gives null when there is
  // none of that name and kind.
  template <class T = QWidget>
  T* infoControl(const char* name) {
    return info()->findChild<T*>(QString::fromLatin1(name));
  }
  // The Current Frame readout; it shows "?" until the window is first refreshed.
  QString frameText() { return infoControl<QLabel>("FrameTXT")->text(); }

  // Declared first, so it is built before the start-up runs and destroyed after everything else;
  // tests queue answers for file dialogs in it.
  platform::ScopedRecordingDesktop desktop_;
  testsupport::TempFolder folder_;
  QString film_;
};

// The start-up builds both windows but shows neither, and the slider's maximum already equals the
// film's 12 frames before any window opens.
TEST_F(InfoPartsTest, TheStartUpMakesBothWindowsHiddenWithTheSliderSet) {
  ASSERT_NE(Start(), nullptr);
  ASSERT_NE(info(), nullptr);
  ASSERT_NE(panel(), nullptr);
  EXPECT_FALSE(info()->isVisible());
  EXPECT_FALSE(panel()->isVisible());
  EXPECT_EQ(infoControl<QSlider>("frmBRW")->maximum(), kFrames);
  EXPECT_TRUE(info()->IsSkinVisible());
  EXPECT_TRUE(panel()->IsSkinVisible());
}

TEST_F(InfoPartsTest, InformationMenuItemOpensWithTheFrameAtOnceAndClosesAgain) {
  ASSERT_NE(Start(), nullptr);
  // The frame is set before the window opens, so a readout of 5 proves the open refreshes at once
  // rather than at a timer tick.
  film().GotoFrame(5);
  trigger("minformation");
  EXPECT_TRUE(info()->isVisible());
  EXPECT_EQ(frameText(), "5");
  EXPECT_EQ(infoControl<QLabel>("FlashTXT")->text(), QString::number(film().FlashVersion()));
  // The same item again hides the window and stops its refresh timer.
  trigger("minformation");
  EXPECT_FALSE(info()->isVisible());
  EXPECT_FALSE(info()->IsTimerOn());
}

TEST_F(InfoPartsTest, InformationMenuItemDoesNothingWhileThePortalIsShown) {
  ASSERT_NE(Start(), nullptr);
  // With exactly this title the item is ignored. The compare is exact, so one trailing space below
  // is enough for the item to work again.
  window().setWindowTitle("Plyvanto on web");
  trigger("minformation");
  EXPECT_FALSE(info()->isVisible());
  window().setWindowTitle("Plyvanto on web ");
  trigger("minformation");
  EXPECT_TRUE(info()->isVisible());
}

TEST_F(InfoPartsTest, PanelInfoButtonOpensWithoutTheImmediateRefreshEvenOnThePortal) {
  ASSERT_NE(Start(), nullptr);
  // The start-up timer plays the film when it ticks: let it tick first, so
  // that the frame gone to below stays.
  QTimer* startUp = window().findChild<QTimer*>("Timer");
  // If the timer never stops, WaitUntil gives false and the test ends here.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !startUp->isActive(); }));
  // Unlike the menu item, the panel's INFO button still works under the portal title.
  window().setWindowTitle("Plyvanto on web");
  film().GotoFrame(4);
  trigger("mpanel");
  // Command2 is the panel's INFO button. It opens the window without a refresh, so the readout
  // still shows "?" and changes to 4 only on a later tick.
  panel()->findChild<QAbstractButton*>("Command2")->click();
  EXPECT_TRUE(info()->isVisible());
  EXPECT_EQ(frameText(), "?");
  EXPECT_TRUE(testsupport::WaitUntil([&] { return frameText() == "4"; }));
  // A second click hides the window again.
  panel()->findChild<QAbstractButton*>("Command2")->click();
  EXPECT_FALSE(info()->isVisible());
}

TEST_F(InfoPartsTest, ShowPanelShowsOrBringsToTheFrontButNeverHides) {
  ASSERT_NE(Start(), nullptr);
  // Both calls go through the panel's show, which shows or raises the panel; unlike minformation,
  // it never toggles the panel off.
  trigger("mpanel");
  EXPECT_TRUE(panel()->isVisible());
  trigger("mpanel");
  EXPECT_TRUE(panel()->isVisible());
}

TEST_F(InfoPartsTest, ZoomNoneChecksStretchOnTheMainWindow) {
  ASSERT_NE(Start(), nullptr);
  // Normal zoom is chosen first, so that stretch starts unchecked.
  window().mnormal_Click();
  ASSERT_FALSE(window().menuItem("mstretch")->isChecked());
  trigger("minformation");
  // Option1 is the "None" zoom button; choosing it moves the main window's check from mnormal to
  // mstretch.
  infoControl<QAbstractButton>("Option1")->click();
  EXPECT_TRUE(window().menuItem("mstretch")->isChecked());
  EXPECT_FALSE(window().menuItem("mnormal")->isChecked());
}

TEST_F(InfoPartsTest, TheMainWindowsTimerRecRefreshesTheInformationWindow) {
  ASSERT_NE(Start(), nullptr);
  // The information window was never opened, so TimerRec alone updates both the readout and the
  // slider.
  film().GotoFrame(7);
  window().TimerRec();
  EXPECT_EQ(frameText(), "7");
  EXPECT_EQ(infoControl<QSlider>("frmBRW")->value(), 7);
}

TEST_F(InfoPartsTest, LoadingAFilmSetsTheSliderToItsFrameCount) {
  ASSERT_NE(Start(), nullptr);
  trigger("minformation");
  testsupport::TempFolder other;
  const QString longer = infotest::WriteSquareFilm(other, 30, 24);
  // The recording desktop answers the next open-file dialog with this path, so mloadmovie_Click
  // loads the 30-frame film with no user.
  desktop_->openFileAnswers.push_back(longer);
  window().mloadmovie_Click();
  EXPECT_EQ(infoControl<QSlider>("frmBRW")->maximum(), 30);
  // Loading a film leaves an open information window shown.
  EXPECT_TRUE(info()->isVisible());
}

TEST_F(InfoPartsTest, AFilmSetByAnotherSourceSetsTheSliderToo) {
  // The history bar and the address dialog set the control's Movie directly.
  ASSERT_NE(Start(), nullptr);
  trigger("minformation");
  testsupport::TempFolder other;
  // Setting Movie on the control without the menu still reaches the slider.
  film().setMovie(infotest::WriteSquareFilm(other, 30, 24));
  EXPECT_EQ(infoControl<QSlider>("frmBRW")->maximum(), 30);
}

// Closed by the window system (Alt+F4): each window only hides, and the next
// use finds the same window with its skin and place.
struct WindowSystemCloseCase {
  const char* label;
  // Looks the window up anew in the registry on each call, so a window that was discarded and
  // remade would compare unequal.
  QWidget* (*window)();
  // Shows the window through the main window's menu item.
  void (*showAgain)(frmPlayer& window);
};

class WindowSystemClose : public InfoPartsTest, public testing::WithParamInterface<WindowSystemCloseCase> {};

TEST_P(WindowSystemClose, OnlyHidesTheWindow) {
  // Skin files of 40 x 30 are written before the start-up, so the picture size afterwards shows
  // whether the window kept its loaded skin.
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::yellow);
  ASSERT_TRUE(picture.save(QString::fromStdString(folder_.file("options/skin1.bmf")), "BMP"));
  ASSERT_TRUE(picture.save(QString::fromStdString(folder_.file("options/skin2.bmf")), "BMP"));
  ASSERT_NE(Start(), nullptr);
  GetParam().showAgain(window());
  QWidget* shown = GetParam().window();
  ASSERT_TRUE(shown->isVisible());
  // A place to check after the window is shown again.
  shown->move(123, 45);

  // close() gives false when the close is refused; that refusal is how the window only hides.
  EXPECT_FALSE(shown->close());
  // Runs any pending deleteLater, so a window scheduled for deletion would be gone before the
  // registry is asked again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  ASSERT_EQ(GetParam().window(), shown);  // not discarded
  EXPECT_FALSE(shown->isVisible());
  // For the information window this is the toggle item, which shows the window because it is now
  // hidden.
  GetParam().showAgain(window());
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->pos(), QPoint(123, 45));
  EXPECT_EQ(shown->findChild<QLabel*>("Image1")->pixmap().size(), QSize(40, 30));
}

const WindowSystemCloseCase kWindowSystemCloseCases[] = {
    {"InformationWindow", [] { return static_cast<QWidget*>(Windows().find<frmInfo>()); },
     [](frmPlayer& w) { w.menuItem("minformation")->trigger(); }},
    {"Panel", [] { return static_cast<QWidget*>(Windows().find<Panel>()); },
     [](frmPlayer& w) { w.menuItem("mpanel")->trigger(); }},
};

// Each test's name comes from its case's label.
INSTANTIATE_TEST_SUITE_P(InfoParts, WindowSystemClose, testing::ValuesIn(kWindowSystemCloseCases),
                         [](const auto& test) { return std::string(test.param.label); });

// The skins with and without noskin.pvo, from the files in options/.
struct SkinCase {
  const char* label;
  bool noSkinMarker;
  bool skinFiles;
  // The visibility both skins should have after the start-up.
  bool expectedVisible;
  // The size of the information window's Image1 picture: either the 40 x 30 skin file or the
  // built-in 314 x 292.
  QSize expectedInfoPicture;
};

// With noskin.pvo present the skin files still exist, yet the built-in size is expected, which
// shows they are not read.
const SkinCase kSkinCases[] = {
    {"FilesAreLoaded", false, true, true, {40, 30}},
    {"BuiltInPictures", false, false, true, {314, 292}},
    {"NoSkinHidesBothAndReadsNoFile", true, true, false, {314, 292}},
};

class InfoPartsSkinTest : public InfoPartsTest, public testing::WithParamInterface<SkinCase> {};

TEST_P(InfoPartsSkinTest, StartUpAppliesTheSkins) {
  const SkinCase& c = GetParam();
  // The marker is an empty file; only its presence counts.
  if (c.noSkinMarker) folder_.write("options/noskin.pvo", "");
  if (c.skinFiles) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder_.file("options/skin1.bmf")), "BMP"));
    // The panel's file has a different size from the information file; only the information
    // picture is checked here.
    ASSERT_TRUE(picture.scaled(16, 8).save(QString::fromStdString(folder_.file("options/skin2.bmf")), "BMP"));
  }
  ASSERT_NE(Start(), nullptr);
  EXPECT_EQ(info()->IsSkinVisible(), c.expectedVisible);
  EXPECT_EQ(panel()->IsSkinVisible(), c.expectedVisible);
  EXPECT_EQ(infoControl<QLabel>("Image1")->pixmap().size(), c.expectedInfoPicture);
}

INSTANTIATE_TEST_SUITE_P(Markers, InfoPartsSkinTest, testing::ValuesIn(kSkinCases),
                         [](const auto& test) { return std::string(test.param.label); });

TEST_F(InfoPartsTest, ASkinFileThatIsNoPictureLeavesTheBuiltInOne) {
  // Neither file holds a picture: one holds text and the other is empty.
  folder_.write("options/skin1.bmf", "garbage");
  folder_.write("options/skin2.bmf", "");
  ASSERT_NE(Start(), nullptr);
  // Both windows keep their built-in pictures, the skin stays visible, and the recording desktop's
  // end count stays at zero.
  EXPECT_EQ(infoControl<QLabel>("Image1")->pixmap().size(), QSize(314, 292));
  EXPECT_EQ(panel()->findChild<QLabel*>("Image1")->pixmap().size(), QSize(146, 85));
  EXPECT_TRUE(info()->IsSkinVisible());
  EXPECT_EQ(desktop_->endCount, 0);
}

}  // namespace

// The setup dialog and the debug console inside the running player: made by
// the start-up from the markers, reached through the menu and the console, and
// changing the real windows.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "flash/control/FlashControl.h"
#include "player/info/Panel.h"
#include "player/info/frmInfo.h"
#include "player/info/frmSkin.h"
#include "player/online/PageView.h"
#include "player/online/Rights.h"
#include "player/online/frmPromotion.h"
#include "player/setup/frmDebug.h"
#include "player/setup/frmSetup.h"
#include "player/sources/AddressBar.h"
#include "tests/player/setup/FullPlayer.h"

namespace {

using fullplayer::FullPlayerTest;
using player::frmDebug;
using player::frmPromotion;
using player::frmSetup;

class SetupPartsTest : public FullPlayerTest {
 protected:
  frmSetup* setup() { return find<frmSetup>(); }
  // Both helpers reach the setup dialog's buttons by object name and look the dialog up again on
  // every call, so each test works on the dialog its own Start() made.
  bool checked(const char* name) { return control<QAbstractButton>(setup(), name)->isChecked(); }
  void click(const char* name) { control<QAbstractButton>(setup(), name)->click(); }
  // The bar is found under the film area by the object name "BarLeft", which the address bar's own
  // tests check it gives itself.
  player::sources::AddressBar* bar() { return window().filmArea()->findChild<player::sources::AddressBar*>("BarLeft"); }
  // Types the text into the console line and presses its OK button, the same path a user takes. A
  // failed ASSERT_NE inside this helper returns only from the helper, not from the test. In these
  // tests the console exists only when options/debug.pvo was written before Start().
  void Command(const QString& text) {
    frmDebug* console = find<frmDebug>();
    ASSERT_NE(console, nullptr);
    control<QLineEdit>(console, "TXTDEBUG")->setText(text);
    control<QAbstractButton>(console, "Command1")->click();
  }
};

// With no marker files, start-up still builds the dialog. It stays hidden with its initial
// choices, and no debug console is made.
TEST_F(SetupPartsTest, TheStartUpMakesTheDialogHiddenWithTheInitialChoicesWithoutMarkers) {
  ASSERT_NE(Start(), nullptr);
  ASSERT_NE(setup(), nullptr);
  EXPECT_FALSE(setup()->isVisible());
  EXPECT_TRUE(checked("Option1"));
  EXPECT_FALSE(checked("Check1"));
  EXPECT_FALSE(checked("Check2"));
  EXPECT_TRUE(checked("Option6"));
  // The label shows the film control's FlashVersion as one decimal number, the same value the
  // dialog's own test checks for a fixed version.
  EXPECT_EQ(control<QLabel>(setup(), "Label8")->text(), QString::number(film().FlashVersion()));
  EXPECT_EQ(find<frmDebug>(), nullptr);
}

TEST_F(SetupPartsTest, TheStartUpSetsTheDialogFromTheMarkers) {
  // Each empty marker file moves one choice away from its initial value when the dialog is built
  // at start-up.
  for (const char* marker : {"hideextras.pvo", "hidebar.pvo", "runmax.pvo", "noskin.pvo"}) {
    folder.write(std::string("options/") + marker, "");
  }
  ASSERT_NE(Start(), nullptr);
  // The four choices follow the four markers in order: Option2 for hideextras, Check1 for hidebar,
  // Check2 for runmax and Option5 for noskin.
  EXPECT_TRUE(checked("Option2"));
  EXPECT_TRUE(checked("Check1"));
  EXPECT_TRUE(checked("Check2"));
  EXPECT_TRUE(checked("Option5"));
  // OK without a change keeps every marker.
  trigger("msetupplyvanto");
  click("Command1");
  for (const char* marker : {"hideextras.pvo", "hidebar.pvo", "runmax.pvo", "noskin.pvo"}) {
    // The markers were written empty above, yet they read back as "template". So OK rewrites each
    // chosen marker as a copy of the template instead of leaving the existing file alone.
    EXPECT_EQ(folder.read(std::string("options/") + marker), "template") << marker;
  }
}

// Opening the dialog from the menu does not block the player: the main window stays enabled while
// the dialog is shown.
TEST_F(SetupPartsTest, MenuItemShowsTheDialogWithThePlayerWindowEnabled) {
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  trigger("msetupplyvanto");
  EXPECT_TRUE(setup()->isVisible());
  EXPECT_TRUE(window().isEnabled());
}

// One OK applies three of the choices to the live windows at once. The maximised start only writes
// its marker.
TEST_F(SetupPartsTest, OkChangesTheExtrasMenuTheAddressBarAndTheSkinsAtOnce) {
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  QAction* extras = window().menuItem("mextras");
  QAction* mbar = window().menuItem("mbar");
  // The bar starts hidden, so the item is triggered first. That way the check below proves that
  // switching the bar off hides a bar that was shown.
  mbar->trigger();  // the bar shown
  ASSERT_TRUE(bar()->isVisible());

  trigger("msetupplyvanto");
  click("Option2");
  click("Check1");
  click("Check2");
  click("Option5");
  click("Command1");
  EXPECT_FALSE(extras->isVisible());
  EXPECT_FALSE(extras->isEnabled());
  // Switching the bar off also disables and unchecks the mbar item, so the user cannot bring the
  // bar back until it is switched on again.
  EXPECT_FALSE(bar()->isVisible());
  EXPECT_FALSE(bar()->isActive());
  EXPECT_FALSE(mbar->isEnabled());
  EXPECT_FALSE(mbar->isChecked());
  EXPECT_FALSE(find<player::frmInfo>()->IsSkinVisible());
  EXPECT_FALSE(find<player::Panel>()->IsSkinVisible());
  EXPECT_FALSE(window().isMaximized());  // the maximised start waits for the next start
  EXPECT_TRUE(std::filesystem::exists(folder.file("options/runmax.pvo")));

  // Back to the initial choices for extras, the bar and the skins. Check2 is not clicked, so the
  // maximised start stays chosen and its marker stays.
  trigger("msetupplyvanto");
  click("Option1");
  click("Check1");
  click("Option6");
  click("Command1");
  EXPECT_TRUE(extras->isVisible());
  EXPECT_TRUE(extras->isEnabled());
  EXPECT_TRUE(bar()->isActive());
  EXPECT_TRUE(mbar->isEnabled());
  EXPECT_FALSE(bar()->isVisible()) << "the bar stays hidden until the user shows it";
  EXPECT_TRUE(find<player::frmInfo>()->IsSkinVisible());
  EXPECT_TRUE(find<player::Panel>()->IsSkinVisible());
  // The initial choices are stored by deleting their markers, not by writing anything.
  EXPECT_FALSE(std::filesystem::exists(folder.file("options/hideextras.pvo")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("options/hidebar.pvo")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("options/noskin.pvo")));
}

TEST_F(SetupPartsTest, SkinButtonOpensTheSkinSelection) {
  ASSERT_NE(Start(), nullptr);
  trigger("msetupplyvanto");
  click("Command4");
  // The skin selection is a window of its own among the player's windows, not a part of the setup
  // dialog.
  ASSERT_NE(find<player::frmSkin>(), nullptr);
  EXPECT_TRUE(find<player::frmSkin>()->isVisible());
}

TEST_F(SetupPartsTest, WithSkinsSwitchedOffTheSkinSelectionStillCopiesButTheSkinsStayHidden) {
  folder.write("options/noskin.pvo", "");
  // A single small bitmap in the skins folder gives each skin list exactly one entry, which the
  // ASSERT_EQ below relies on.
  QImage picture(10, 10, QImage::Format_RGB32);
  picture.fill(Qt::yellow);
  std::filesystem::create_directory(folder.file("skins"));
  ASSERT_TRUE(picture.save(QString::fromStdString(folder.file("skins/yellow.bmp")), "BMP"));
  ASSERT_NE(Start(), nullptr);
  trigger("msetupplyvanto");
  click("Command4");
  player::frmSkin* skins = find<player::frmSkin>();
  // Both lists get their only entry selected. OK on the skin selection then writes skin1.bmf and
  // skin2.bmf into options.
  for (const char* name : {"File1", "File2"}) {
    auto* list = control<QListWidget>(skins, name);
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
  }
  control<QAbstractButton>(skins, "Command1")->click();
  EXPECT_FALSE(skins->isVisible());
  EXPECT_TRUE(std::filesystem::exists(folder.file("options/skin1.bmf")));
  EXPECT_TRUE(std::filesystem::exists(folder.file("options/skin2.bmf")));
  EXPECT_FALSE(find<player::frmInfo>()->IsSkinVisible());
  EXPECT_FALSE(find<player::Panel>()->IsSkinVisible());
  // Switching skins on shows the new pictures.
  click("Option6");
  click("Command1");
  EXPECT_TRUE(find<player::frmInfo>()->IsSkinVisible());
}

TEST_F(SetupPartsTest, TheBannerIsOnTheScreenBeforeTheMainWindow) {
  bool playerVisibleAtBanner = true;
  // The hook wraps the banner's own show step: it records whether the main window was visible at
  // that moment, then shows the banner as before.
  ASSERT_NE(Start([&](player::PartHooks& hooks) {
              // The init capture keeps the original hook so the wrapper can still call it after
              // hooks.showPromotionBanner is replaced. Calling the member through the reference
              // capture would call the wrapper itself.
              hooks.showPromotionBanner = [&, show = hooks.showPromotionBanner] {
                playerVisibleAtBanner = player::Windows().get<player::frmPlayer>().isVisible();
                show();
              };
            }),
            nullptr);
  EXPECT_FALSE(playerVisibleAtBanner);
  ASSERT_NE(find<frmPromotion>(), nullptr);
  EXPECT_TRUE(find<frmPromotion>()->isVisible());
}

TEST_F(SetupPartsTest, TheBannerShowsBeforeTheMainWindowInRuntimeModeToo) {
  // A settings file that names the film with Directory=No starts the player in runtime mode, and
  // the banner must still come before the main window.
  folder.write("settings.inf", "[Settings]\nPath=" + filmPath.toStdString() + "\nDirectory=No\n");
  bool playerVisibleAtBanner = true;
  ASSERT_NE(Start([&](player::PartHooks& hooks) {
              hooks.showPromotionBanner = [&, show = hooks.showPromotionBanner] {
                playerVisibleAtBanner = player::Windows().get<player::frmPlayer>().isVisible();
                show();
              };
            }),
            nullptr);
  EXPECT_FALSE(playerVisibleAtBanner);
  EXPECT_TRUE(find<frmPromotion>()->isVisible());
}

TEST_F(SetupPartsTest, AnEmptyDebugMarkerShowsTheConsoleAtStart) {
  // An empty debug marker is enough to make the console and show it at start.
  folder.write("options/debug.pvo", "");
  ASSERT_NE(Start(), nullptr);
  ASSERT_NE(find<frmDebug>(), nullptr);
  EXPECT_TRUE(find<frmDebug>()->isVisible());
}

TEST_F(SetupPartsTest, ConsoleHidesAndShowsTheBannerWithoutReloadingIt) {
  folder.write("options/debug.pvo", "");
  ASSERT_NE(Start(), nullptr);
  frmPromotion* banner = find<frmPromotion>();
  ASSERT_NE(banner, nullptr);
  const QPoint place = banner->pos();
  // The load count and the position prove that hide and show change only visibility: the web view
  // is not loaded again and the banner is not moved.
  const int loads = banner->WebBrowser()->loadCount();
  EXPECT_EQ(loads, 1);
  Command("hide.ad");
  EXPECT_FALSE(banner->isVisible());
  // Commands must match exactly. "Hide.Ad" leaves the hidden banner as it is, and "show.ad " with
  // its trailing space does not show it.
  Command("Hide.Ad");
  Command("show.ad ");
  EXPECT_FALSE(banner->isVisible());
  Command("show.ad");
  EXPECT_TRUE(banner->isVisible());
  EXPECT_EQ(banner->pos(), place);
  EXPECT_EQ(banner->WebBrowser()->loadCount(), loads);
  EXPECT_EQ(banner->WebBrowser()->address(), "about:<h3>Plyvanto</h3>");
}

TEST_F(SetupPartsTest, ConsoleShowsTheSetupAndTheAboutBoxWithoutStoppingTheFilm) {
  folder.write("options/debug.pvo", "");
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  // The film must already be playing, so the checks below show that neither command pauses it.
  ASSERT_TRUE(film().Playing());
  Command("show.setup");
  EXPECT_TRUE(setup()->isVisible());
  EXPECT_TRUE(window().isEnabled());
  Command("show.copyright");
  ASSERT_NE(find<player::Rights>(), nullptr);
  EXPECT_TRUE(find<player::Rights>()->isVisible());
  EXPECT_TRUE(film().Playing());
  EXPECT_TRUE(window().isEnabled());
  // Its OK still plays the player's film.
  film().Stop();
  control<QAbstractButton>(find<player::Rights>(), "Command1")->click();
  EXPECT_TRUE(film().Playing());
  EXPECT_FALSE(find<player::Rights>()->isVisible());
}

TEST_F(SetupPartsTest, ConsoleClosesTheApplicationHidingThePlayerWindowFirst) {
  folder.write("options/debug.pvo", "");
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  ASSERT_TRUE(window().isVisible());
  Command("close.application");
  // After the command the main window is hidden and the recording desktop has counted exactly one
  // end request.
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(desktop->endCount, 1);
}

TEST_F(SetupPartsTest, ConsoleRunExplorerOpensTheFileManager) {
  folder.write("options/debug.pvo", "");
  ASSERT_NE(Start(), nullptr);
  Command("run.explorer");
  // The command reaches the desktop as a started command and is not run, so the recording desktop
  // can list it.
  EXPECT_EQ(desktop->startedCommands, QStringList{"explorer"});
}

}  // namespace

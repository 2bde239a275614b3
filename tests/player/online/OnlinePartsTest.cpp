// The banner, the about box and the web links inside the running player.
#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "flash/control/FlashControl.h"
#include "player/info/frmInfo.h"
#include "player/online/OnlineParts.h"
#include "player/online/PageView.h"
#include "player/online/Rights.h"
#include "player/online/frmPromotion.h"
#include "tests/player/setup/FullPlayer.h"
#include "tests/support/WaitUntil.h"

namespace {

using fullplayer::FullPlayerTest;
using player::frmPromotion;
using player::Rights;

// Fixture whose helper brings the player to the state the about box tests need: the film first
// playing after start-up, then stopped.
class OnlinePartsTest : public FullPlayerTest {
 protected:
  // The player running its film, then stopped, and the about box opened.
  Rights* OpenAboutBoxOnStoppedFilm() {
    // A null Start means the player ended during start-up; the caller's assertion on the null
    // result then stops the test.
    if (!Start()) return nullptr;
    FinishStartUp();
    film().Stop();
    trigger("mcopyrights");
    return find<Rights>();
  }
};

// The close button Command1 is disabled, so clicking it must leave the banner shown.
TEST_F(OnlinePartsTest, BannerIsAFramelessStripAtItsPlaceThatNeverTakesTheFocus) {
  ASSERT_NE(Start(), nullptr);
  frmPromotion* banner = find<frmPromotion>();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->isVisible());
  EXPECT_TRUE(banner->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(banner->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(banner->windowFlags().testFlag(Qt::Tool));  // not in the task bar
  EXPECT_EQ(banner->size(), QSize(610, 114));
  // The position is taken relative to the primary screen's top-left corner, so the expected offset
  // of 235 by 3 holds wherever that screen begins.
  EXPECT_EQ(banner->pos() - QGuiApplication::primaryScreen()->geometry().topLeft(), QPoint(235, 3));
  auto* x = control<QAbstractButton>(banner, "Command1");
  ASSERT_NE(x, nullptr);
  EXPECT_FALSE(x->isEnabled());
  x->click();
  EXPECT_TRUE(banner->isVisible());
  EXPECT_EQ(banner->WebBrowser()->focusPolicy(), Qt::NoFocus);
}

// Both files are written before Start, so the choice made during start-up sees them. With the
// recording desktop's default of no connection, that choice is Local, whose address is the
// folder's banner.htm.
TEST_F(OnlinePartsTest, BannerShowsTheLocalPageWhenBothFilesAreThere) {
  folder.write("banner.htm", "<p>Our banner</p>");
  folder.write("banner.gif", "GIF89a");
  ASSERT_NE(Start(), nullptr);
  const player::PageView* view = find<frmPromotion>()->WebBrowser();
  EXPECT_EQ(view->address(), QString::fromStdString(folder.file("banner.htm")));
  EXPECT_TRUE(view->toPlainText().contains("Our banner"));
}

// Setting -1 before Start makes the connection query fail, so the choice is None and the address
// is empty; the view then loads nothing.
TEST_F(OnlinePartsTest, BannerStaysEmptyWhenTheConnectionQueryFails) {
  desktop->dialUpConnections = -1;
  ASSERT_NE(Start(), nullptr);
  EXPECT_TRUE(find<frmPromotion>()->WebBrowser()->address().isEmpty());
  EXPECT_TRUE(find<frmPromotion>()->WebBrowser()->toPlainText().isEmpty());
}

// FinishStartUp lets the start-up timer start the film, so the about box is seen to stop a playing
// film and to disable the main window while it is shown.
TEST_F(OnlinePartsTest, CopyrightsStopsTheFilmDisablesThePlayerAndShowsTheLogo) {
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  ASSERT_TRUE(film().Playing());
  trigger("mcopyrights");
  Rights* about = find<Rights>();
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  EXPECT_FALSE(film().Playing());
  EXPECT_FALSE(window().isEnabled());
  EXPECT_EQ(about->windowTitle(), "Plyvanto Copyright");
  EXPECT_EQ(about->size(), QSize(421, 151));
  EXPECT_TRUE(about->windowFlags().testFlag(Qt::Tool));
  // No logo.swf in this program folder: the logo keeps what it was made with.
  EXPECT_TRUE(about->Logo()->Movie().isEmpty() || !about->Logo()->Movie().contains(QString::fromStdString(folder.path())));
  EXPECT_EQ(control<QLabel>(about, "Label1")->text(), "Plyvanto 2.1");
  EXPECT_EQ(control<QLabel>(about, "Label3")->text(), "v2004");
  EXPECT_EQ(control<QLabel>(about, "Label4")->text(), player::MakerWebSite());
}

// Only the first pass starts the player through the helper. Later passes still find the box
// registered, so they stop the film and reopen it on the same player.
TEST_F(OnlinePartsTest, EveryWayOutOfTheAboutBoxPlaysTheStoppedFilm) {
  for (const char* way : {"ok", "link", "close box"}) {
    SCOPED_TRACE(way);
    // Cleared on each pass, so the link check sees only the command that pass started.
    desktop->startedCommands.clear();
    // The comma expression stops the film, triggers the about command and then yields the window
    // found.
    Rights* about = find<Rights>() ? (film().Stop(), trigger("mcopyrights"), find<Rights>()) : OpenAboutBoxOnStoppedFilm();
    ASSERT_NE(about, nullptr);
    ASSERT_FALSE(film().Playing());
    if (std::string(way) == "ok") {
      control<QAbstractButton>(about, "Command1")->click();
    } else if (std::string(way) == "link") {
      QTest::mouseClick(control<QLabel>(about, "Label4"), Qt::LeftButton);
      EXPECT_EQ(desktop->startedCommands, QStringList{"explorer.exe " + player::MakerWebSite()});
    } else {
      about->close();
    }
    EXPECT_TRUE(film().Playing());
    EXPECT_TRUE(window().isEnabled());
    EXPECT_FALSE(about->isVisible());
  }
}

// Three phases. Ok hides the box but keeps it, so its logo's frame 3 survives reopening. Close
// stops the logo. Once the registry no longer finds the box, reopening builds a new one that loads
// logo.swf again.
TEST_F(OnlinePartsTest, OkKeepsTheBoxAndItsLogoFilmTheCloseBoxDiscardsIt) {
  // Any readable film serves as the logo.
  folder.write("logo.swf", folder.read(filmPath.toStdString().substr(folder.path().size() + 1)));
  Rights* about = OpenAboutBoxOnStoppedFilm();
  ASSERT_NE(about, nullptr);
  const QString logoPath = QString::fromStdString(folder.file("logo.swf"));
  EXPECT_EQ(about->Logo()->Movie(), logoPath);
  EXPECT_TRUE(about->Logo()->Playing());
  EXPECT_TRUE(about->Logo()->Loop());
  EXPECT_FALSE(about->Logo()->Menu());

  control<QAbstractButton>(about, "Command1")->click();
  about->Logo()->GotoFrame(3);  // a reload would start it over
  trigger("mcopyrights");
  EXPECT_EQ(find<Rights>(), about);
  EXPECT_EQ(about->Logo()->CurrentFrame(), 3);

  about->close();
  EXPECT_FALSE(about->Logo()->Playing());
  // The closed box leaves the registry only after close returns, so the test polls for that before
  // reopening.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return find<Rights>() == nullptr; }));
  trigger("mcopyrights");
  ASSERT_NE(find<Rights>(), nullptr);
  EXPECT_EQ(find<Rights>()->Logo()->Movie(), logoPath);
  EXPECT_TRUE(find<Rights>()->Logo()->Playing());
}

// The two commands differ in form: the update command starts explorer.exe with the server's page,
// while the macro link starts explorer with the Flash vendor's site.
TEST_F(OnlinePartsTest, WebCommandsHandTheirAddressesToTheDesktop) {
  ASSERT_NE(Start(), nullptr);
  trigger("mupdate");
  trigger("mmacrolink");
  EXPECT_EQ(desktop->startedCommands, (QStringList{"explorer.exe " PLYVANTO_MAKER_SERVER "/yet2.1.htm",
                                                   "explorer " PLYVANTO_FLASH_VENDOR_SITE}));
  EXPECT_EQ(window().menuItem("mhtmlhelp")->shortcut(), QKeySequence(Qt::Key_F1));
}

// Called directly with a folder before Start, mhtmlhelp_Click gives the first command; the menu
// item then uses the program folder. Both paths are passed with their blanks and without quotes.
TEST_F(OnlinePartsTest, HelpOpensTheLocalHelpAlsoFromAFolderWithBlanks) {
  player::mhtmlhelp_Click("/opt/my player");
  ASSERT_NE(Start(), nullptr);
  trigger("mhtmlhelp");
  EXPECT_EQ(desktop->startedCommands,
            (QStringList{"explorer.exe /opt/my player/help/INDEX.HTM",
                         "explorer.exe " + QString::fromStdString(folder.file("help/INDEX.HTM"))}));
}

// The portal loads the server's portal film on white and marks the caption. While that caption
// stands, the information command leaves frmInfo hidden; only after ShowFilmInCaption names a film
// again does it show the window.
TEST_F(OnlinePartsTest, PortalMarksTheCaptionAndTheInformationCommandWaitsForAnotherFilm) {
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  trigger("mvisit");
  EXPECT_EQ(window().windowTitle(), "Plyvanto on web");
  EXPECT_EQ(film().Movie(), PLYVANTO_MAKER_SERVER "/portal.swf");
  EXPECT_EQ(film().BackgroundColor(), 0xFFFFFF);
  EXPECT_EQ(window().menuItem("mvisit")->text(), "&Visit Plyvanto Portal");
  trigger("minformation");
  EXPECT_FALSE(find<player::frmInfo>()->isVisible());
  window().ShowFilmInCaption(filmPath);
  trigger("minformation");
  EXPECT_TRUE(find<player::frmInfo>()->isVisible());
}

}  // namespace

// Films typed into the address dialog and fetched from a web server: here a
// server of the test's own on 127.0.0.1, so nothing leaves the machine.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "flash/control/FilmLoader.h"
#include "flash/control/FlashControl.h"
#include "flash/control/LoadStatusOverlay.h"
#include "player/sources/frmInternet.h"
#include "tests/support/LoopbackFilmServer.h"
#include "tests/player/sources/TestFilms.h"
#include "tests/support/WaitUntil.h"

namespace {

using flash::LoadStatusOverlay;
using Answer = testsupport::LoopbackFilmServer::Answer;
using player::sources::frmInternet;

// Large enough that the film's body passes 12000 bytes, which the slow test asserts before holding
// half of it back.
constexpr int kFilmFrames = 300;

class FilmFromAddressTest : public ::testing::Test {
 protected:
  // Builds a shown main window whose central widget is the player, already playing a five-frame
  // local film, and then the address dialog over both. The overlay is looked up as a child of the
  // player, so it must already exist once the control is made.
  FilmFromAddressTest() {
    mainWindow.resize(552, 396);
    player = new flash::FlashControl(&mainWindow);
    mainWindow.setCentralWidget(player);
    startFilm = QString::fromStdString(testsupport::WriteGrowingFilm(folder, "start.swf", 5));
    player->setMovie(startFilm);
    mainWindow.show();
    dialog = new frmInternet(mainWindow, *player);
    overlay = player->findChild<LoadStatusOverlay*>();
  }

  // The dialog is deleted here, while the window and player it was given still exist. The
  // application-wide proxy is reset because one test sets it, and it would otherwise reach later
  // tests.
  ~FilmFromAddressTest() override {
    delete dialog;
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
  }

  // The user's way: the menu's opener, the address typed, "&Open".
  void OpenAddress(const QString& address) {
    dialog->OpenAddressDialog(player::sources::kInternetTitle, player::sources::kInternetStartText);
    // The start text is left as the dialog shows it, so a test can hand over the untouched text.
    // Any other address replaces it in the URLTXT field.
    if (address != player::sources::kInternetStartText)
      dialog->findChild<QLineEdit*>(QStringLiteral("URLTXT"))->setText(address);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OpenBTN")), Qt::LeftButton);
  }

  // Polls the player's overlay until it reports `status`. It returns false if WaitUntil gives up,
  // so callers assert or expect on the result.
  bool WaitForStatus(LoadStatusOverlay::Status status) {
    return testsupport::WaitUntil([&] { return overlay->status() == status; }, 10000);
  }

  // Declared first, so it is destroyed last, after the window whose films were written into it.
  testsupport::TempFolder folder;
  testsupport::LoopbackFilmServer server;
  QMainWindow mainWindow;
  flash::FlashControl* player = nullptr;
  frmInternet* dialog = nullptr;
  LoadStatusOverlay* overlay = nullptr;
  QString startFilm;
};

TEST_F(FilmFromAddressTest, FilmFromAnAddressPlays) {
  server.answer(QStringLiteral("/film.swf"), Answer{200, testsupport::GrowingFilm(40), -1, false});
  OpenAddress(server.address(QStringLiteral("/film.swf")));
  // The total reaches 40 only once the body has arrived. Playing, and a frame past the first, then
  // show that the download really plays.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return player->TotalFrames() == 40; }, 10000));
  EXPECT_TRUE(player->Playing());
  EXPECT_TRUE(testsupport::WaitUntil([&] { return player->CurrentFrame() > 0; }, 10000));
  // The movie name stays the typed address.
  EXPECT_EQ(player->Movie(), server.address(QStringLiteral("/film.swf")));
  EXPECT_TRUE(WaitForStatus(LoadStatusOverlay::Status::None));
  // Once a film has opened, the dialog no longer holds the main window.
  EXPECT_TRUE(mainWindow.isEnabled());
}

TEST_F(FilmFromAddressTest, SlowFilmStartsPlayingBeforeItIsComplete) {
  const QByteArray film = testsupport::GrowingFilm(kFilmFrames);
  // firstPart is half the body, so an 18000-byte film, for example, sends 9000 bytes and holds
  // 9000 back. Above 12000 bytes, both halves exceed 6000.
  ASSERT_GT(film.size(), 12000);
  server.answer(QStringLiteral("/slow.swf"), Answer{200, film, film.size() / 2, false});
  OpenAddress(server.address(QStringLiteral("/slow.swf")));

  // The rest of the film is held back by the server: the window keeps running,
  // the frames that arrived play, and the film area says how far loading is.
  EXPECT_EQ(overlay->status(), LoadStatusOverlay::Status::Loading);
  // Three frames played while the rest is held show that playback starts on a partial film. The
  // total stays below 300 because only the frames that arrived are counted.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return player->CurrentFrame() >= 3; }, 10000));
  EXPECT_GT(player->TotalFrames(), 0);
  EXPECT_LT(player->TotalFrames(), kFilmFrames);
  EXPECT_EQ(overlay->status(), LoadStatusOverlay::Status::Loading);
  // The note is a percentage rather than a byte count, so the overlay knew the film's full size.
  // The ProgressText cases show the unknown-size form.
  EXPECT_TRUE(overlay->text().startsWith(QStringLiteral("Loading… ")));
  EXPECT_TRUE(overlay->text().endsWith(QLatin1Char('%'))) << overlay->text().toStdString();
  EXPECT_FALSE(overlay->isHidden());

  // Sending the rest lets the film reach all 300 frames, after which the note goes away.
  server.releaseHeldBodies();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return player->TotalFrames() == kFilmFrames; }, 10000));
  EXPECT_TRUE(WaitForStatus(LoadStatusOverlay::Status::None));
  EXPECT_TRUE(overlay->isHidden());
}

// Downloads that fail, and what the film area must say instead of going blank.
struct FailureCase {
  const char* name;
  // Refused cases use an address where nothing listens and ignore `answer`. Answered cases serve
  // `answer` from the test's server.
  enum Kind { Answered, Refused } kind;
  Answer answer;
};

class FilmFromAddressFailure : public FilmFromAddressTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FilmFromAddressFailure, EndsInAClearMessage) {
  // Starts as the refusing address and is switched to the server only for Answered cases.
  QString address = testsupport::LoopbackFilmServer::RefusingAddress(QStringLiteral("/film.swf"));
  if (GetParam().kind == FailureCase::Answered) {
    server.answer(QStringLiteral("/film.swf"), GetParam().answer);
    address = server.address(QStringLiteral("/film.swf"));
  }
  OpenAddress(address);
  ASSERT_TRUE(WaitForStatus(LoadStatusOverlay::Status::Failed));
  EXPECT_FALSE(overlay->isHidden());
  // The failure text is a fixed heading with the reason on a second line, so exactly two lines are
  // expected.
  const QStringList lines = overlay->text().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2) << overlay->text().toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("This film could not be played."));
  EXPECT_FALSE(lines[1].trimmed().isEmpty());
  // Frames that arrived before a cut are not kept: the total is zero after a failure.
  EXPECT_EQ(player->TotalFrames(), 0);
  // The player is otherwise as before: its window works, the address is kept.
  EXPECT_EQ(player->Movie(), address);
  EXPECT_TRUE(mainWindow.isEnabled());
  EXPECT_FALSE(dialog->isVisible());
}

// CutInTheMiddle sends 6000 bytes of the 300-frame film and then closes. CutBeforeAFrame closes
// after 10 bytes. Neither ever gets releaseHeldBodies.
const FailureCase kFailures[] = {
    {"NotFound", FailureCase::Answered, Answer{404, "no such film", -1, false}},
    {"ServerError", FailureCase::Answered, Answer{500, "broken", -1, false}},
    {"ConnectionRefused", FailureCase::Refused, {}},
    {"NotAFilm", FailureCase::Answered, Answer{200, "<html><body>A web page</body></html>", -1, false}},
    {"EmptyBody", FailureCase::Answered, Answer{200, "", -1, false}},
    {"CutInTheMiddle", FailureCase::Answered, Answer{200, testsupport::GrowingFilm(kFilmFrames), 6000, true}},
    {"CutBeforeAFrame", FailureCase::Answered, Answer{200, testsupport::GrowingFilm(kFilmFrames), 10, true}},
};

// Each case's name becomes the test's name, so names must stay letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Downloads, FilmFromAddressFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FilmFromAddressTest, DownloadThatStallsEndsInAMessage) {
  // The control waits half a minute for a silent server; the loader's wait is
  // shortened here.
  server.answer(QStringLiteral("/stalls.swf"), Answer{200, testsupport::GrowingFilm(kFilmFrames), 5000, false});
  // The loader is tested alone, not through the control, so its stall wait can be set. The server
  // sends 5000 bytes and then stays silent, since nothing releases the rest.
  flash::FilmLoader loader;
  loader.setStallTimeout(300);
  QSignalSpy failures(&loader, &flash::FilmLoader::failed);
  loader.load(server.address(QStringLiteral("/stalls.swf")));
  // QSignalSpy::wait returns once failed is emitted, or false after 10000 ms.
  ASSERT_TRUE(failures.wait(10000));
  EXPECT_EQ(failures.first().first().toString(), QStringLiteral("The server stopped sending the film"));
  // After failing, the loader no longer reports a load in progress.
  EXPECT_FALSE(loader.loading());
}

TEST_F(FilmFromAddressTest, AfterAFailureAFilmPlaysAgain) {
  // The refused address leaves the overlay at Failed, and the local film opened next must clear
  // it.
  OpenAddress(testsupport::LoopbackFilmServer::RefusingAddress(QStringLiteral("/film.swf")));
  ASSERT_TRUE(WaitForStatus(LoadStatusOverlay::Status::Failed));
  OpenAddress(startFilm);
  // Checked without waiting: the local film is loaded by the time the Open click returns.
  EXPECT_EQ(overlay->status(), LoadStatusOverlay::Status::None);
  EXPECT_EQ(player->TotalFrames(), 5);
  EXPECT_TRUE(player->Playing());
}

TEST_F(FilmFromAddressTest, UntouchedStartTextIsHandedOverAndFailsClearly) {
  // "http://www." names no real host. The request goes to a proxy on 127.0.0.1
  // (this test's server), so no name is looked up outside the machine.
  QNetworkProxy::setApplicationProxy(
      QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"),
                    static_cast<quint16>(QUrl(server.address(QStringLiteral("/"))).port())));
  // The untouched start text is handed over as it stands. With the proxy set, the request reaches
  // the test's server, which counts it exactly once.
  OpenAddress(player::sources::kInternetStartText);
  EXPECT_EQ(player->Movie(), QStringLiteral("http://www."));
  ASSERT_TRUE(WaitForStatus(LoadStatusOverlay::Status::Failed));
  EXPECT_EQ(server.requestCount(), 1);
}

// Texts that are no web address go to the control unchanged.
struct OtherTextCase {
  const char* name;
  const char* text;
  // Part of the expected failure text, matched without regard to case.
  const char* reasonPart;
};

class FilmFromOtherText : public FilmFromAddressTest, public ::testing::WithParamInterface<OtherTextCase> {};

TEST_P(FilmFromOtherText, FailsWithItsReason) {
  // FOLDER in a case's text stands for the test's temporary folder, so the missing file lies in a
  // folder that exists.
  const QString text = QString::fromUtf8(GetParam().text).replace(QStringLiteral("FOLDER"), QString::fromStdString(folder.path()));
  OpenAddress(text);
  EXPECT_EQ(player->Movie(), text);
  ASSERT_TRUE(WaitForStatus(LoadStatusOverlay::Status::Failed));
  EXPECT_TRUE(overlay->text().contains(QString::fromUtf8(GetParam().reasonPart), Qt::CaseInsensitive))
      << overlay->text().toStdString();
  // None of these texts makes a request to the test's server.
  EXPECT_EQ(server.requestCount(), 0);
}

// The LAN and FTP addresses fail with a reason that mentions http. The missing local file fails as
// one that cannot be opened.
const OtherTextCase kOtherTexts[] = {
    {"LanAddress", "localhost://films/a.swf", "http"},
    {"FtpAddress", "ftp://127.0.0.1/a.swf", "http"},
    {"MissingFile", "FOLDER/missing.swf", "cannot be opened"},
};

INSTANTIATE_TEST_SUITE_P(Texts, FilmFromOtherText, ::testing::ValuesIn(kOtherTexts),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FilmFromAddressTest, LocalPathPlays) {
  const QString other = QString::fromStdString(testsupport::WriteGrowingFilm(folder, "local.swf", 8));
  OpenAddress(other);
  // Like the start film, a local path is loaded without waiting: its eight frames are counted as
  // soon as Open is clicked.
  EXPECT_EQ(player->TotalFrames(), 8);
  EXPECT_TRUE(player->Playing());
  EXPECT_EQ(overlay->status(), LoadStatusOverlay::Status::None);
}

}  // namespace

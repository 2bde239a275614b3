// Films fetched from web addresses: they play as their frames arrive, and a
// failed download leaves the background and no frames, never a crash. Their
// scripts load sounds from beside them.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>

#include "flash/control/FlashControl.h"
#include "tests/flash/control/ControlFilms.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SoundWriter.h"
#include "tests/support/LoopbackFilmServer.h"
#include "tests/support/ToneEncoder.h"

namespace {

using testsupport::LoopbackFilmServer;
using controltest::WaitUntil;
using flash::FlashControl;

QByteArray Bytes(const std::vector<uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A film big enough to arrive in many pieces: each frame defines a shape with
// many edges before showing it.
QByteArray LongFilm(int frames) {
  swf::writer::SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).frameRate(60).setBackgroundColor({0, 0, 255, 255});
  for (int frame = 0; frame < frames; ++frame) {
    swf::writer::ShapeBuilder zigzag(3);
    zigzag.fill1(zigzag.addFill(swf::writer::SolidFill({255, 255, 0, 255}))).moveTo(0, 0);
    // Each zigzag has 400 edges alternating between y = frame * 10 and y = 300 + frame * 10: frame
    // 0 runs 0, 300, 0 … and frame 1 runs 10, 310, 10 …. A shape this large in every frame spreads
    // the film over many chunks.
    for (int i = 0; i < 400; ++i) zigzag.lineTo(10 * i, (i % 2) * 300 + frame * 10);
    zigzag.lineTo(0, 0);
    // Frame n defines character n + 1 and places it at depth n + 1, so ids start at 1 and no frame
    // reuses another frame's depth.
    film.defineShape(uint16_t(frame + 1), zigzag).place(uint16_t(frame + 1), uint16_t(frame + 1)).showFrame();
  }
  return Bytes(film.bytes());
}

TEST(FlashControlHttp, AFilmPlaysItsFirstFramesBeforeTheRestArrives) {
  LoopbackFilmServer server;
  const QByteArray film = LongFilm(20);
  // Only the first 4096 bytes of the body are sent, and the rest waits for releaseHeldBodies.
  server.answer(QStringLiteral("/film.swf"), {200, film, 4096, false});
  FlashControl control;
  QSignalSpy loaded(&control, &FlashControl::movieLoaded);
  const QString address = server.address(QStringLiteral("/film.swf"));
  control.setMovie(address);
  // Movie() reads back the address at once, before any byte has arrived.
  EXPECT_EQ(control.Movie(), address);

  // The first chunk holds the first frame: it shows and plays while the server
  // holds back the rest.
  ASSERT_TRUE(WaitUntil([&] { return control.TotalFrames() > 0; }));
  EXPECT_LT(server.bodyBytesSent(), film.size());
  EXPECT_TRUE(control.Playing());
  EXPECT_LT(control.TotalFrames(), 20);
  // movieLoaded waits for the whole film, so it has not fired while the body is held back.
  EXPECT_EQ(loaded.count(), 0);

  server.releaseHeldBodies();
  ASSERT_TRUE(WaitUntil([&] { return loaded.count() == 1; }));
  // Once the rest arrives, movieLoaded fires exactly once and carries the full count of 20 frames.
  EXPECT_EQ(loaded.at(0).at(0).toInt(), 20);
  EXPECT_EQ(control.TotalFrames(), 20);
}

struct FailedDownload {
  const char* name;
  int status;
  const char* body;
};

class FlashControlHttpFailure : public ::testing::TestWithParam<FailedDownload> {};

// Whatever the failure, loadFailed fires once, movieLoaded still fires once, and the control holds
// no frames and shows only its background.
TEST_P(FlashControlHttpFailure, EndsWithTheBackgroundAndNoFrames) {
  LoopbackFilmServer server;
  server.answer(QStringLiteral("/film.swf"), {GetParam().status, GetParam().body, -1, false});
  FlashControl control;
  control.resize(40, 30);
  // 0x00FF00 has the same byte in its first and last place, so it is green whichever of RGB or BGR
  // order the control reads.
  control.setBackgroundColor(0x00FF00);  // green
  QSignalSpy loaded(&control, &FlashControl::movieLoaded);
  QSignalSpy failed(&control, &FlashControl::loadFailed);
  control.setMovie(server.address(QStringLiteral("/film.swf")));
  ASSERT_TRUE(WaitUntil([&] { return failed.count() == 1; }));
  EXPECT_EQ(loaded.count(), 1);
  EXPECT_EQ(control.TotalFrames(), 0);
  EXPECT_FALSE(control.Playing());
  // (A corner: the middle may carry a note about the failure.)
  EXPECT_EQ(control.grab().toImage().pixelColor(1, 1), QColor(0, 255, 0));
}

// There are two HTTP error statuses, then three 200 answers whose bodies are not a film: a web
// page, nothing at all, and three bytes cut off inside the header.
const FailedDownload kFailures[] = {
    {"not_found", 404, "<html>no such film</html>"},
    {"server_error", 500, ""},
    {"not_a_film", 200, "<html>this is a web page, not a film</html>"},
    {"empty", 200, ""},
    {"truncated_header", 200, "FWS"},
};
INSTANTIATE_TEST_SUITE_P(Control, FlashControlHttpFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailedDownload>& param) { return param.param.name; });

TEST(FlashControlHttp, ARefusedConnectionEndsWithNoFrames) {
  QTcpServer closed;
  // Listening on port 0 lets the system choose a free port, and closing it at once leaves a port
  // that refuses connections.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const quint16 port = closed.serverPort();
  closed.close();  // nothing listens there now
  FlashControl control;
  QSignalSpy failed(&control, &FlashControl::loadFailed);
  control.setMovie(QStringLiteral("http://127.0.0.1:%1/film.swf").arg(port));
  ASSERT_TRUE(WaitUntil([&] { return failed.count() == 1; }));
  EXPECT_EQ(control.TotalFrames(), 0);
  EXPECT_FALSE(control.Playing());
}

TEST(FlashControlHttp, ANewMovieDropsTheDownloadStillRunning) {
  LoopbackFilmServer server;
  server.answer(QStringLiteral("/slow.swf"), {200, LongFilm(20), 1024, false});  // the rest never comes
  FlashControl control;
  QSignalSpy loaded(&control, &FlashControl::movieLoaded);
  control.setMovie(server.address(QStringLiteral("/slow.swf")));
  // Waiting for the first body bytes makes sure the download is under way, not just queued, when
  // it is replaced.
  ASSERT_TRUE(WaitUntil([&] { return server.bodyBytesSent() > 0; }));
  control.setMovie(QStringLiteral("/no/such/film.swf"));
  // Dropped means the connection is closed: nothing more can arrive from it.
  ASSERT_TRUE(WaitUntil([&] { return server.clientHungUp(); }));
  EXPECT_EQ(control.TotalFrames(), 0);
  EXPECT_EQ(control.Movie(), QStringLiteral("/no/such/film.swf"));
  ASSERT_EQ(loaded.count(), 1);  // only the missing file's failure
  // That one report carries 0 frames: the dropped download reported nothing, not even a partial
  // film.
  EXPECT_EQ(loaded.at(0).at(0).toInt(), 0);
}

// name = new Sound(); name.onLoad = function (ok) { trace(name + ok + this.getBytesTotal()) };
// name.loadSound(address, false)
void LoadSoundAndTrace(swf::writer::Actions& code, const std::string& name, const std::string& address) {
  constexpr uint8_t kNewObject = 0x40, kCallMethod = 0x52, kSetMember = 0x4F, kGetVariable = 0x1C,
                    kSetVariable = 0x1D, kPop = 0x17, kAdd2 = 0x47;
  swf::writer::Actions onLoad;
  // This builds name + " " + ok + " " step by step, since each Add2 joins the top two stack
  // values. For the name beside and ok true, the text so far is "beside true ".
  onLoad.pushString(name + " ").pushString("ok").plain(kGetVariable).plain(kAdd2).pushString(" ").plain(kAdd2);
  // A method call takes its argument count, then the object, then the method name: here 0
  // arguments, the object this, and getBytesTotal.
  onLoad.pushInteger(0).pushString("this").plain(kGetVariable).pushString("getBytesTotal").plain(kCallMethod);
  onLoad.plain(kAdd2).trace();
  // For new Sound(), the 0 arguments and the class name make NewObject leave the object on the
  // stack. SetVariable then stores it under name, which was pushed first.
  code.pushString(name).pushInteger(0).pushString("Sound").plain(kNewObject).plain(kSetVariable);
  code.pushString(name).plain(kGetVariable).pushString("onLoad").defineFunction("", {"ok"}, onLoad).plain(kSetMember);
  // Arguments go on the stack last to first: false, then the address, then their count 2, so
  // loadSound receives (address, false). Pop drops the call's result.
  code.pushBool(false).pushString(address).pushInteger(2).pushString(name).plain(kGetVariable);
  code.pushString("loadSound").plain(kCallMethod).plain(kPop);
}

TEST(FlashControlHttp, AFilmFromTheWebLoadsSoundsBesideItAndAtOtherAddresses) {
  const auto tone = swf::writer::SineWave(22050, 440, 22050 / 2, 0.5);
  const auto mp3 = testsupport::Joined(testsupport::EncodePackets("libmp3lame", 22050, 1, tone));
  ASSERT_FALSE(mp3.empty());
  LoopbackFilmServer server;
  server.answer(QStringLiteral("/sounds/tone.mp3"), {200, Bytes(mp3)});
  // missing.mp3 is resolved beside the film, to /films/missing.mp3, which answers 404.
  server.answer(QStringLiteral("/films/missing.mp3"), {404, QByteArray("not here")});
  swf::writer::Actions code;
  // ../sounds/tone.mp3 resolves from /films/film.swf to /sounds/tone.mp3, which the server holds.
  LoadSoundAndTrace(code, "beside", "../sounds/tone.mp3");
  LoadSoundAndTrace(code, "absolute", server.address(QStringLiteral("/sounds/tone.mp3")).toStdString());
  LoadSoundAndTrace(code, "missing", "missing.mp3");
  // This is a file address named by a film fetched over HTTP. Its expected trace is false and
  // undefined, so nothing is loaded from it.
  LoadSoundAndTrace(code, "file", "file:///etc/hostname");
  swf::writer::SwfWriter film;
  // The first frame loads; the next two play on in a loop, so that frames
  // keep running (files arrive at a frame's end).
  film.version(8).frameRate(30).tag(swf::DoAction, code.body()).showFrame().showFrame();
  // The last frame jumps back to frame 1 and plays, so frames 1 and 2 repeat and frame 0's loads
  // run only once.
  film.tag(swf::DoAction, swf::writer::Actions().gotoFrame(1).play().body()).showFrame();
  server.answer(QStringLiteral("/films/film.swf"), {200, Bytes(film.bytes())});

  FlashControl control;
  QSignalSpy traced(&control, &FlashControl::traced);
  control.setMovie(server.address(QStringLiteral("/films/film.swf")));
  // Sounds finish in no fixed order, so the traces are sorted before they are compared.
  const auto lines = [&traced] {
    QStringList all;
    for (const auto& arguments : traced) all << arguments.at(0).toString();
    all.sort();
    return all;
  };
  ASSERT_TRUE(WaitUntil([&] { return traced.count() == 4; })) << lines().join(" | ").toStdString();
  const QString size = QString::number(mp3.size());
  EXPECT_EQ(lines(), (QStringList{"absolute true " + size, "beside true " + size, "file false undefined",
                                "missing false undefined"}));
}

}  // namespace

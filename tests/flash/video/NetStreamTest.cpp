// Scripts playing an FLV file beside the film: NetConnection.connect(null),
// NetStream's status codes, metadata, time, pause, seek and close, and a
// placed video showing the stream's pictures once attachVideo is called.
#include <gtest/gtest.h>

#include "flash/movie/Movie.h"
#include "flash/render/FrameRenderer.h"
#include "flash/script/ScriptTargets.h"
#include "flash/swf/Film.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/VideoWriter.h"
#include "tests/flash/video/VideoPictures.h"
#include "flash/swf/writer/SoundWriter.h"
#include "tests/support/FlvWriter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToneEncoder.h"
#include "tests/support/VideoEncoder.h"

namespace {

using namespace swf::writer;
using namespace videotest;

constexpr uint8_t kNewObject = 0x40, kCallMethod = 0x52, kSetMember = 0x4F, kGetMember = 0x4E;
constexpr uint8_t kGetVariable = 0x1C, kSetVariable = 0x1D, kPop = 0x17, kTypeOf = 0x44;
constexpr int kFrames = 10;
constexpr uint32_t kFrameMs = 100;  // the film runs at 10 frames a second too

class TraceLines final : public script::Host {
 public:
  void openInBrowser(const std::string&, const std::string&) override {}
  void toggleQuality() override {}
  void stopSounds() override {}
  void trace(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

// Ten H.263 frames 100 ms apart (a key frame every four), with metadata.
std::string TestFlv() {
  std::vector<QImage> pictures;
  for (int i = 0; i < kFrames; ++i) pictures.push_back(TestPicture(i));
  const testsupport::EncodedVideo video = testsupport::EncodeVideo("flv", pictures, 4);
  if (video.frames.size() != size_t(kFrames)) return {};
  testsupport::FlvWriter flv(false, true);
  flv.script(0, "onMetaData",
             {testsupport::AmfEcmaArray({{"duration", testsupport::AmfNumber(0.9)},
                                         {"width", testsupport::AmfNumber(kWidth)},
                                         {"height", testsupport::AmfNumber(kHeight)}})});
  for (int i = 0; i < kFrames; ++i) {
    flv.video(uint32_t(i) * kFrameMs, video.keyFrames[size_t(i)], 2, video.frames[size_t(i)]);
  }
  return std::string(flv.bytes().begin(), flv.bytes().end());
}

// variable.method(args), the result dropped.
Actions& Call(Actions& code, const std::string& variable, const std::string& method, const Actions& args, int count) {
  code.append(args).pushInteger(count).pushString(variable).plain(kGetVariable).pushString(method);
  return code.plain(kCallMethod).plain(kPop);
}

Actions NoArgs() { return Actions(); }

// trace(variable.member)
Actions& TraceMember(Actions& code, const std::string& variable, const std::string& member) {
  return code.pushString(variable).plain(kGetVariable).pushString(member).plain(kGetMember).trace();
}

// nc = new NetConnection(); nc.connect(null); ns = new NetStream(nc);
// ns.onStatus = function(info) { trace(info.code); };
// ns.onMetaData = function(meta) { trace(meta.width); trace(meta.duration); };
Actions OpenStream() {
  Actions code;
  code.pushString("nc").pushInteger(0).pushString("NetConnection").plain(kNewObject).plain(kSetVariable);
  Call(code, "nc", "connect", Actions().pushNull(), 1);
  code.pushString("ns").pushString("nc").plain(kGetVariable).pushInteger(1).pushString("NetStream");
  code.plain(kNewObject).plain(kSetVariable);
  Actions onStatus;
  TraceMember(onStatus, "info", "code");
  code.pushString("ns").plain(kGetVariable).pushString("onStatus").defineFunction("", {"info"}, onStatus);
  code.plain(kSetMember);
  Actions onMetaData;
  TraceMember(onMetaData, "meta", "width");
  TraceMember(onMetaData, "meta", "duration");
  code.pushString("ns").plain(kGetVariable).pushString("onMetaData").defineFunction("", {"meta"}, onMetaData);
  code.plain(kSetMember);
  return code;
}

// A film the size of the video with a stream (of no frames) placed as "v";
// frame n runs `frames[n]`, and the frame after the last stops it.
std::unique_ptr<movie::Movie> PlayInFolder(const std::vector<Actions>& frames, const std::string& folder,
                                           TraceLines& host) {
  SwfWriter writer;
  writer.version(8).frameRate(10).frameSize({0, kWidth * 20, 0, kHeight * 20});
  VideoStreamHeader header;
  header.width = kWidth;
  header.height = kHeight;
  DefineVideoStream(writer, 1, header);
  swf::PlaceObjectTag place;
  place.depth = 1;
  place.characterId = 1;
  place.name = "v";
  writer.placeObject2(place);
  for (const Actions& code : frames) writer.tag(swf::DoAction, code.body()).showFrame();
  writer.tag(swf::DoAction, Actions().stop().body()).showFrame();
  auto read = swf::ReadFilm(writer.bytes());
  if (!read.film) return nullptr;
  auto film = std::make_unique<movie::Movie>(read.film);
  film->setFilmFolder(folder);
  film->setHost(&host);
  film->play();
  film->runPendingActions();
  return film;
}

QImage Draw(flash::render::FrameRenderer& renderer, const movie::Movie& movie) {
  flash::render::ViewSettings view;
  view.size = QSize(kWidth, kHeight);
  return renderer.renderImage(movie, view);
}

class NetStreamFilm : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string flv = TestFlv();
    ASSERT_FALSE(flv.empty()) << "libavcodec's H.263 encoder is missing";
    folder.write("clip.flv", flv);
  }
  testsupport::TempFolder folder;
  TraceLines host;
};

TEST_F(NetStreamFilm, PlaysTheFileInTheAttachedVideoByTheFilmsClock) {
  Actions code = OpenStream();
  code.pushString("ns").plain(kGetVariable).pushInteger(1).pushString("v").plain(kGetVariable);
  code.pushString("attachVideo").plain(kCallMethod).plain(kPop);
  Call(code, "ns", "play", Actions().pushString("clip.flv"), 1);
  code.pushString("v").plain(kGetVariable).plain(kTypeOf).trace();
  auto movie = PlayInFolder({code}, folder.path(), host);
  ASSERT_TRUE(movie);
  EXPECT_EQ(host.lines, (std::vector<std::string>{"object"}));

  movie->tick();  // the file comes
  EXPECT_EQ(host.lines, (std::vector<std::string>{"object", "NetStream.Play.Start", "64", "0.9", "NetStream.Buffer.Full"}));
  flash::render::FrameRenderer renderer;
  ExpectFrame(Draw(renderer, *movie), 0, 5);
  movie->tick();  // the stream's clock starts
  for (int frame = 1; frame < kFrames; ++frame) {
    SCOPED_TRACE(frame);
    movie->tick();
    ExpectFrame(Draw(renderer, *movie), frame, 5);
  }
  EXPECT_EQ(host.lines.back(), "NetStream.Play.Stop");
  EXPECT_EQ(host.lines[host.lines.size() - 2], "NetStream.Buffer.Flush");
  // The last picture stays once the stream has stopped.
  movie->tick();
  ExpectFrame(Draw(renderer, *movie), kFrames - 1, 5);
}

// Each frame's actions run before the stream is played on in that tick: a
// frame sees the time the tick before reached.
TEST_F(NetStreamFilm, TimePausesAndSeeksLandOnKeyFrames) {
  std::vector<Actions> frames(12);
  frames[0] = OpenStream();
  Call(frames[0], "ns", "play", Actions().pushString("clip.flv"), 1);
  // Frame 1: the file comes at the end of the tick; frame 2: the clock starts.
  TraceMember(frames[4], "ns", "time");
  Call(frames[4], "ns", "pause", NoArgs(), 0);
  TraceMember(frames[7], "ns", "time");
  Call(frames[7], "ns", "pause", Actions().pushBool(false), 1);
  TraceMember(frames[9], "ns", "time");
  Call(frames[9], "ns", "seek", Actions().pushNumber(0.7), 1);
  TraceMember(frames[9], "ns", "time");
  Call(frames[10], "ns", "seek", Actions().pushInteger(5), 1);
  TraceMember(frames[10], "ns", "bufferTime");
  Call(frames[10], "ns", "setBufferTime", Actions().pushInteger(2), 1);
  TraceMember(frames[10], "ns", "bufferTime");
  Call(frames[11], "ns", "close", NoArgs(), 0);
  TraceMember(frames[11], "ns", "time");
  TraceMember(frames[11], "ns", "bytesLoaded");
  auto movie = PlayInFolder(frames, folder.path(), host);
  ASSERT_TRUE(movie);
  for (int i = 0; i < 8; ++i) movie->tick();
  host.lines.clear();
  movie->tick();  // frame 9
  EXPECT_EQ(host.lines, (std::vector<std::string>{"0.2", "NetStream.Seek.Notify", "0.4"}));
  ASSERT_EQ(movie->currentFrame(), 9);
  movie->tick();  // frame 10
  movie->tick();  // frame 11
  EXPECT_EQ(host.lines, (std::vector<std::string>{"0.2", "NetStream.Seek.Notify", "0.4", "NetStream.Seek.InvalidTime",
                                                  "0.1", "2", "0", "0"}));
}

TEST_F(NetStreamFilm, TimeStandsWhilePausedAndRunsAgainAfter) {
  std::vector<Actions> frames(11);
  frames[0] = OpenStream();
  Call(frames[0], "ns", "play", Actions().pushString("clip.flv"), 1);
  TraceMember(frames[4], "ns", "time");
  Call(frames[4], "ns", "pause", NoArgs(), 0);
  TraceMember(frames[7], "ns", "time");
  Call(frames[7], "ns", "pause", Actions().pushBool(false), 1);
  TraceMember(frames[10], "ns", "time");
  auto movie = PlayInFolder(frames, folder.path(), host);
  ASSERT_TRUE(movie);
  for (int i = 0; i < 6; ++i) movie->tick();
  host.lines.clear();
  movie->tick();  // frame 7: paused since frame 4, which saw 0.1
  movie->tick();  // the clock starts again
  movie->tick();  // 0.2
  movie->tick();  // frame 10 sees 0.3
  EXPECT_EQ(host.lines, (std::vector<std::string>{"0.1", "0.3"}));
  flash::render::FrameRenderer renderer;
  // Nothing is attached: the video shows its own (empty) stream.
  EXPECT_EQ(MeanColor(Draw(renderer, *movie), QRect(0, 0, kWidth, kHeight)), QColor(Qt::white));
}

TEST_F(NetStreamFilm, AMissingOrBrokenFileIsNotFound) {
  folder.write("broken.flv", "FLV? not at all");
  for (const std::string name : {"missing.flv", "broken.flv"}) {
    SCOPED_TRACE(name);
    host.lines.clear();
    Actions code = OpenStream();
    Call(code, "ns", "play", Actions().pushString(name), 1);
    auto movie = PlayInFolder({code}, folder.path(), host);
    ASSERT_TRUE(movie);
    movie->tick();
    movie->tick();
    EXPECT_EQ(host.lines, (std::vector<std::string>{"NetStream.Play.StreamNotFound"}));
  }
}

TEST_F(NetStreamFilm, ConnectionsWithoutAServerAreRefused) {
  Actions code;
  code.pushString("nc").pushInteger(0).pushString("NetConnection").plain(kNewObject).plain(kSetVariable);
  Actions onStatus;
  TraceMember(onStatus, "info", "code");
  TraceMember(onStatus, "info", "level");
  code.pushString("nc").plain(kGetVariable).pushString("onStatus").defineFunction("", {"info"}, onStatus);
  code.plain(kSetMember);
  Call(code, "nc", "connect", Actions().pushString("rtmp://example.org/app"), 1);
  TraceMember(code, "nc", "isConnected");
  Call(code, "nc", "connect", Actions().pushNull(), 1);
  TraceMember(code, "nc", "isConnected");
  auto movie = PlayInFolder({code}, folder.path(), host);
  ASSERT_TRUE(movie);
  EXPECT_EQ(host.lines, (std::vector<std::string>{"NetConnection.Connect.Failed", "error", "false",
                                                  "NetConnection.Connect.Success", "status", "true"}));
}

TEST_F(NetStreamFilm, VideoObjectsTellTheirSizeAndSmoothing) {
  Actions code;
  TraceMember(code, "v", "width");
  TraceMember(code, "v", "smoothing");
  code.pushString("v").plain(kGetVariable).pushString("smoothing").pushBool(true).plain(kSetMember);
  TraceMember(code, "v", "smoothing");
  code.pushString("v").plain(kGetVariable).pushString("deblocking").pushInteger(99).plain(kSetMember);
  TraceMember(code, "v", "deblocking");
  auto movie = PlayInFolder({code}, folder.path(), host);
  ASSERT_TRUE(movie);
  EXPECT_EQ(host.lines, (std::vector<std::string>{"64", "false", "true", "7"}));
}

// MP3 sound in the file plays beside the pictures; pausing and closing stop it.
TEST_F(NetStreamFilm, Mp3SoundJoinsThePlayersSound) {
  constexpr uint32_t kRate = 22050;
  const auto tone = SineWave(kRate, 1000, kRate, 0.5);
  const auto packets = testsupport::EncodePackets("libmp3lame", kRate, 1, tone);
  ASSERT_FALSE(packets.empty()) << "libavcodec's MP3 encoder is missing";
  testsupport::FlvWriter flv(true, false);
  // About 26 ms of sound a packet; MP3, 22 kHz, 16-bit, mono.
  for (size_t i = 0; i < packets.size(); ++i) flv.audio(uint32_t(i * 1152 * 1000 / kRate), 0x2A, packets[i]);
  folder.write("tone.flv", std::string(flv.bytes().begin(), flv.bytes().end()));

  std::vector<Actions> frames(6);
  frames[0] = OpenStream();
  Call(frames[0], "ns", "play", Actions().pushString("tone.flv"), 1);
  Call(frames[3], "ns", "pause", NoArgs(), 0);
  Call(frames[4], "ns", "pause", NoArgs(), 0);
  Call(frames[5], "ns", "close", NoArgs(), 0);
  auto movie = PlayInFolder(frames, folder.path(), host);
  ASSERT_TRUE(movie);
  movie->tick();  // frame 1: the file comes and its sound starts
  EXPECT_EQ(movie->sound().mixer().voiceCount(), 1u);
  std::vector<int16_t> out(4410 * 2);
  movie->sound().mix(out);  // the encoder's delay: silence, then the tone
  movie->sound().mix(out);
  // Decoded MP3 at half the full scale, resampled to the 44.1 kHz stereo output.
  EXPECT_NEAR(testsupport::ToneAmplitude(out, 44100, 1000, 2, 0) / 32767, 0.5, 0.05);
  movie->tick();
  movie->tick();  // frame 3: paused
  EXPECT_EQ(movie->sound().mixer().voiceCount(), 0u);
  movie->tick();  // frame 4: playing again
  EXPECT_EQ(movie->sound().mixer().voiceCount(), 1u);
  movie->tick();  // frame 5: closed
  EXPECT_EQ(movie->sound().mixer().voiceCount(), 0u);
}

}  // namespace

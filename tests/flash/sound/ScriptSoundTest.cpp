// The Sound object of scripts, in a film: an exported sound attached and
// started, its duration, the volume and balance it sets, onSoundComplete
// once it has played, and stop; an MP3 file loaded from beside the film,
// with its tags.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "flash/movie/Movie.h"
#include "flash/script/ScriptTargets.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SoundWriter.h"
#include "flash/sound/Mp3File.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToneEncoder.h"

namespace {

using namespace testsupport;
using namespace swf::writer;

// These opcode bytes are passed to Actions::plain to write actions that carry no data.
constexpr uint8_t kNewObject = 0x40, kCallMethod = 0x52, kSetMember = 0x4F, kGetMember = 0x4E;
constexpr uint8_t kGetVariable = 0x1C, kSetVariable = 0x1D, kPop = 0x17;

// Records each traced line in order and ignores every other host request, so tests can compare the
// whole list.
class TraceLines final : public script::Host {
 public:
  void openInBrowser(const std::string&, const std::string&) override {}
  void toggleQuality() override {}
  void stopSounds() override {}
  void trace(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

// s.method(args...), its result left on the stack.
Actions& Call(Actions& code, const std::string& method, const std::vector<int>& args = {}) {
  // Arguments are pushed last first, then their count, the object `s`, and the method name. For
  // example, {0, 3} pushes 3, 0, 2, then s and the name.
  for (auto it = args.rbegin(); it != args.rend(); ++it) code.pushInteger(*it);
  code.pushInteger(static_cast<int32_t>(args.size())).pushString("s").plain(kGetVariable).pushString(method);
  return code.plain(kCallMethod);
}

TEST(ScriptSound, PlaysAnExportedSoundAndTellsOfItsEnd) {
  // 22050 * 3 / 10 is 6615 frames, 300 ms at 22.05 kHz. At 10 frames a second, each film frame
  // lasts 100 ms.
  const auto tone = SineWave(22050, 1000, 22050 * 3 / 10, 0.5);  // 300 ms
  SwfWriter writer;
  writer.version(8).frameRate(10);
  DefineSound(writer, 4, {swf::SoundFormat::PcmLittle, 22050, true, false}, PcmBytes(tone),
              static_cast<uint32_t>(tone.size()));
  // Exporting id 4 as "beep" lets attachSound find the sound by that name.
  writer.tag(swf::ExportAssets, swf::writer::ExportAssetsBody({{4, "beep"}}));
  Actions code;
  code.pushString("s").pushInteger(0).pushString("Sound").plain(kNewObject).plain(kSetVariable);
  // With no name given, nothing is attached, so the duration traced next is "undefined".
  Call(code, "attachSound").plain(kPop);  // no name: nothing attached yet
  code.pushString("s").plain(kGetVariable).pushString("duration").plain(kGetMember).trace();
  code.pushString("beep").pushInteger(1).pushString("s").plain(kGetVariable).pushString("attachSound");
  code.plain(kCallMethod).plain(kPop);
  code.pushString("s").plain(kGetVariable).pushString("onSoundComplete");
  // The handler traces "done", so a completion shows up as one more traced line.
  code.defineFunction("", {}, Actions().pushString("done").trace()).plain(kSetMember);
  code.pushString("s").plain(kGetVariable).pushString("duration").plain(kGetMember).trace();
  Call(code, "setVolume", {50}).plain(kPop);
  Call(code, "getVolume").trace();
  Call(code, "setPan", {-40}).plain(kPop);
  Call(code, "getPan").trace();
  Call(code, "start").plain(kPop);
  writer.tag(swf::DoAction, code.body()).showFrame();
  for (int frame = 1; frame < 10; ++frame) writer.showFrame();

  auto read = swf::ReadFilm(writer.bytes());
  ASSERT_TRUE(read.film) << read.error;
  movie::Movie film(read.film);
  TraceLines host;
  film.setHost(&host);
  film.play();
  film.runPendingActions();
  // In order: duration before attaching, duration in ms after, then the volume and pan as set.
  EXPECT_EQ(host.lines, (std::vector<std::string>{"undefined", "300", "50", "-40"}));

  // 4410 frames is 0.1 s at the 44.1 kHz output rate.
  std::vector<int16_t> out(4410 * 2);
  film.sound().mix(out);
  // Half the volume; panned left, so the right side is turned down to 60 %.
  EXPECT_NEAR(ToneAmplitude(out, 44100, 1000, 2, 0) / 32767, 0.25, 0.01);
  EXPECT_NEAR(ToneAmplitude(out, 44100, 1000, 2, 1) / 32767, 0.15, 0.01);
  // Five more frames of 0.1 s each run past the 0.3 s sound. Completion is traced once, making a
  // fifth line.
  for (int tick = 0; tick < 5; ++tick) {
    film.tick();
    film.sound().mix(out);
  }
  // Played out within the 0.3 s, heard of at the next frame after it.
  EXPECT_EQ(host.lines.size(), 5u);
  EXPECT_EQ(host.lines.back(), "done");
}

TEST(ScriptSound, StopEndsTheSoundWithoutCompletion) {
  const auto tone = SineWave(22050, 1000, 22050, 0.5);
  SwfWriter writer;
  writer.version(8).frameRate(10);
  DefineSound(writer, 4, {swf::SoundFormat::PcmLittle, 22050, true, false}, PcmBytes(tone),
              static_cast<uint32_t>(tone.size()));
  writer.tag(swf::ExportAssets, swf::writer::ExportAssetsBody({{4, "beep"}}));
  Actions first;
  first.pushString("s").pushInteger(0).pushString("Sound").plain(kNewObject).plain(kSetVariable);
  first.pushString("beep").pushInteger(1).pushString("s").plain(kGetVariable).pushString("attachSound");
  first.plain(kCallMethod).plain(kPop);
  first.pushString("s").plain(kGetVariable).pushString("onSoundComplete");
  first.defineFunction("", {}, Actions().pushString("done").trace()).plain(kSetMember);
  // start(0, 3): from offset 0, three times over, so about 3 s of a one-second tone. Frame 2 stops
  // it well before that.
  Call(first, "start", {0, 3}).plain(kPop);
  writer.tag(swf::DoAction, first.body()).showFrame();
  Actions second;
  Call(second, "stop").plain(kPop);
  writer.tag(swf::DoAction, second.body()).showFrame();
  // Together with the two frames above, the film has 30 frames, enough for the 28 ticks below.
  for (int frame = 2; frame < 30; ++frame) writer.showFrame();

  auto read = swf::ReadFilm(writer.bytes());
  ASSERT_TRUE(read.film);
  movie::Movie film(read.film);
  TraceLines host;
  film.setHost(&host);
  film.play();
  film.runPendingActions();
  EXPECT_EQ(film.sound().mixer().voiceCount(), 1u);
  std::vector<int16_t> out(4410 * 2);
  // Each pass mixes 0.1 s and then advances a frame, so the stop on frame 2 runs while the sound
  // is still playing.
  for (int tick = 0; tick < 28; ++tick) {
    film.sound().mix(out);
    film.tick();
  }
  EXPECT_EQ(film.sound().mixer().voiceCount(), 0u);
  // stop removes the voice without calling onSoundComplete, so nothing is traced.
  EXPECT_TRUE(host.lines.empty());
}

// this.member, traced.
Actions TraceMember(const std::string& member, const std::string& inner = "") {
  Actions code;
  code.pushString("this").plain(kGetVariable).pushString(member).plain(kGetMember);
  if (!inner.empty()) code.pushString(inner).plain(kGetMember);
  return std::move(code.trace());
}

// name = new Sound(); name.handler = function (ok) {...}; for each handler given.
void NewSound(Actions& code, const std::string& name, const std::vector<std::pair<std::string, Actions>>& handlers) {
  code.pushString(name).pushInteger(0).pushString("Sound").plain(kNewObject).plain(kSetVariable);
  for (const auto& [handler, body] : handlers) {
    // Each handler is a function with one parameter, ok, that runs `body`.
    code.pushString(name).plain(kGetVariable).pushString(handler).defineFunction("", {"ok"}, body).plain(kSetMember);
  }
}

Actions& LoadSound(Actions& code, const std::string& name, const std::string& url, bool streaming) {
  // loadSound(url, streaming): the flag is pushed first, since arguments go last first, then the
  // count 2, the object, and the method name.
  code.pushBool(streaming).pushString(url).pushInteger(2).pushString(name).plain(kGetVariable);
  return code.pushString("loadSound").plain(kCallMethod).plain(kPop);
}

// A two-frame film of version 8 whose first frame runs `code`, played from
// `folder` up to the end of that frame's actions; null if it does not read.
std::unique_ptr<movie::Movie> PlayInFolder(const Actions& code, const std::filesystem::path& folder, TraceLines& host) {
  SwfWriter writer;
  writer.version(8).frameRate(10);
  writer.tag(swf::DoAction, code.body()).showFrame().showFrame();
  auto read = swf::ReadFilm(writer.bytes());
  if (!read.film) return nullptr;
  auto film = std::make_unique<movie::Movie>(read.film);
  // The folder and host are set before play, so that the first frame's loads resolve against the
  // folder and its traces are recorded.
  film->setFilmFolder(folder);
  film->setHost(&host);
  film->play();
  film->runPendingActions();
  return film;
}

TEST(ScriptSound, LoadsAnMp3FileBesideTheFilmWithItsTags) {
  constexpr uint32_t kRate = 22050;
  const auto tone = SineWave(kRate, 440, kRate, 0.5);
  const std::vector<uint8_t> mp3 = Joined(EncodePackets("libmp3lame", kRate, 1, tone));
  ASSERT_FALSE(mp3.empty());
  // An ID3v2.3 tag with a title and a comment, before the sound.
  std::string file = std::string("ID3\x03\0\0\0\0\0\x20", 10);
  file += std::string("TIT2\0\0\0\x05\0\0\0Tone", 15);
  file += std::string("COMM\0\0\0\x07\0\0\0eng\0No", 17);
  file.append(mp3.begin(), mp3.end());
  testsupport::TempFolder folder;
  folder.write("music/tone.mp3", file);
  folder.write("bad.mp3", "not a sound");
  testsupport::TempFolder elsewhere;
  // An absolute path into another folder, outside the film's.
  const std::string outsidePath = elsewhere.write("tone.mp3", file);
  // The expected duration is worked out from the same MP3 bytes, decoded directly.
  const auto decoded = sound::DecodeMp3File(std::span(mp3));
  ASSERT_TRUE(decoded);

  Actions onId3 = TraceMember("id3", "songname");
  onId3.append(TraceMember("id3", "TIT2")).append(TraceMember("id3", "comment"));
  Actions onLoad;
  onLoad.pushString("ok").plain(kGetVariable).trace();
  onLoad.pushInteger(0).pushString("this").plain(kGetVariable).pushString("getBytesTotal").plain(kCallMethod).trace();
  onLoad.append(TraceMember("duration"));
  Actions onLoadOther;
  onLoadOther.pushString("ok").plain(kGetVariable).trace();
  onLoadOther.append(TraceMember("id3"));

  Actions code;
  NewSound(code, "s", {{"onID3", onId3}, {"onLoad", onLoad}});
  LoadSound(code, "s", "music/tone.mp3", true);
  // getBytesLoaded straight after loadSound gives 0, since loading only completes in finishLoads.
  code.pushInteger(0).pushString("s").plain(kGetVariable).pushString("getBytesLoaded").plain(kCallMethod).trace();
  // Files that are no sound, or that lie outside the film's folder, load nothing.
  NewSound(code, "bad", {{"onLoad", onLoadOther}});
  LoadSound(code, "bad", "bad.mp3", false);
  NewSound(code, "outside", {{"onLoad", onLoadOther}});
  LoadSound(code, "outside", outsidePath, false);
  TraceLines host;
  const auto played = PlayInFolder(code, folder.path(), host);
  ASSERT_TRUE(played);
  movie::Movie& film = *played;
  EXPECT_EQ(host.lines, (std::vector<std::string>{"0"}));  // asked for: nothing has come yet
  EXPECT_EQ(film.sound().mixer().voiceCount(), 0u);
  // Completes the queued loads in order. `s` first runs onID3 (songname, TIT2, comment), then
  // onLoad (true, the byte total, the duration). Each failed load then runs onLoad with false, and
  // its id3 is undefined.
  film.finishLoads();
  // For example, 22050 decoded frames would give 1000 ms. The exact count includes the encoder's
  // delay and padding, so it is taken from the decode.
  const auto durationMs = std::lround(1000.0 * static_cast<double>(decoded->frames()) / kRate);
  EXPECT_EQ(host.lines, (std::vector<std::string>{"0", "Tone", "Tone", "No", "true", std::to_string(file.size()),
                                                  std::to_string(durationMs), "false", "undefined", "false",
                                                  "undefined"}));
  // Loaded as a stream, it plays at once.
  EXPECT_EQ(film.sound().mixer().voiceCount(), 1u);
  std::vector<int16_t> out(8192 * 2);
  film.sound().mix(out);
  // The amplitude is measured on the buffer from the second mix.
  film.sound().mix(out);
  EXPECT_NEAR(ToneAmplitude(out, 44100, 440, 2, 0) / 32767, 0.5, 0.05);
}

// A Sound that loads a sound has a transform of its own from then on: its
// volume starts whole, sets only that sound, and leaves the film's alone.
TEST(ScriptSound, ALoadedSoundHasAVolumeOfItsOwn) {
  constexpr uint32_t kRate = 22050;
  const auto tone = SineWave(kRate, 440, kRate, 0.5);
  const std::vector<uint8_t> mp3 = Joined(EncodePackets("libmp3lame", kRate, 1, tone));
  ASSERT_FALSE(mp3.empty());
  testsupport::TempFolder folder;
  folder.write("tone.mp3", std::string(mp3.begin(), mp3.end()));

  Actions code;
  NewSound(code, "all", {});
  // all.setVolume(50): a Sound that loads nothing sets the film's volume.
  code.pushInteger(50).pushInteger(1).pushString("all").plain(kGetVariable).pushString("setVolume");
  code.plain(kCallMethod).plain(kPop);
  NewSound(code, "s", {});
  LoadSound(code, "s", "tone.mp3", true);
  // Once it loads a sound, `s` has its own transform, starting at 100 and unaffected by the film's
  // 50.
  Call(code, "getVolume").trace();
  Call(code, "setVolume", {40}).plain(kPop);
  Call(code, "getVolume").trace();
  code.pushInteger(0).pushString("all").plain(kGetVariable).pushString("getVolume").plain(kCallMethod).trace();
  TraceLines host;
  const auto played = PlayInFolder(code, folder.path(), host);
  ASSERT_TRUE(played);
  movie::Movie& film = *played;
  film.finishLoads();
  EXPECT_EQ(host.lines, (std::vector<std::string>{"100", "40", "50"}));
  ASSERT_EQ(film.sound().mixer().voiceCount(), 1u);
  std::vector<int16_t> out(8192 * 2);
  film.sound().mix(out);
  film.sound().mix(out);
  // The tone's half, at 40 % of its own, under the film's 50 %.
  EXPECT_NEAR(ToneAmplitude(out, 44100, 440, 2, 0) / 32767, 0.5 * 0.4 * 0.5, 0.01);
}

}  // namespace

// Sound as films play it: a stream follows its timeline (gotos, stops, its
// clip going), event sounds start and stop with their frames, StopSounds
// silences everything, and floods of StartSounds stay within the limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "flash/movie/Movie.h"
#include "flash/swf/Film.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SoundWriter.h"
#include "tests/support/ToneEncoder.h"

namespace {

using namespace testsupport;
using namespace swf::writer;

constexpr int kFps = 10;
constexpr uint32_t kRate = 22050;
constexpr uint32_t kBlock = kRate / kFps;      // stream samples a frame
constexpr size_t kOutFrames = 44100 / kFps;    // output frames a film frame
const swf::SoundShape kPcm{swf::SoundFormat::PcmLittle, kRate, true, false};

// One block of a tone, continuing its phase from frame to frame.
std::vector<uint8_t> Block(double frequency, int frame) {
  const auto tone = SineWave(kRate, frequency, kBlock * static_cast<size_t>(frame + 1), 0.5);
  return PcmBytes(std::span(tone).subspan(kBlock * static_cast<size_t>(frame)));
}

// A timeline of `frames` frames with a stream sound: 440 Hz in frames
// before `switchAt`, 1000 Hz from it on.
void StreamFrames(TagWriter& timeline, int frames, int switchAt = 1 << 30) {
  SoundStreamHead(timeline, kPcm, kBlock);
  for (int frame = 0; frame < frames; ++frame) {
    SoundStreamBlock(timeline, Block(frame < switchAt ? 440 : 1000, frame));
    timeline.showFrame();
  }
}

std::unique_ptr<movie::Movie> Load(const SwfWriter& writer) {
  auto result = swf::ReadFilm(writer.bytes());
  EXPECT_TRUE(result.film) << result.error;
  auto film = std::make_unique<movie::Movie>(result.film);
  film->setLoop(false);
  return film;
}

// Runs `frames` ticks, mixing a frame's worth of output after each.
std::vector<int16_t> Play(movie::Movie& film, int frames, bool tickFirst = true) {
  std::vector<int16_t> out;
  std::vector<int16_t> chunk(kOutFrames * 2);
  for (int i = 0; i < frames; ++i) {
    if (tickFirst || i > 0) film.tick();
    film.sound().mix(chunk);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  return out;
}

double Strength(const std::vector<int16_t>& out, double frequency) {
  return ToneAmplitude(out, 44100, frequency, 2, 0) / (0.5 * 32767);
}

size_t SoundingFrames(const std::vector<int16_t>& out) {
  size_t count = 0;
  for (size_t i = 0; i + 1 < out.size(); i += 2) count += std::abs(out[i]) > 64 ? 1 : 0;
  return count;
}

TEST(FilmSound, MainStreamPlaysFromTheFirstFrameInStep) {
  SwfWriter writer;
  writer.frameRate(kFps);
  StreamFrames(writer, 20);
  auto film = Load(writer);
  film->play();
  const auto out = Play(*film, 20, false);
  EXPECT_NEAR(Strength(out, 440), 1, 0.05);
  // A sine is near zero at a few samples per period; all but those sound.
  EXPECT_GT(SoundingFrames(out), 20 * kOutFrames * 95 / 100);
  // The stream's samples are used as frames come: none pile up.
  film->tick();
  EXPECT_FALSE(film->sound().streamPlaying());
}

TEST(FilmSound, AStreamReadsAheadOfItsTimelineAsFarAsAllowed) {
  // The output holds sound before it is heard: a stream may read a few
  // frames past its timeline, and no further.
  SwfWriter writer;
  writer.frameRate(kFps);
  StreamFrames(writer, 10, 3);
  auto film = Load(writer);
  film->sound().setReadAhead(2);
  film->play();  // frame 0 entered
  std::vector<int16_t> out(kOutFrames * 2 * 5);
  film->sound().mix(out);
  const auto part = [&](int from, int to) {
    return std::vector<int16_t>(out.begin() + from * static_cast<long>(kOutFrames) * 2,
                                out.begin() + to * static_cast<long>(kOutFrames) * 2);
  };
  EXPECT_NEAR(Strength(part(0, 3), 440), 1, 0.05);  // frames 0 to 2
  EXPECT_EQ(SoundingFrames(part(3, 5)), 0u);        // frame 3 is not read before its timeline comes near
  film->tick();                                       // frame 1: frames up to 3 may be read
  film->sound().mix(out);
  EXPECT_NEAR(Strength(part(0, 1), 1000), 1, 0.05);
  EXPECT_EQ(SoundingFrames(part(1, 5)), 0u);
}

TEST(FilmSound, AStreamFollowsAGotoAndPlaysNoneWhileStopped) {
  SwfWriter writer;
  writer.frameRate(kFps);
  StreamFrames(writer, 20, 10);
  auto film = Load(writer);
  film->play();
  film->gotoFrame(10);  // straight to the second tone
  const auto after = Play(*film, 8, false);
  EXPECT_LT(Strength(after, 440), 0.02);
  EXPECT_NEAR(Strength(after, 1000), 1, 0.05);

  auto stopped = Load(writer);
  stopped->gotoFrame(5);
  stopped->gotoFrame(12);
  const auto silent = Play(*stopped, 5);
  EXPECT_EQ(SoundingFrames(silent), 0u);
}

TEST(FilmSound, AStreamInAClipStopsWhenTheClipGoes) {
  TagWriter sprite;
  StreamFrames(sprite, 30);
  SwfWriter writer;
  writer.frameRate(kFps);
  writer.defineSprite(5, sprite).place(5, 1).showFrame();
  for (int frame = 1; frame < 6; ++frame) writer.showFrame();
  writer.removeObject2(1).showFrame();
  for (int frame = 0; frame < 5; ++frame) writer.showFrame();
  auto film = Load(writer);
  film->play();
  const auto out = Play(*film, 12, false);
  const std::vector<int16_t> withClip(out.begin(), out.begin() + 6 * static_cast<long>(kOutFrames) * 2);
  const std::vector<int16_t> afterClip(out.begin() + 7 * static_cast<long>(kOutFrames) * 2, out.end());
  EXPECT_NEAR(Strength(withClip, 440), 1, 0.05);
  EXPECT_EQ(SoundingFrames(afterClip), 0u);
}

TEST(FilmSound, EventSoundsStartStopAndRefuseASecondVoice) {
  const auto tone = SineWave(kRate, 1000, kRate * 2, 0.5);  // two seconds
  swf::SoundInfo stop;
  stop.stop = true;
  swf::SoundInfo once;
  once.noMultiple = true;
  SwfWriter writer;
  writer.frameRate(kFps);
  DefineSound(writer, 3, kPcm, PcmBytes(tone), static_cast<uint32_t>(tone.size()));
  writer.showFrame();
  StartSound(writer, 3).showFrame();                    // frame 1: starts
  StartSound(writer, 3, once).showFrame();              // frame 2: already playing, no second voice
  writer.showFrame().showFrame();
  StartSound(writer, 3, stop).showFrame();              // frame 5: stops
  writer.showFrame().showFrame();
  auto film = Load(writer);
  film->play();
  const auto out = Play(*film, 7);
  const auto frameSpan = [&](int from, int to) {
    return std::vector<int16_t>(out.begin() + from * static_cast<long>(kOutFrames) * 2,
                                out.begin() + to * static_cast<long>(kOutFrames) * 2);
  };
  EXPECT_NEAR(Strength(frameSpan(0, 4), 1000), 1, 0.05);  // one voice, not two
  EXPECT_EQ(SoundingFrames(frameSpan(4, 7)), 0u);
}

// StartSound2 names its sound by the class SymbolClass gave it; a class
// that names no sound starts nothing, and the stop flag works by class too.
TEST(FilmSound, StartSound2FindsItsSoundByClassName) {
  const auto low = SineWave(kRate, 440, kRate * 2, 0.5);
  const auto high = SineWave(kRate, 1000, kRate * 2, 0.5);
  swf::SoundInfo stop;
  stop.stop = true;
  SwfWriter writer;
  writer.version(9).frameRate(kFps);
  DefineSound(writer, 3, kPcm, PcmBytes(low), static_cast<uint32_t>(low.size()));
  DefineSound(writer, 4, kPcm, PcmBytes(high), static_cast<uint32_t>(high.size()));
  BitWriter classes;
  classes.u16(2);
  classes.u16(3);
  classes.string("sounds.Low");
  classes.u16(4);
  classes.string("High");
  writer.tag(swf::SymbolClass, classes.take());
  StartSound2(writer, "High");
  StartSound2(writer, "Nothing").showFrame();           // frame 0: High starts
  StartSound2(writer, "High", stop);
  StartSound2(writer, "sounds.Low").showFrame();        // frame 1: High stops, Low starts
  writer.showFrame().showFrame();
  auto read = swf::ReadFilm(writer.bytes());
  ASSERT_TRUE(read.film);
  EXPECT_EQ(read.film->symbolClasses, (std::map<std::string, uint16_t>{{"High", 4}, {"sounds.Low", 3}}));
  movie::Movie film(read.film);
  film.play();
  film.runPendingActions();
  EXPECT_EQ(film.sound().mixer().voiceCount(), 1u);
  std::vector<int16_t> first(kOutFrames * 2);
  film.sound().mix(first);
  EXPECT_NEAR(Strength(first, 1000), 1, 0.05);
  EXPECT_LT(Strength(first, 440), 0.05);
  const auto rest = Play(film, 3);
  EXPECT_NEAR(Strength(rest, 440), 1, 0.05);
  EXPECT_LT(Strength(rest, 1000), 0.05);
}

TEST(FilmSound, StopSoundsSilencesStreamsAndEvents) {
  const auto tone = SineWave(kRate, 1000, kRate * 2, 0.5);
  SwfWriter writer;
  writer.frameRate(kFps);
  DefineSound(writer, 3, kPcm, PcmBytes(tone), static_cast<uint32_t>(tone.size()));
  StartSound(writer, 3);
  SoundStreamHead(writer, kPcm, kBlock);
  SoundStreamBlock(writer, Block(440, 0)).showFrame();
  SoundStreamBlock(writer, Block(440, 1));
  writer.tag(swf::DoAction, Actions().plain(swf::ActionStopSounds).body()).showFrame();
  writer.showFrame();
  auto film = Load(writer);
  film->play();
  film->runPendingActions();
  film->tick();
  film->runPendingActions();
  EXPECT_EQ(film->sound().mixer().voiceCount(), 0u);
  const auto out = Play(*film, 1);
  EXPECT_EQ(SoundingFrames(out), 0u);
}

TEST(FilmSound, AFloodOfStartSoundsKeepsToTheVoiceLimit) {
  const std::vector<int16_t> blip(100, 1000);
  SwfWriter writer;
  DefineSound(writer, 3, kPcm, PcmBytes(blip), 100);
  for (int i = 0; i < 100000; ++i) StartSound(writer, 3);
  writer.showFrame();
  auto film = Load(writer);
  EXPECT_EQ(film->sound().mixer().voiceCount(), 32u);
}

TEST(FilmSound, QuietStepsPlayNothing) {
  SwfWriter writer;
  writer.frameRate(kFps);
  StreamFrames(writer, 10);
  auto film = Load(writer);
  film->sound().setQuiet(true);
  film->play();
  const auto out = Play(*film, 5);
  EXPECT_EQ(SoundingFrames(out), 0u);
}

TEST(FilmSound, ButtonTransitionsPlayTheirSounds) {
  // Each transition's sound is a different tone; a press plays only "down".
  const std::vector<double> tones = {300, 500, 700, 900};
  SwfWriter writer;
  writer.frameRate(kFps);
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({0, 0, 0, 255}))).rectangle(0, 0, 2000, 2000);
  writer.defineShape(1, square);
  writer.tag(swf::DefineButton2, ButtonBuilder(2).record(swf::ButtonUp | swf::ButtonHitTest, 1, 1).body(2));
  std::array<std::optional<swf::StartSoundTag>, 4> sounds;
  for (uint16_t i = 0; i < 4; ++i) {
    const auto tone = SineWave(kRate, tones[i], kRate / 2, 0.5);
    DefineSound(writer, static_cast<uint16_t>(10 + i), kPcm, PcmBytes(tone), static_cast<uint32_t>(tone.size()));
    swf::StartSoundTag tag;
    tag.soundId = static_cast<uint16_t>(10 + i);
    sounds[i] = tag;
  }
  DefineButtonSound(writer, 2, sounds);
  writer.place(2, 1).showFrame();
  auto film = Load(writer);
  const movie::ButtonPath button = film->buttons().at(0);
  const auto heard = [&] {
    std::vector<int16_t> out(44100 / 4 * 2);
    film->sound().mix(out);
    film->sound().mixer().stopAll();
    std::vector<bool> playing;
    for (const double tone : tones) playing.push_back(Strength(out, tone) > 0.5);
    return playing;
  };
  film->pointerMoved(button);
  EXPECT_EQ(heard(), (std::vector<bool>{false, true, false, false}));
  film->pointerPressed(button);
  EXPECT_EQ(heard(), (std::vector<bool>{false, false, true, false}));
  film->pointerReleased(button);
  EXPECT_EQ(heard(), (std::vector<bool>{false, false, false, true}));
  film->pointerLeft();
  EXPECT_EQ(heard(), (std::vector<bool>{true, false, false, false}));
}

// Sound data that lies or is cut short plays what it can, harmlessly.
TEST(FilmSound, BadSoundDataIsHarmless) {
  const auto tone = SineWave(kRate, 440, kRate, 0.5);
  const auto mp3 = Joined(EncodePackets("libmp3lame", kRate, 1, tone));
  ASSERT_FALSE(mp3.empty());
  std::vector<uint8_t> cut = {0, 0};
  cut.insert(cut.end(), mp3.begin(), mp3.begin() + static_cast<long>(mp3.size() / 3));
  const std::vector<uint8_t> adpcmWrongBits = {0xC0, 0x12, 0x34};
  SwfWriter writer;
  writer.frameRate(kFps);
  DefineSound(writer, 1, {swf::SoundFormat::Mp3, kRate, true, false}, cut, 0xFFFFFFFF);  // count lies
  DefineSound(writer, 2, {swf::SoundFormat::Adpcm, kRate, true, true}, adpcmWrongBits, 1000000);
  DefineSound(writer, 3, {swf::SoundFormat::Speex, kRate, true, false}, adpcmWrongBits, 10);
  DefineSound(writer, 4, kPcm, std::vector<uint8_t>{}, 500);
  for (uint16_t id = 1; id <= 5; ++id) StartSound(writer, id);
  SoundStreamHead(writer, {swf::SoundFormat::Mp3, kRate, true, false}, 2205);
  SoundStreamBlock(writer, std::vector<uint8_t>{1});
  writer.showFrame();
  SoundStreamBlock(writer, cut).showFrame();
  auto film = Load(writer);
  film->play();
  const auto out = Play(*film, 3);
  EXPECT_GT(Strength(out, 440), 0.2);  // the part of the MP3 that is there
  const auto decoded = film->sound().decoded(1);
  ASSERT_TRUE(decoded);
  EXPECT_LT(decoded->frames(), static_cast<size_t>(kRate) / 2);
  EXPECT_FALSE(film->sound().decoded(3));
  EXPECT_FALSE(film->sound().decoded(4));
  EXPECT_FALSE(film->sound().decoded(5));
}

// Damaged copies of a film with sounds of every format (bytes changed at
// random, the same each run) read, play and mix without fault; run under the
// sanitizers this finds reads out of bounds in the sound code.
TEST(FilmSound, DamagedSoundFilmsPlayWithoutFault) {
  const auto tone = SineWave(kRate, 440, 4410, 0.5);
  const auto mp3 = EncodePackets("libmp3lame", kRate, 1, tone);
  const auto adpcm = EncodePackets("adpcm_swf", kRate, 1, tone);
  const auto nelly = EncodePackets("nellymoser", kRate, 1, tone);
  ASSERT_FALSE(mp3.empty() || adpcm.empty() || nelly.empty());
  std::vector<uint8_t> mp3Event = {0, 0};
  for (const auto& packet : mp3) mp3Event.insert(mp3Event.end(), packet.begin(), packet.end());
  SwfWriter writer;
  writer.frameRate(kFps);
  DefineSound(writer, 1, {swf::SoundFormat::Mp3, kRate, true, false}, mp3Event, 4410);
  DefineSound(writer, 2, {swf::SoundFormat::Adpcm, kRate, true, false}, adpcm[0], 4410);
  DefineSound(writer, 3, {swf::SoundFormat::Nellymoser, kRate, true, false}, Joined(nelly), 4410);
  DefineSound(writer, 4, kPcm, PcmBytes(tone), 4410);
  swf::SoundInfo info;
  info.inPoint = 10;
  info.outPoint = 4000;
  info.loops = 2;
  info.envelope = {{0, 0, 32768}, {2000, 32768, 0}};
  for (uint16_t id = 1; id <= 4; ++id) StartSound(writer, id, info);
  SoundStreamHead(writer, {swf::SoundFormat::Adpcm, kRate, true, false}, kBlock);
  SoundStreamBlock(writer, adpcm[0]).showFrame();
  SoundStreamBlock(writer, adpcm.back()).showFrame();
  const std::vector<uint8_t> film = writer.bytes();

  uint32_t noise = 2463534242u;
  const auto next = [&] {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return noise;
  };
  std::vector<int16_t> out(kOutFrames * 2);
  for (int copy = 0; copy < 1000; ++copy) {
    std::vector<uint8_t> damaged = film;
    for (int change = 0; change < 4; ++change) {
      // Past the header, so that each copy still reads as a film.
      damaged[21 + next() % (damaged.size() - 21)] = static_cast<uint8_t>(next());
    }
    const auto read = swf::ReadFilm(damaged);
    if (!read.film) continue;
    movie::Movie player(read.film);
    player.sound().setReadAhead(2);
    player.play();
    for (int tick = 0; tick < 3; ++tick) {
      player.tick();
      player.sound().mix(out);
      EXPECT_LE(player.sound().mixer().voiceCount(), 32u) << copy;
    }
  }
}

}  // namespace

// The sound tags as the reader gives them back: event sounds with every
// part of the sound info, button sounds, and stream heads with their
// blocks in the main timeline and in sprites; broken tags are skipped.
#include <gtest/gtest.h>

#include "flash/swf/ButtonDefinitions.h"
#include "flash/swf/Film.h"
#include "flash/swf/SoundDefinitions.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SoundWriter.h"

namespace {

using namespace swf::writer;

swf::SoundInfo Info(bool stop, bool noMultiple, std::optional<uint32_t> in, std::optional<uint32_t> out, uint16_t loops,
                    std::vector<swf::EnvelopePoint> envelope = {}) {
  // Builds a SoundInfo; an empty in or out point stays absent, and the envelope is moved in.
  swf::SoundInfo info;
  info.stop = stop;
  info.noMultiple = noMultiple;
  info.inPoint = in;
  info.outPoint = out;
  info.loops = loops;
  info.envelope = std::move(envelope);
  return info;
}

swf::StartSoundTag Start(uint16_t id, const swf::SoundInfo& info) {
  swf::StartSoundTag tag;
  tag.soundId = id;
  tag.info = info;
  return tag;
}

std::shared_ptr<const swf::Film> Read(const SwfWriter& film) {
  // Uses EXPECT rather than ASSERT so it can return a value; callers ASSERT on the pointer before
  // using it.
  auto result = swf::ReadFilm(film.bytes());
  EXPECT_TRUE(result.film) << result.error;
  return result.film;
}

TEST(SwfSound, DefineSoundKeepsShapeCountAndData) {
  const std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6};
  const std::vector<swf::SoundShape> shapes = {
      {swf::SoundFormat::PcmLittle, 44100, true, true},
      {swf::SoundFormat::Adpcm, 22050, true, false},
      {swf::SoundFormat::Mp3, 11025, true, true},
      {swf::SoundFormat::PcmNative, 5512, false, false},
      {swf::SoundFormat::Nellymoser, 22050, true, false},
  };
  SwfWriter film;
  // Ids 10 to 14, each with one of the sound shapes, the same six data bytes and a sample count of
  // 3.
  for (size_t i = 0; i < shapes.size(); ++i) DefineSound(film, static_cast<uint16_t>(10 + i), shapes[i], data, 3);
  film.showFrame();
  const auto read = Read(film);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->problems.empty());
  for (size_t i = 0; i < shapes.size(); ++i) {
    const swf::SoundDefinition* sound = read->dictionary.sound(static_cast<uint16_t>(10 + i));
    ASSERT_NE(sound, nullptr) << i;
    EXPECT_EQ(sound->shape, shapes[i]) << i;
    EXPECT_EQ(sound->sampleCount, 3u);
    EXPECT_EQ(sound->data, data);
  }
  // Id 10 holds a sound, so the shape lookup for it must give null.
  EXPECT_EQ(read->dictionary.shape(10), nullptr);
}

TEST(SwfSound, StartSoundGivesBackEverySoundInfoField) {
  // Runs from a default info to stop alone, no-multiple with 3 loops, in and out points, an
  // envelope, and most parts at once.
  const std::vector<swf::SoundInfo> infos = {
      {},
      Info(true, false, {}, {}, 1),
      Info(false, true, {}, {}, 3),
      Info(false, false, 441, 88200, 1),
      Info(false, false, {}, 100, 1, {{0, 0, 32768}, {44100, 32768, 0}, {88200, 100, 200}}),
      Info(false, true, 5, 6, 0, {{1, 2, 3}}),
  };
  SwfWriter film;
  for (const auto& info : infos) StartSound(film, 7, info);
  // StartSound2 names the sound by class instead of id; it is read back after the six StartSound
  // tags, in order.
  StartSound2(film, "Boom", infos[2]);
  film.showFrame();
  const auto read = Read(film);
  ASSERT_TRUE(read);
  const auto& sounds = read->frames.frames[0].sounds;
  ASSERT_EQ(sounds.size(), infos.size() + 1);
  for (size_t i = 0; i < infos.size(); ++i) {
    EXPECT_EQ(sounds[i].soundId, 7);
    EXPECT_EQ(sounds[i].info, infos[i]) << i;
  }
  EXPECT_EQ(sounds.back().className, "Boom");
  EXPECT_EQ(sounds.back().info, infos[2]);
}

TEST(SwfSound, ButtonSoundsAttachToTheirButton) {
  SwfWriter film;
  // Button 5 is defined before its sound tag, so that the sounds can be attached to it.
  film.tag(swf::DefineButton2, ButtonBuilder(2).record(swf::ButtonUp | swf::ButtonHitTest, 1, 1).body(5));
  const swf::StartSoundTag over = Start(3, Info(false, false, {}, {}, 2));
  const swf::StartSoundTag press = Start(4, Info(true, false, {}, {}, 1));
  // Slots 0 and 3 are left empty. Slots follow ButtonSoundTransition order, so over plays on
  // idle-to-over and press on over-to-down.
  DefineButtonSound(film, 5, {std::nullopt, over, press, std::nullopt});
  // Sounds for an undefined button must produce the single problem expected below.
  DefineButtonSound(film, 99, {over, over, over, over});  // no such button
  film.showFrame();
  const auto read = Read(film);
  ASSERT_TRUE(read);
  const swf::ButtonDefinition* button = read->dictionary.button(5);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->sounds[0]);
  EXPECT_EQ(button->sounds[static_cast<int>(swf::ButtonSoundTransition::IdleToOver)], over);
  EXPECT_EQ(button->sounds[static_cast<int>(swf::ButtonSoundTransition::OverToDown)], press);
  EXPECT_FALSE(button->sounds[3]);
  EXPECT_EQ(read->problems.size(), 1u);
}

TEST(SwfSound, StreamHeadAndBlocksInTheMainTimelineAndInSprites) {
  const swf::SoundShape mp3{swf::SoundFormat::Mp3, 22050, true, false};
  const swf::SoundShape adpcm{swf::SoundFormat::Adpcm, 11025, true, true};
  const std::vector<uint8_t> a = {1, 2, 3}, b = {4, 5}, c = {6};

  TagWriter sprite;
  // The sprite's own stream head and one block, then two frames; the block lands in the sprite's
  // first frame.
  SoundStreamHead(sprite, adpcm, 918, 0, 1);
  SoundStreamBlock(sprite, c).showFrame().showFrame();

  SwfWriter film;
  // The main timeline's head, then block a in frame 0, no block in frame 1, and block b in frame
  // 2, the frame that also defines the sprite.
  SoundStreamHead(film, mp3, 1837, -123);
  SoundStreamBlock(film, a).showFrame();
  film.showFrame();  // a frame without samples
  SoundStreamBlock(film, b);
  film.defineSprite(20, sprite).showFrame();
  const auto read = Read(film);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->problems.empty());
  ASSERT_TRUE(read->frames.streamHead);
  EXPECT_EQ(read->frames.streamHead->stream, mp3);
  EXPECT_EQ(read->frames.streamHead->samplesPerBlock, 1837);
  EXPECT_EQ(read->frames.streamHead->latencySeek, -123);
  // Three frames, because a block belongs to the frame whose ShowFrame follows it.
  ASSERT_EQ(read->frames.count(), 3);
  ASSERT_TRUE(read->frames.frames[0].streamBlock);
  EXPECT_EQ(*read->frames.frames[0].streamBlock, a);
  EXPECT_FALSE(read->frames.frames[1].streamBlock);
  EXPECT_EQ(*read->frames.frames[2].streamBlock, b);

  const swf::SpriteDefinition* clip = read->dictionary.sprite(20);
  ASSERT_NE(clip, nullptr);
  ASSERT_TRUE(clip->frames.streamHead);
  EXPECT_EQ(clip->frames.streamHead->stream, adpcm);
  EXPECT_EQ(clip->frames.streamHead->latencySeek, 0);
  EXPECT_EQ(*clip->frames.frames[0].streamBlock, c);
}

// Tags cut short are reported and skipped; what stands beside them is kept.
TEST(SwfSound, BrokenSoundTagsAreSkipped) {
  struct Case {
    const char* name;
    uint16_t code;
    std::vector<uint8_t> body;
  };
  // Each body is too short for what its name says it holds.
  const std::vector<Case> cases = {
      {"DefineSound without its count", swf::DefineSound, {1, 0, 0x3E, 1}},
      {"StartSound without its info", swf::StartSound, {1, 0}},
      {"in point cut short", swf::StartSound, {1, 0, 0x01, 9, 9}},
      {"envelope of 200 points with one given", swf::StartSound, {1, 0, 0x08, 200, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"stream head cut short", swf::SoundStreamHead2, {0x0F}},
  };
  // Each case gets its own film: the broken tag, then a good StartSound for id 2. The StartSound
  // must survive, while the broken tag gives the only problem and leaves no dictionary entry or
  // stream head.
  for (const Case& c : cases) {
    SwfWriter film;
    film.tag(c.code, c.body);
    StartSound(film, 2);
    film.showFrame();
    const auto read = Read(film);
    ASSERT_TRUE(read) << c.name;
    EXPECT_EQ(read->problems.size(), 1u) << c.name;
    EXPECT_EQ(read->dictionary.size(), 0u) << c.name;
    EXPECT_FALSE(read->frames.streamHead) << c.name;
    ASSERT_EQ(read->frames.frames[0].sounds.size(), 1u) << c.name;
    EXPECT_EQ(read->frames.frames[0].sounds[0].soundId, 2) << c.name;
  }
}

}  // namespace

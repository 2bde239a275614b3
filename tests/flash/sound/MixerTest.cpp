// The mixer without any audio device: resampling to the output rate, the
// sound info (loops, in and out points, envelope), transforms, streams fed
// block by block, and the limit on voices.
#include <gtest/gtest.h>

#include <algorithm>

#include "flash/sound/Mixer.h"
#include "tests/support/ToneEncoder.h"
#include "flash/swf/writer/SoundWriter.h"

namespace {

using sound::DecodedSound;
using sound::Mixer;
using testsupport::ToneAmplitude;

constexpr double kAmplitude = 0.5 * 32767;

// Builds a decoded sound of `frames` frames at `rate`. Each generated sample is inserted once per
// channel, so every channel carries the same tone, interleaved frame by frame.
std::shared_ptr<const DecodedSound> Tone(uint32_t rate, double frequency, size_t frames, int channels = 1) {
  auto sound = std::make_shared<DecodedSound>();
  sound->rate = rate;
  sound->channels = channels;
  for (const int16_t sample : swf::writer::SineWave(rate, frequency, frames, 0.5)) {
    sound->samples.insert(sound->samples.end(), static_cast<size_t>(channels), sample);
  }
  return sound;
}

// The output is stereo and interleaved, so it takes two samples per frame: 44100 frames fill 88200
// samples.
std::vector<int16_t> Mix(Mixer& mixer, size_t frames) {
  std::vector<int16_t> out(frames * 2);
  mixer.mix(out);
  return out;
}

// Output frames, from `from`, until the last that is not silent.
size_t SoundingFrames(const std::vector<int16_t>& out) {
  // Holds one past the frame of the last sample louder than 64 in magnitude. Samples 2k and 2k+1
  // both map to frame k, giving k+1. A buffer that is quiet throughout gives 0.
  size_t last = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    if (std::abs(out[i]) > 64) last = i / 2 + 1;
  }
  return last;
}

TEST(Mixer, ResamplesEachRateToTheOutputRate) {
  // rate / 2 frames is half a second at each rate. Mixed at 44.1 kHz, that comes out as about
  // 22050 frames, within 88.2 frames (0.2 % of a second).
  for (const uint32_t rate : {5512u, 11025u, 22050u, 44100u}) {
    Mixer mixer;
    // A voice id of 0 means the sound was refused. The other arguments are the sound info, the
    // sound id, and an optional group address.
    ASSERT_NE(mixer.startEvent(Tone(rate, 440, rate / 2), {}, 1, nullptr), 0u);
    const auto out = Mix(mixer, 44100);
    // Half a second at any rate is half a second out.
    EXPECT_NEAR(static_cast<double>(SoundingFrames(out)), 22050, 44100 * 0.002) << rate;
    // Measures only the first 22000 frames (44000 samples), which all lie inside the half second.
    // The silence after the tone would otherwise lower the measured amplitude.
    const std::vector<int16_t> sounding(out.begin(), out.begin() + 2 * 22000);
    EXPECT_NEAR(ToneAmplitude(sounding, 44100, 440, 2, 0), kAmplitude, kAmplitude * 0.05) << rate;
    EXPECT_NEAR(ToneAmplitude(sounding, 44100, 440, 2, 1), kAmplitude, kAmplitude * 0.05) << rate;
    // Once a voice plays out, it leaves the voice count and is reported exactly once by
    // takeFinished.
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_EQ(mixer.takeFinished().size(), 1u);
  }
}

TEST(Mixer, PlaysLoopsAndInAndOutPoints) {
  struct Case {
    const char* name;
    std::optional<uint32_t> in, out;
    uint16_t loops;
    size_t expectedFrames;
  };
  // Points count samples at 44.1 kHz whatever the sound's rate (here 22.05 kHz, 0.1 s long).
  const std::vector<Case> cases = {
      {"once", {}, {}, 1, 4410},
      {"no loops reads as once", {}, {}, 0, 4410},
      {"three times", {}, {}, 3, 3 * 4410},
      {"from the middle", 2205, {}, 1, 2205},
      {"to the middle", {}, 2205, 1, 2205},
      {"a slice twice", 1000, 3000, 2, 4000},
      {"out point past the end", {}, 100000, 1, 4410},
  };
  // The tone is 2205 frames at 22.05 kHz, which is 4410 frames at 44.1 kHz. For example, the slice
  // from 1000 to 3000 is 2000 frames, and two loops make 4000. The 20000 mixed frames cover even
  // three loops (13230 frames).
  for (const Case& c : cases) {
    Mixer mixer;
    swf::SoundInfo info;
    info.inPoint = c.in;
    info.outPoint = c.out;
    info.loops = c.loops;
    ASSERT_NE(mixer.startEvent(Tone(22050, 1000, 2205), info, 1, nullptr), 0u) << c.name;
    const auto out = Mix(mixer, 20000);
    // Allows 4 frames of slack around the expected end.
    EXPECT_NEAR(static_cast<double>(SoundingFrames(out)), static_cast<double>(c.expectedFrames), 4) << c.name;
    EXPECT_FALSE(mixer.isSoundPlaying(1)) << c.name;
  }
  Mixer mixer;
  swf::SoundInfo empty;
  empty.inPoint = 3000;
  empty.outPoint = 2000;
  // An in point after the out point leaves nothing to play, so startEvent refuses with 0.
  EXPECT_EQ(mixer.startEvent(Tone(22050, 1000, 2205), empty, 1, nullptr), 0u);
}

TEST(Mixer, EnvelopeGainBetweenPoints) {
  // Levels are on a scale where 32768 is a gain of 1. The third argument of EnvelopeGain picks the
  // left value. Two points share position 3000.
  const std::vector<swf::EnvelopePoint> envelope = {{1000, 0, 32768}, {3000, 32768, 16384}, {3000, 8192, 0}};
  struct Case {
    double position;
    double left, right;
  };
  // Worked case: at 2000, halfway between 1000 and 3000, left goes from 0 toward 32768, giving
  // 0.5, and right goes from 32768 toward 16384, giving 0.75. At exactly 3000 the first of the two
  // points applies (1, 0.5); from 3001 on, the second does (0.25, 0). Before the first point and
  // after the last, their values hold.
  for (const Case& c : std::vector<Case>{{0, 0, 1}, {1000, 0, 1}, {2000, 0.5, 0.75}, {2999, 0.9995, 0.5},
                                         {3000, 1, 0.5}, {3001, 0.25, 0}, {1e9, 0.25, 0}}) {
    EXPECT_NEAR(sound::EnvelopeGain(envelope, c.position, true), c.left, 1e-3) << c.position;
    EXPECT_NEAR(sound::EnvelopeGain(envelope, c.position, false), c.right, 1e-3) << c.position;
  }
  EXPECT_EQ(sound::EnvelopeGain({}, 5, true), 1);
}

TEST(Mixer, EnvelopeAndTransformShapeTheChannels) {
  // An envelope silencing the left channel, and a transform that sends a
  // stereo sound's left input to both outputs at half volume.
  Mixer mixer;
  swf::SoundInfo info;
  // A single point at position 0 with left 0 and right 32768 keeps the left channel silent and the
  // right at full gain for the whole sound.
  info.envelope = {{0, 0, 32768}};
  mixer.startEvent(Tone(44100, 440, 44100), info, 1, nullptr);
  auto out = Mix(mixer, 22050);
  EXPECT_LT(ToneAmplitude(out, 44100, 440, 2, 0), 10);
  EXPECT_NEAR(ToneAmplitude(out, 44100, 440, 2, 1), kAmplitude, kAmplitude * 0.02);

  Mixer panned;
  auto stereo = std::make_shared<DecodedSound>();
  stereo->channels = 2;
  const auto a = swf::writer::SineWave(44100, 440, 22050, 0.5);
  const auto b = swf::writer::SineWave(44100, 1000, 22050, 0.5);
  // Interleaves the 440 Hz tone on the left input and the 1000 Hz tone on the right.
  for (size_t i = 0; i < a.size(); ++i) stereo->samples.insert(stereo->samples.end(), {a[i], b[i]});
  const int group = 0;
  const sound::VoiceId voice = panned.startEvent(stereo, {}, 2, &group);
  // As the expectations below show, this sends the left input to both outputs, drops the right
  // input, and halves the volume. So 440 Hz appears at kAmplitude / 2 on both sides, and 1000 Hz
  // does not appear at all.
  panned.setGroupTransform(&group, {1, 1, 0, 0, 0.5});
  out = Mix(panned, 22050);
  for (const int channel : {0, 1}) {
    EXPECT_NEAR(ToneAmplitude(out, 44100, 440, 2, channel), kAmplitude / 2, kAmplitude * 0.02) << channel;
    EXPECT_LT(ToneAmplitude(out, 44100, 1000, 2, channel), 10) << channel;
  }
  // framesPlayed counts the voice's own frames that have been mixed: all 22050 of the 22050 mixed.
  EXPECT_EQ(panned.framesPlayed(voice), 22050u);
}

TEST(Mixer, TwoEventSoundsAndAStreamMixTogether) {
  Mixer mixer;
  const int clip = 0;
  mixer.startEvent(Tone(22050, 440, 22050), {}, 1, nullptr);
  mixer.startEvent(Tone(11025, 1000, 11025), {}, 2, nullptr);
  const sound::VoiceId stream = mixer.startStream(22050, 1, &clip);
  const auto streamTone = swf::writer::SineWave(22050, 2500, 22050, 0.25);
  // A film's blocks come a frame at a time; here, a tenth of a second each.
  for (size_t block = 0; block < 10; ++block) {
    // Ten blocks of 2205 frames make 22050 frames, one second at 22.05 kHz, matching the second
    // that is mixed.
    mixer.feedStream(stream, std::span(streamTone).subspan(block * 2205, 2205));
  }
  const auto out = Mix(mixer, 44100);
  for (const int channel : {0, 1}) {
    EXPECT_NEAR(ToneAmplitude(out, 44100, 440, 2, channel), kAmplitude, kAmplitude * 0.05);
    EXPECT_NEAR(ToneAmplitude(out, 44100, 1000, 2, channel), kAmplitude, kAmplitude * 0.05);
    // The stream's tone is at 0.25 of full scale, half of kAmplitude.
    EXPECT_NEAR(ToneAmplitude(out, 44100, 2500, 2, channel), kAmplitude / 2, kAmplitude * 0.05);
    // 1700 Hz is none of the tones, so energy there would come from the mixing itself.
    EXPECT_LT(ToneAmplitude(out, 44100, 1700, 2, channel), kAmplitude * 0.02);
  }
}

TEST(Mixer, AStreamWaitsForItsBlocksAndEndsWhenTold) {
  Mixer mixer;
  const sound::VoiceId stream = mixer.startStream(44100, 2, nullptr);
  const auto tone = swf::writer::SineWave(44100, 440, 1000, 0.5);
  std::vector<int16_t> stereo;
  for (const int16_t sample : tone) stereo.insert(stereo.end(), {sample, sample});
  // Only 1000 frames are queued, so mixing 3000 frames sounds for 1000 and then the stream waits.
  mixer.feedStream(stream, stereo);
  auto out = Mix(mixer, 3000);
  EXPECT_NEAR(static_cast<double>(SoundingFrames(out)), 1000, 2);
  EXPECT_TRUE(mixer.isPlaying(stream));  // starved, not ended
  EXPECT_EQ(mixer.framesPlayed(stream), 1000u);
  mixer.feedStream(stream, stereo);
  mixer.endStream(stream);
  // endStream does not drop the queued frames; they still play before the voice ends.
  EXPECT_EQ(mixer.streamFramesQueued(stream), 1000u);
  out = Mix(mixer, 3000);
  EXPECT_NEAR(static_cast<double>(SoundingFrames(out)), 1000, 2);
  EXPECT_FALSE(mixer.isPlaying(stream));
}

TEST(Mixer, LimitsVoicesAndStopsBySoundGroupOrAll) {
  // The second argument caps the number of voices: after 1000 starts, only 32 are playing.
  Mixer mixer(44100, 32);
  const auto tone = Tone(44100, 440, 1000);
  // Groups are told apart by address, so clipA and clipB are separate groups even though both hold
  // 0. Odd i goes to clipA, and the sound id cycles through 0, 1, 2.
  const int clipA = 0, clipB = 0;
  for (int i = 0; i < 1000; ++i) mixer.startEvent(tone, {}, static_cast<uint16_t>(i % 3), i % 2 ? &clipA : &clipB);
  EXPECT_EQ(mixer.voiceCount(), 32u);
  // With every voice slot taken, a stream is refused too.
  EXPECT_EQ(mixer.startStream(22050, 1, nullptr), 0u);
  // stopSound stops every voice of that sound id, in any group.
  mixer.stopSound(0);
  EXPECT_FALSE(mixer.isSoundPlaying(0));
  EXPECT_TRUE(mixer.isSoundPlaying(1));
  mixer.stopGroup(&clipA);
  for (const uint16_t id : {1, 2}) EXPECT_TRUE(mixer.isSoundPlaying(id));
  const size_t left = mixer.voiceCount();
  EXPECT_GT(left, 0u);
  EXPECT_LT(left, 32u);
  mixer.stopAll();
  EXPECT_EQ(mixer.voiceCount(), 0u);
  // Voices that were stopped are never reported as finished.
  EXPECT_TRUE(mixer.takeFinished().empty());  // stopped voices did not finish
  const auto out = Mix(mixer, 100);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; }));
}

TEST(Mixer, AGoneGroupLeavesNoTransformForTheNextAtItsAddress) {
  Mixer mixer;
  const int clip = 0;
  const sound::VoiceId playing = mixer.startEvent(Tone(44100, 440, 44100), {}, 1, &clip);
  // The voice has already started at half volume before its group is forgotten.
  mixer.setGroupTransform(&clip, {1, 0, 1, 0, 0.5});
  mixer.forgetGroup(&clip);
  // A new clip at the same address starts at full volume, and what the
  // gone one started is no longer its to change or stop.
  EXPECT_EQ(mixer.groupTransform(&clip).volume, 1);
  // After forgetGroup, setting volume 0 and stopping the group at the same address do not reach
  // the earlier voice. It keeps playing at the half volume it had, as the check below measures.
  mixer.setGroupTransform(&clip, {1, 0, 1, 0, 0});
  mixer.stopGroup(&clip);
  EXPECT_TRUE(mixer.isPlaying(playing));
  EXPECT_NEAR(ToneAmplitude(Mix(mixer, 4410), 44100, 440, 2, 0), kAmplitude / 2, kAmplitude * 0.02);
}

TEST(Mixer, LoudMixesSaturateInsteadOfWrapping) {
  Mixer mixer;
  auto loud = std::make_shared<DecodedSound>();
  loud->samples.assign(100, 30000);
  // Four voices at 30000 sum to 120000, far beyond int16. Every output sample must clamp to 32767
  // rather than wrap.
  for (int i = 0; i < 4; ++i) mixer.startEvent(loud, {}, 1, nullptr);
  const auto out = Mix(mixer, 50);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 32767; }));
}

}  // namespace

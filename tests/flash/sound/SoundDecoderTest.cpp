// Decoding every format films use: tones encoded by libavcodec's encoders
// come back at their frequency; PCM and ADPCM give the exact samples.
#include <gtest/gtest.h>

#include "flash/sound/SoundDecoder.h"
#include "tests/support/ToneEncoder.h"
#include "flash/swf/writer/SoundWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using testsupport::ToneAmplitude;
using swf::SoundFormat;

std::vector<int16_t> Decode(const swf::SoundShape& shape, std::span<const uint8_t> data) {
  auto decoder = sound::MakeDecoder(shape);
  EXPECT_TRUE(decoder);
  std::vector<int16_t> out;
  if (decoder) decoder->decode(data, out);
  return out;
}

TEST(PcmDecoding, GivesTheSamplesStored) {
  const std::vector<uint8_t> eightBit = {0, 128, 255, 129};
  EXPECT_EQ(Decode({SoundFormat::PcmNative, 11025, false, false}, eightBit),
            (std::vector<int16_t>{-32768, 0, 32512, 256}));
  const std::vector<uint8_t> sixteenBit = {0x34, 0x12, 0xFF, 0xFF, 0x00, 0x80};
  EXPECT_EQ(Decode({SoundFormat::PcmLittle, 44100, true, true}, sixteenBit),
            (std::vector<int16_t>{0x1234, -1, -32768}));
}

TEST(PcmDecoding, JoinsASampleSplitBetweenBlocks) {
  auto decoder = sound::MakeDecoder({SoundFormat::PcmLittle, 22050, true, false});
  ASSERT_TRUE(decoder);
  std::vector<int16_t> out;
  const std::vector<uint8_t> first = {0x01, 0x02, 0x03}, second = {0x04};
  decoder->decode(first, out);
  decoder->decode(second, out);
  EXPECT_EQ(out, (std::vector<int16_t>{0x0201, 0x0403}));
}

// ADPCM packets written bit by bit; the expected samples are worked out by
// hand from the step and index tables (each code adds the step's halves
// its bits select, plus the last half, and moves the step index).
struct AdpcmCase {
  const char* name;
  unsigned bits;
  int16_t first;
  unsigned index;
  std::vector<uint32_t> codes;
  std::vector<int16_t> expected;
};

class AdpcmDecoding : public ::testing::TestWithParam<AdpcmCase> {};

TEST_P(AdpcmDecoding, GivesTheSamplesWorkedOutByHand) {
  const AdpcmCase& c = GetParam();
  swf::writer::BitWriter out;
  out.ub(c.bits - 2, 2);
  out.sb(c.first, 16);
  out.ub(c.index, 6);
  for (const uint32_t code : c.codes) out.ub(code, c.bits);
  const auto data = out.take();
  EXPECT_EQ(Decode({SoundFormat::Adpcm, 22050, true, false}, data), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Packets, AdpcmDecoding,
    ::testing::Values(
        // step 7: 0111 adds 7+3+1; index +8 to step 16; 1000 takes 2; 0000 adds 1; 0011 adds 6+3+1.
        AdpcmCase{"FourBits", 4, 1000, 0, {0b0111, 0b1000, 0b0000, 0b0011}, {1000, 1011, 1009, 1010, 1020}},
        // step 19 at index 10: 01 adds 19+9; index +2 (23): 23+11; (28) 11 takes 28+14; (34) 00 adds 17.
        AdpcmCase{"TwoBits", 2, 0, 10, {0b01, 0b01, 0b11, 0b00}, {0, 28, 62, 20, 37}},
        // step 50 at index 20: 01111 adds 50+25+12+6+3; index +16 (230): 11000 takes 230+14;
        // (253) the padding reads as 00000 and adds 15.
        AdpcmCase{"FiveBits", 5, -500, 20, {0b01111, 0b11000}, {-500, -404, -648, -633}},
        // step 9 at index 2: 011 adds 9+4+2; index +4 (13): 100 takes 3.
        AdpcmCase{"ThreeBits", 3, 100, 2, {0b011, 0b100}, {100, 115, 112}}),
    [](const auto& param) { return std::string(param.param.name); });

struct ToneCase {
  const char* name;
  SoundFormat format;
  const char* encoder;
  uint32_t rate;
  bool stereo;
  double frequency;
};

class ToneDecoding : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ToneDecoding, GivesTheToneBackAtItsFrequency) {
  const ToneCase& c = GetParam();
  const uint32_t decodedRate = c.format == SoundFormat::Nellymoser16k ? 16000
                               : c.format == SoundFormat::Nellymoser8k ? 8000
                                                                        : c.rate;
  const int channels = c.stereo ? 2 : 1;
  const auto mono = swf::writer::SineWave(decodedRate, c.frequency, decodedRate / 2, 0.5);
  std::vector<int16_t> tone;
  for (const int16_t sample : mono) tone.insert(tone.end(), static_cast<size_t>(channels), sample);
  auto packets = testsupport::EncodePackets(c.encoder, decodedRate, channels, tone);
  if (packets.empty()) GTEST_SKIP() << "libavcodec has no " << c.encoder << " encoder";
  // An MP3 event sound starts with a seek.
  std::vector<uint8_t> data;
  if (c.format == SoundFormat::Mp3) data = {0, 0};
  const auto joined = testsupport::Joined(packets);
  data.insert(data.end(), joined.begin(), joined.end());
  const auto samples = sound::EventSoundSamples(c.format, data);

  auto decoder = sound::MakeDecoder({c.format, c.rate, true, c.stereo});
  ASSERT_TRUE(decoder);
  EXPECT_EQ(decoder->rate(), decodedRate);
  EXPECT_EQ(decoder->channels(), channels);
  std::vector<int16_t> out;
  // ADPCM packets each carry their own header, as stream blocks do.
  if (c.format == SoundFormat::Adpcm) {
    for (const auto& packet : packets) decoder->decode(packet, out);
  } else {
    decoder->decode(samples, out);
  }
  decoder->finish(out);
  // Every sample comes back (encoders add some at the start and pad the end).
  const size_t decodedSamples = out.size() / static_cast<size_t>(channels);
  EXPECT_GE(decodedSamples, mono.size());
  if (c.format == SoundFormat::Mp3) {
    // Each packet is one MP3 frame, the last included.
    EXPECT_EQ(decodedSamples, packets.size() * (c.rate >= 32000 ? 1152 : 576));
  }
  EXPECT_LE(decodedSamples, mono.size() + 4096);
  for (int channel = 0; channel < channels; ++channel) {
    EXPECT_NEAR(ToneAmplitude(out, decodedRate, c.frequency, channels, channel), 16383, 16383 * 0.2);
    EXPECT_LT(ToneAmplitude(out, decodedRate, c.frequency * 1.7, channels, channel), 16383 * 0.05);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ToneDecoding,
    ::testing::Values(ToneCase{"Mp3Mono", SoundFormat::Mp3, "libmp3lame", 22050, false, 440},
                      ToneCase{"Mp3Stereo", SoundFormat::Mp3, "libmp3lame", 44100, true, 1000},
                      ToneCase{"Adpcm", SoundFormat::Adpcm, "adpcm_swf", 22050, false, 440},
                      ToneCase{"AdpcmStereo", SoundFormat::Adpcm, "adpcm_swf", 44100, true, 660},
                      ToneCase{"Nellymoser", SoundFormat::Nellymoser, "nellymoser", 22050, false, 440},
                      ToneCase{"Nellymoser8k", SoundFormat::Nellymoser8k, "nellymoser", 5512, false, 440},
                      ToneCase{"Nellymoser16k", SoundFormat::Nellymoser16k, "nellymoser", 5512, false, 600}),
    [](const auto& param) { return std::string(param.param.name); });

// Damaged data gives what can be decoded and no fault.
TEST(DamagedSound, DecodesWhatItCanWithoutFault) {
  const auto tone = swf::writer::SineWave(22050, 440, 22050, 0.5);
  const auto mp3 = testsupport::Joined(testsupport::EncodePackets("libmp3lame", 22050, 1, tone));
  const auto adpcm = testsupport::Joined(testsupport::EncodePackets("adpcm_swf", 22050, 1, tone));
  ASSERT_FALSE(mp3.empty());
  ASSERT_FALSE(adpcm.empty());
  std::vector<uint8_t> junk(5000);
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<uint8_t>(i * 7919 % 251);
  struct Case {
    SoundFormat format;
    std::vector<uint8_t> data;
  };
  const std::vector<Case> cases = {
      {SoundFormat::Mp3, std::vector<uint8_t>(mp3.begin(), mp3.begin() + static_cast<long>(mp3.size() / 2) + 17)},
      {SoundFormat::Mp3, junk},
      {SoundFormat::Adpcm, std::vector<uint8_t>(adpcm.begin(), adpcm.begin() + 1001)},
      {SoundFormat::Adpcm, junk},
      {SoundFormat::Adpcm, {0xFF}},
      {SoundFormat::Nellymoser, junk},
      {SoundFormat::PcmLittle, {1}},
  };
  for (const Case& c : cases) {
    for (const bool stereo : {false, true}) {
      auto decoder = sound::MakeDecoder({c.format, 22050, true, stereo});
      ASSERT_TRUE(decoder);
      std::vector<int16_t> out;
      decoder->decode(c.data, out);
      decoder->decode(c.data, out);
      EXPECT_LE(out.size(), 2 * c.data.size() * 8 * 2 + 2 * 4096 * 2);
    }
  }
  EXPECT_FALSE(sound::MakeDecoder({SoundFormat::Speex, 22050, true, false}));
  EXPECT_FALSE(sound::MakeDecoder({static_cast<SoundFormat>(9), 22050, true, false}));
}

}  // namespace

// MP3 files as scripts load them: the tags they carry (ID3v2 in its three
// versions, ID3v1 at the end) and their sound, decoded past the tag.
#include <gtest/gtest.h>

#include <string>

#include "flash/sound/Id3Tags.h"
#include "flash/sound/Mp3File.h"
#include "flash/swf/writer/SoundWriter.h"
#include "tests/support/ToneEncoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes SyncSafe(size_t size) {
  return {uint8_t(size >> 21 & 0x7F), uint8_t(size >> 14 & 0x7F), uint8_t(size >> 7 & 0x7F), uint8_t(size & 0x7F)};
}

Bytes BigEndian(size_t size, int bytes) {
  Bytes out;
  for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(size >> (8 * i)));
  return out;
}

// A frame of an ID3v2.3 (plain sizes) or 2.4 (sync-safe sizes) tag.
Bytes Frame(int version, const std::string& id, const Bytes& body, uint8_t formatFlags = 0) {
  return Join({Text(id), version == 4 ? SyncSafe(body.size()) : BigEndian(body.size(), 4), {0, formatFlags}, body});
}

Bytes Tag(int version, const Bytes& frames, uint8_t flags = 0) {
  return Join({Text("ID3"), {uint8_t(version), 0, flags}, SyncSafe(frames.size()), frames});
}

std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<sound::Id3Frame>& frames) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& frame : frames) out.emplace_back(frame.id, frame.text);
  return out;
}

using Expected = std::vector<std::pair<std::string, std::string>>;

TEST(Id3Tags, ReadsTheTextFramesOfEachVersionAndEncoding) {
  const Bytes utf16 = {1, 0xFF, 0xFE, 'S', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0};  // "Sé😀"
  const Bytes utf16be = {2, 0, 'O', 0, 'k'};
  const Bytes comment = Join({{0}, Text("eng"), Text("about"), {0}, Text("Nice")});
  const Bytes v23 = Tag(3, Join({Frame(3, "TIT2", Join({{0}, Text("Caf\xE9")})), Frame(3, "TPE1", utf16),
                                 Frame(3, "WOAR", Text("http://x")), Frame(3, "TXXX", Join({{0}, Text("a"), {0}, Text("b")})),
                                 Frame(3, "COMM", comment), Frame(3, "TALB", utf16be),
                                 Frame(3, "TCON", Join({{0}, Text("Pop")}), 0x80),  // compressed: passed over
                                 {0, 0, 0, 0}}));                                    // padding
  EXPECT_EQ(Pairs(sound::ReadId3Tags(v23)),
            (Expected{{"TIT2", "Caf\xC3\xA9"}, {"TPE1", "S\xC3\xA9\xF0\x9F\x98\x80"}, {"COMM", "Nice"}, {"TALB", "Ok"}}));

  const Bytes v24 = Tag(4, Join({Frame(4, "TRCK", Join({{3}, Text("2/9")})), Frame(4, "TYER", Join({{0}, Bytes(200, '1')}))}));
  EXPECT_EQ(Pairs(sound::ReadId3Tags(v24)), (Expected{{"TRCK", "2/9"}, {"TYER", std::string(200, '1')}}));

  // Version 2.2: three-letter ids and three-byte sizes.
  const Bytes v22 = Tag(2, Join({Text("TT2"), {0, 0, 4, 0}, Text("Abc"), Text("COM"), {0, 0, 9, 0}, Text("eng"), {0},
                                 Text("Text")}));
  EXPECT_EQ(Pairs(sound::ReadId3Tags(v22)), (Expected{{"TIT2", "Abc"}, {"COMM", "Text"}}));

  // Unsynchronised: each 0xFF was followed by a zero that is not part of the text.
  const Bytes unsynced = Tag(3, Join({Text("TIT2"), {0, 0, 0, 3, 0, 0, 0, 0xFF, 0, 'b'}}), 0x80);
  EXPECT_EQ(Pairs(sound::ReadId3Tags(unsynced)), (Expected{{"TIT2", "\xC3\xBF" "b"}}));
}

TEST(Id3Tags, ReadsAnId3v1TagAtTheEnd) {
  Bytes v1(128, 0);
  const auto put = [&v1](size_t at, const std::string& text) { std::copy(text.begin(), text.end(), v1.begin() + at); };
  put(0, "TAG");
  put(3, "Title   ");
  put(33, "Artist");
  put(93, "1999");
  put(97, "Comment");
  v1[126] = 7;  // the track, after a zero
  v1[127] = 17;
  const Bytes file = Join({Bytes(300, 0x55), v1});
  EXPECT_EQ(Pairs(sound::ReadId3Tags(file)), (Expected{{"TIT2", "Title"},
                                                       {"TPE1", "Artist"},
                                                       {"TYER", "1999"},
                                                       {"COMM", "Comment"},
                                                       {"TRCK", "7"},
                                                       {"TCON", "17"}}));
}

TEST(Id3Tags, DamagedTagsGiveWhatCouldBeRead) {
  const Bytes whole = Tag(3, Join({Frame(3, "TIT2", Join({{0}, Text("First")})), Frame(3, "TPE1", Join({{0}, Text("Second")}))}));
  // Every cut of the tag: no fault, and never a frame that is not there.
  for (size_t length = 0; length < whole.size(); ++length) {
    const auto frames = sound::ReadId3Tags(std::span(whole).first(length));
    EXPECT_LE(frames.size(), 1u) << length;
    if (!frames.empty()) {
      EXPECT_EQ(frames[0].id, "TIT2");
    }
  }
  // A frame claiming more than the tag holds ends the reading.
  const Bytes lying = Tag(3, Join({Frame(3, "TIT2", Join({{0}, Text("Ok")})), Text("TPE1"), {0x7F, 0, 0, 0, 0, 0}, {0, 'x'}}));
  EXPECT_EQ(Pairs(sound::ReadId3Tags(lying)), (Expected{{"TIT2", "Ok"}}));
  // Empty frames and a UTF-16 text of an odd length.
  const Bytes odd = Tag(3, Join({Frame(3, "TIT2", {}), Frame(3, "TPE1", {1, 0xFF, 0xFE, 'a', 0, 'b'})}));
  EXPECT_EQ(Pairs(sound::ReadId3Tags(odd)), (Expected{{"TPE1", "a"}}));
}

TEST(Mp3File, DecodesTheSoundPastItsTag) {
  constexpr uint32_t kRate = 22050;
  const auto tone = swf::writer::SineWave(kRate, 440, kRate, 0.5);  // one second
  const Bytes mp3 = testsupport::Joined(testsupport::EncodePackets("libmp3lame", kRate, 1, tone));
  ASSERT_FALSE(mp3.empty());
  const Bytes file = Join({Tag(3, Frame(3, "TIT2", Join({{0}, Text("Tone")}))), mp3});

  const auto shape = sound::FindMp3Shape(file);
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->rate, kRate);
  EXPECT_EQ(shape->channels, 1);
  const auto sound = sound::DecodeMp3File(file);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->rate, kRate);
  // A second, with the encoder's delay and the last frame's padding.
  EXPECT_NEAR(static_cast<double>(sound->frames()) / kRate, 1.0, 0.1);
  EXPECT_NEAR(testsupport::ToneAmplitude(std::span(sound->samples).subspan(4000, 8192), kRate, 440) / 32767, 0.5, 0.05);

  // Anything that is no MP3 gives no sound.
  EXPECT_FALSE(sound::DecodeMp3File(Text("<html>not found</html>")));
  EXPECT_FALSE(sound::DecodeMp3File(Tag(3, {})));
  EXPECT_FALSE(sound::DecodeMp3File({}));
  // Cut anywhere, it decodes what is there.
  for (size_t length : {size_t{11}, size_t{40}, size_t{200}, file.size() / 2}) {
    const auto cut = sound::DecodeMp3File(std::span(file).first(length));
    if (cut) {
      EXPECT_LT(cut->frames(), sound->frames());
    }
  }
}

}  // namespace

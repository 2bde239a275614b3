/*
 * Turns the bodies of the sound tags into the structs of SoundTags.h, reading each field from a
 * BitReader in the order the tag lays it out. ReadShape decodes the byte of format, rate, sample
 * size and channels that DefineSound and both stream-head shapes share. ReadSoundInfo reads a
 * sound start's optional fields and is used by both StartSound forms and by each DefineButtonSound
 * entry. Running out of data is left to the reader's error flag, apart from the envelope count,
 * which is checked against the bytes left before it is used.
 */
#include "flash/swf/SoundTagReader.h"

namespace swf {

namespace {

// Each envelope point takes 8 bytes; the count is one byte, so at most 255.
constexpr size_t kEnvelopePointBytes = 8;

SoundShape ReadShape(BitReader& in, bool withFormat) {
  SoundShape shape;
  shape.format = static_cast<SoundFormat>(in.ub(4));
  // The four bits are consumed either way to keep the later fields in step; a shape without a
  // format field gets PcmLittle.
  if (!withFormat) shape.format = SoundFormat::PcmLittle;
  shape.rate = SoundRate(in.ub(2));
  shape.sixteenBit = in.flag();
  shape.stereo = in.flag();
  in.align();
  return shape;
}

}  // namespace

uint32_t SoundRate(unsigned code) {
  static constexpr uint32_t kRates[4] = {5512, 11025, 22050, 44100};
  // Masking with 3 keeps any code inside the table: code 6 gives index 2, 22050.
  return kRates[code & 3];
}

SoundInfo ReadSoundInfo(BitReader& in) {
  SoundInfo info;
  in.ub(2);  // reserved
  info.stop = in.flag();
  info.noMultiple = in.flag();
  const bool hasEnvelope = in.flag();
  const bool hasLoops = in.flag();
  const bool hasOutPoint = in.flag();
  const bool hasInPoint = in.flag();
  if (hasInPoint) info.inPoint = in.u32();
  if (hasOutPoint) info.outPoint = in.u32();
  if (hasLoops) info.loops = in.u16();
  if (hasEnvelope) {
    const size_t count = in.u8();
    // Example: count 255 needs 2040 bytes; with fewer left the reader fails before reserving, so a
    // bad count never sizes an allocation.
    if (count * kEnvelopePointBytes > in.remaining()) {
      in.fail();
      return info;
    }
    info.envelope.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      EnvelopePoint point;
      point.position = in.u32();
      point.left = in.u16();
      point.right = in.u16();
      info.envelope.push_back(point);
    }
  }
  return info;
}

std::shared_ptr<const SoundDefinition> ReadDefineSound(BitReader& in) {
  auto sound = std::make_shared<SoundDefinition>(in.u16());
  sound->shape = ReadShape(in, true);
  sound->sampleCount = in.u32();
  const auto data = in.bytes(in.remaining());
  sound->data.assign(data.begin(), data.end());
  return sound;
}

StartSoundTag ReadStartSound(BitReader& in, int version) {
  StartSoundTag tag;
  if (version == 1) {
    tag.soundId = in.u16();
  } else {
    tag.className = in.string();
  }
  tag.info = ReadSoundInfo(in);
  return tag;
}

SoundStreamHeadTag ReadSoundStreamHead(BitReader& in) {
  SoundStreamHeadTag head;
  head.playback = ReadShape(in, false);  // its first four bits are reserved
  head.stream = ReadShape(in, true);
  head.samplesPerBlock = in.u16();
  // The seek field only follows for MP3, and some films leave it out.
  if (head.stream.format == SoundFormat::Mp3 && in.remaining() >= 2) head.latencySeek = in.s16();
  return head;
}

StreamBlockData ReadSoundStreamBlock(BitReader& in) {
  const auto data = in.bytes(in.remaining());
  return std::make_shared<const std::vector<uint8_t>>(data.begin(), data.end());
}

ButtonSoundTag ReadDefineButtonSound(BitReader& in) {
  ButtonSoundTag tag;
  tag.buttonId = in.u16();
  // The four slots are filled in tag order; an id of 0 leaves its slot empty and has no sound info
  // after it.
  for (auto& sound : tag.sounds) {
    const uint16_t id = in.u16();
    // An id that ran out ends the tag, leaving the remaining slots empty.
    if (!in.ok()) break;
    if (id == 0) continue;
    StartSoundTag start;
    start.soundId = id;
    start.info = ReadSoundInfo(in);
    sound = std::move(start);
  }
  return tag;
}

}  // namespace swf

/*
 * Builds each video tag's body in a fresh BitWriter and hands it to the TagWriter under the tag's
 * code. Each function returns that TagWriter, so calls can chain.
 */
#include "flash/swf/writer/VideoWriter.h"

namespace swf::writer {

namespace {
constexpr uint16_t kDefineVideoStream = 60;
constexpr uint16_t kVideoFrame = 61;
}  // namespace

TagWriter& DefineVideoStream(TagWriter& tags, uint16_t characterId, const VideoStreamHeader& header) {
  BitWriter out;
  out.u16(characterId);
  out.u16(header.frameCount);
  out.u16(header.width);
  out.u16(header.height);
  // The four reserved bits, the three deblocking bits and the smoothing flag are written in this
  // order, before the codec byte.
  out.ub(0, 4);  // reserved
  out.ub(header.deblocking, 3);
  out.flag(header.smoothing);
  out.u8(header.codecId);
  return tags.tag(kDefineVideoStream, out.data());
}

TagWriter& VideoFrame(TagWriter& tags, uint16_t streamId, uint16_t frameNumber, std::span<const uint8_t> data) {
  BitWriter out;
  out.u16(streamId);
  out.u16(frameNumber);
  // The frame's bytes follow the stream id and frame number exactly as given, with no length
  // prefix of their own.
  out.bytes(data);
  return tags.tag(kVideoFrame, out.data());
}

}  // namespace swf::writer

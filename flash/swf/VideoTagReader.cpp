/*
 * Parses DefineVideoStream and VideoFrame tag bodies from a BitReader, and keeps a stream
 * definition's frames ordered by frame number for lookup. addFrame appends frames in any order,
 * with repeats allowed. putFramesInOrder must run before frameIndexAt, whose binary search needs
 * frames sorted by number.
 */
#include "flash/swf/VideoTagReader.h"

#include <algorithm>

namespace swf {

bool IsKnownVideoCodec(uint8_t code) {
  return code >= uint8_t(VideoCodec::SorensonH263) && code <= uint8_t(VideoCodec::ScreenVideo2);
}

// Returns the index of the last frame whose number is not above `number`, or -1 when there is no
// such frame or frames is empty. For example, with numbers {0, 3, 7} and number 5, upper_bound
// stops at 7 (index 2), giving 1.
int VideoStreamDefinition::frameIndexAt(int number) const {
  const auto after = std::upper_bound(frames.begin(), frames.end(), number,
                                      [](int n, const VideoFrameData& frame) { return n < frame.number; });
  return static_cast<int>(after - frames.begin()) - 1;
}

void VideoStreamDefinition::addFrame(uint16_t number, std::span<const uint8_t> data) {
  // The bytes are copied, so the frame keeps its data after the reader's buffer is gone.
  frames.push_back(VideoFrameData{number, std::vector<uint8_t>(data.begin(), data.end())});
}

void VideoStreamDefinition::putFramesInOrder() {
  const auto byNumber = [](const VideoFrameData& a, const VideoFrameData& b) { return a.number < b.number; };
  // When the numbers already strictly increase, the vector is left untouched.
  if (std::is_sorted(frames.begin(), frames.end(), byNumber) &&
      std::adjacent_find(frames.begin(), frames.end(), [](const auto& a, const auto& b) {
        return a.number == b.number;
      }) == frames.end()) {
    return;
  }
  // A stable sort keeps the arrival order among equal numbers, so unique keeps the first frame
  // added for each number: 2a, 1, 2b becomes 1, 2a.
  std::stable_sort(frames.begin(), frames.end(), byNumber);
  const auto repeats = std::unique(frames.begin(), frames.end(),
                                   [](const VideoFrameData& a, const VideoFrameData& b) { return a.number == b.number; });
  frames.erase(repeats, frames.end());
}
std::shared_ptr<VideoStreamDefinition> ReadDefineVideoStream(BitReader& in) {
  // The fields are read in tag order. After height, one byte holds 4 reserved bits, 3 deblocking
  // bits and the smoothing flag.
  auto stream = std::make_shared<VideoStreamDefinition>(in.u16());
  stream->declaredFrameCount = in.u16();
  stream->width = in.u16();
  stream->height = in.u16();
  in.ub(4);  // reserved
  stream->deblocking = static_cast<uint8_t>(in.ub(3));
  stream->smoothing = in.flag();
  // The codec id is stored as read. It is not checked against IsKnownVideoCodec here.
  stream->codecId = in.u8();
  return stream;
}

VideoFrameTag ReadVideoFrame(BitReader& in) {
  VideoFrameTag tag;
  tag.streamId = in.u16();
  tag.frameNumber = in.u16();
  // The frame data is every byte left in the tag.
  tag.data = in.bytes(in.remaining());
  return tag;
}

}  // namespace swf

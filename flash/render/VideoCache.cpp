#include "flash/render/VideoCache.h"

namespace flash::render {

namespace {
// Serials of one playback stay below this, so those of the next never meet them.
constexpr uint64_t kSerialSpan = uint64_t(1) << 32;
}  // namespace

VideoCache::Shown VideoCache::show(uint64_t key, const swf::VideoStreamDefinition& stream, int number) {
  Entry& entry = entries_[key];
  entry.used = true;
  // A film loaded over another may put a new stream where an old one was:
  // the frame storage tells them apart as well as the address.
  entry.file.reset();
  if (!entry.playback || entry.stream != &stream || entry.frames != stream.frames.data() ||
      entry.frameCount != stream.frames.size()) {
    entry.stream = &stream;
    entry.frames = stream.frames.data();
    entry.frameCount = stream.frames.size();
    entry.playback = std::make_unique<video::VideoPlayback>(stream);
    entry.serialBase = nextSerialBase_;
    nextSerialBase_ += kSerialSpan;
  }
  const QImage& picture = entry.playback->show(stream.frameIndexAt(number));
  if (picture.isNull()) return {};
  return {&picture, entry.serialBase + entry.playback->serial()};
}

VideoCache::Shown VideoCache::show(uint64_t key, const video::VideoFeed& feed) {
  Entry& entry = entries_[key];
  entry.used = true;
  entry.playback.reset();
  entry.stream = nullptr;
  if (!feed.file) return {};
  if (!entry.file || entry.file->bytes() != feed.file) {
    entry.file = video::FlvPlayback::open(feed.file);
    entry.serialBase = nextSerialBase_;
    nextSerialBase_ += kSerialSpan;
  }
  if (!entry.file) return {};
  const QImage& picture = entry.file->pictureAt(feed.timeMs);
  if (picture.isNull()) return {};
  return {&picture, entry.serialBase + entry.file->pictureSerial()};
}

void VideoCache::startFrame() {
  for (auto& [key, entry] : entries_) entry.used = false;
}

void VideoCache::endFrame() {
  std::erase_if(entries_, [](const auto& item) { return !item.second.used; });
}

}  // namespace flash::render

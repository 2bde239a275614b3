#pragma once
// Reads FLV files, the format NetStream plays: a header, then tags of audio,
// video and script data, each with its time. Nothing is trusted: a file cut
// short or broken mid-way gives the tags read before the damage.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace video {

// A value of the script data (AMF0) that FLV files carry, as onMetaData
// receives it: numbers, booleans, strings, dates (milliseconds), objects and
// arrays, null and undefined.
struct FlvValue {
  enum class Kind { Number, Boolean, String, Object, Array, Null, Undefined, Date };
  Kind kind = Kind::Undefined;
  double number = 0;  // Number, Date
  bool boolean = false;
  std::string text;
  // Array: the values in order. Object (and ECMA arrays): the members'
  // values in file order, `names[i]` naming `elements[i]`.
  std::vector<FlvValue> elements;
  std::vector<std::string> names;
  // The member called `name`; null when none is.
  const FlvValue* member(std::string_view name) const;
};

struct FlvVideoTag {
  uint32_t time = 0;     // milliseconds
  bool keyFrame = false;
  uint8_t codecId = 0;   // as in the film's video streams (2 H.263, 3, 4, 5, 6)
  std::span<const uint8_t> data;  // the codec's frame, adjust byte (VP6) already taken off
  uint8_t cutRight = 0;   // VP6: pixels the picture has past the size meant
  uint8_t cutBottom = 0;
};

struct FlvAudioTag {
  uint32_t time = 0;
  uint8_t format = 0;   // as the film's sound formats (0..3 PCM, ADPCM, MP3...)
  uint8_t rateCode = 0;
  bool sixteenBit = false;
  bool stereo = false;
  std::span<const uint8_t> data;
};

struct FlvScriptTag {
  uint32_t time = 0;
  std::string name;              // "onMetaData", "onCuePoint"...
  std::vector<FlvValue> values;  // what follows the name
};

struct FlvFile {
  bool hasAudio = false;
  bool hasVideo = false;
  std::vector<FlvVideoTag> video;   // in file order
  std::vector<FlvAudioTag> audio;
  std::vector<FlvScriptTag> scripts;
  bool complete = false;  // every tag up to the end was whole
};

// The tags' data point into `bytes`, which must outlive the result. Null
// when the bytes do not start as an FLV file.
std::unique_ptr<FlvFile> ReadFlv(std::span<const uint8_t> bytes);

}  // namespace video

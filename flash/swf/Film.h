#pragma once
// A film read from bytes: header, dictionary of characters and the main
// timeline's frames. ReadFilm never throws and never trusts a length or count
// from the film; what could be read is returned with notes on what could not.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "flash/swf/ControlTags.h"
#include "flash/swf/Definitions.h"
#include "flash/swf/Records.h"

namespace swf {

enum class Compression { None, Zlib, Lzma };  // signatures "FWS", "CWS", "ZWS"

struct FilmHeader {
  Compression compression = Compression::None;
  uint8_t version = 0;
  uint32_t fileLength = 0;  // as declared: the length of the whole film uncompressed
  Rect frameSize;           // twips
  uint16_t frameRate = 0;   // 8.8 fixed point frames per second
  uint16_t frameCount = 0;  // as declared; the main timeline holds what was read

  double framesPerSecond() const { return frameRate / 256.0; }
};

struct FileAttributesTag {
  bool useDirectBlit = false;
  bool useGpu = false;
  bool hasMetadata = false;
  bool actionScript3 = false;
  bool useNetwork = false;
};

// Definitions (shapes, sprites) are read only at the film's top level; inside
// a sprite they are skipped, as sprites hold only control tags.
struct Film {
  FilmHeader header;
  std::optional<FileAttributesTag> fileAttributes;
  // ScriptLimits: how deep script calls may nest, counting the outermost run.
  std::optional<uint16_t> maxRecursionDepth;
  bool hasDoAbc = false;  // the film carries ActionScript 3 byte code (DoABC), which is not played
  Dictionary dictionary;
  FrameList frames;  // the main timeline; at least one frame
  // Names that ExportAssets gave characters, for scripts that attach them.
  std::map<std::string, uint16_t> exports;
  // Class names that SymbolClass gave characters (version 9 on).
  std::map<std::string, uint16_t> symbolClasses;

  // The character exported under `name`, matched without regard to ASCII
  // case before version 7 as those players did; nullopt when none is.
  std::optional<uint16_t> exportedCharacter(std::string_view name) const;

  std::vector<uint16_t> tagCodesSeen;         // each code once, in order of first appearance
  std::vector<uint16_t> unsupportedTagCodes;  // the seen codes that were skipped
  // Problems met while reading ("tag 2 at offset 123 overruns its frame"...).
  // A film with problems still plays what could be read.
  std::vector<std::string> problems;
  bool truncated = false;  // the data ended before the End tag
  // How many bytes of the uncompressed film were available to read (the
  // 8-byte start included): at most the declared length or the limit.
  size_t availableLength = 0;
  // The length of the film as it was read, compressed or not.
  size_t fileBytes = 0;

  bool usesActionScript3() const {
    return hasDoAbc || (fileAttributes && fileAttributes->actionScript3);
  }
};

struct ReadLimits {
  // The most bytes a film may decompress to, whatever its header declares.
  uint32_t maxFilmBytes = 256u * 1024u * 1024u;
};

struct ReadResult {
  std::shared_ptr<const Film> film;  // null when the bytes are not a film
  std::string error;                 // why not, when film is null
};

ReadResult ReadFilm(std::span<const uint8_t> bytes, const ReadLimits& limits = {});
// Reads a whole file (at most limits.maxFilmBytes of it) and then the film.
ReadResult ReadFilmFile(const std::string& path, const ReadLimits& limits = {});

}  // namespace swf

/*
 * Turns the bytes of a film into a Film. ReadFilm checks the 8-byte start and picks the body: raw,
 * zlib or LZMA, bounded by the declared length and the limit. It reads the stage header, then
 * hands the tag stream to TagStreamReader. That reader walks tags by their length headers, gives
 * each body its own bounded reader, and sends each code to a per-kind reader. JPEG tables,
 * still-writable fonts and video streams, button state and the seen codes live in the reader for
 * the whole pass, nested sprites included; finishVideos must run after the last tag.
 */
#include <bitset>
#include <fstream>
#include <unordered_map>

#include "flash/swf/ActionReader.h"
#include "flash/swf/BitReader.h"
#include "flash/swf/BitmapTagReader.h"
#include "flash/swf/ButtonTagReader.h"
#include "flash/swf/ControlTagReader.h"
#include "flash/swf/Decompress.h"
#include "flash/swf/Film.h"
#include "flash/swf/FontTagReader.h"
#include "flash/swf/MorphShapeReader.h"
#include "flash/swf/RecordReader.h"
#include "flash/swf/ShapeReader.h"
#include "flash/swf/SoundDefinitions.h"
#include "flash/swf/SoundTagReader.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/TextTagReader.h"
#include "flash/swf/VideoTagReader.h"

namespace swf {

namespace {

// Offsets in problem notes count from the film's first byte, so the first tag after the stage
// header sits past these 8 bytes.
constexpr size_t kHeaderBytes = 8;  // signature, version, file length
constexpr uint16_t kDoAbcDefine = 72;  // the early form of DoABC

// One instance reads the whole film, recursing into sprites through readSprite, so its maps and
// bitset span every timeline.
class TagStreamReader {
 public:
  explicit TagStreamReader(Film& film) : film_(film) {}

  // Reads tags into `frames` until End or the data ends; true when End was met.
  // `offset` is where `in` starts in the uncompressed film (for messages).
  bool readTimeline(BitReader& in, FrameList& frames, int nesting, size_t offset) {
    // Control tags gather in `pending` until a ShowFrame closes the frame.
    Frame pending;
    bool ended = false;
    while (!in.atEnd()) {
      const size_t tagOffset = offset + in.position();
      // The low 6 bits are the length and the upper 10 the code: 0x0085 gives code 2 and length 5,
      // while a length field of 0x3F means the real length follows as a u32.
      const uint16_t codeAndLength = in.u16();
      size_t length = codeAndLength & 0x3F;
      const uint16_t code = codeAndLength >> 6;
      if (length == 0x3F) length = in.u32();  // long header
      // A header cut off by the end of the data shows as a failed reader here; the frames read so
      // far are kept.
      if (!in.ok()) {
        problem("the tag header at offset " + std::to_string(tagOffset) + " is cut short");
        break;
      }
      // A length beyond what remains ends the whole timeline: the next tag's start cannot be known
      // without it.
      if (length > in.remaining()) {
        problem(describe(code, tagOffset) + " declares " + std::to_string(length) + " bytes but only " +
                std::to_string(in.remaining()) + " remain");
        break;
      }
      // Noted before the End check, so End itself appears in tagCodesSeen.
      noteCode(code);
      const size_t bodyOffset = offset + in.position();
      // Each tag's reader sees only its own `length` bytes; a body that reads too far fails in
      // `body`, where checked() sees it.
      BitReader body = in.sub(length);
      // Any bytes after End are left unread.
      if (code == End) {
        ended = true;
        break;
      }
      if (code == ShowFrame) {
        frames.frames.push_back(std::move(pending));
        pending = Frame{};
        continue;
      }
      readTag(code, body, pending, frames, nesting, tagOffset, bodyOffset);
    }
    // Tags after the last ShowFrame are never shown, except that a timeline
    // without any ShowFrame still has its one frame.
    if (frames.frames.empty()) frames.frames.push_back(std::move(pending));
    // False means the data ran out or a bad header stopped reading; ReadFilm turns that into
    // `truncated`.
    return ended;
  }

 private:
  void readTag(uint16_t code, BitReader& body, Frame& frame, FrameList& timeline, int nesting, size_t tagOffset,
               size_t bodyOffset) {
    // Definition tags pass through definitionAllowed, so inside a sprite they are skipped with a
    // note; control tags are read at any depth.
    switch (code) {
      case DefineSound:
      case StartSound:
      case StartSound2:
      case DefineButtonSound:
      case SoundStreamHead:
      case SoundStreamHead2:
      case SoundStreamBlock:
        readSoundTag(code, body, frame, timeline, nesting, tagOffset);
        return;
      case DefineShape:
      case DefineShape2:
      case DefineShape3:
      case DefineShape4:
        if (definitionAllowed(code, nesting, tagOffset)) readShape(code, body, tagOffset);
        return;
      case DefineSprite:
        if (definitionAllowed(code, nesting, tagOffset)) readSprite(body, nesting, tagOffset, bodyOffset);
        return;
      case DefineBits:
      case DefineBitsJPEG2:
      case DefineBitsJPEG3:
      case DefineBitsJPEG4:
      case DefineBitsLossless:
      case DefineBitsLossless2:
        if (definitionAllowed(code, nesting, tagOffset)) readBitmap(code, body, tagOffset);
        return;
      // Unlike other definitions, a JPEGTables inside a sprite or after the first is dropped
      // without a problem note.
      case JPEGTables:
        // Shared by every DefineBits that follows; the first one is the film's.
        if (nesting == 0 && jpegTables_.empty()) {
          const auto tables = body.bytes(body.remaining());
          jpegTables_.assign(tables.begin(), tables.end());
        }
        return;
      case DefineMorphShape:
      case DefineMorphShape2:
        if (definitionAllowed(code, nesting, tagOffset)) readMorphShape(code, body, tagOffset);
        return;
      case DefineFont:
      case DefineFont2:
      case DefineFont3:
      case DefineFontInfo:
      case DefineFontInfo2:
      case DefineText:
      case DefineText2:
      case DefineEditText:
        if (definitionAllowed(code, nesting, tagOffset)) readTextTag(code, body, tagOffset);
        return;
      case DefineButton:
      case DefineButton2:
        if (definitionAllowed(code, nesting, tagOffset)) readButton(code, body, tagOffset);
        return;
      case DefineButtonCxform:
        // Inside a sprite, && skips applyColorTransforms, so only the nesting problem is noted.
        if (definitionAllowed(code, nesting, tagOffset) && !buttons_.applyColorTransforms(body)) {
          problem(describe(code, tagOffset) + " names no DefineButton and was skipped");
        }
        return;
      case DefineScalingGrid:
        if (definitionAllowed(code, nesting, tagOffset)) {
          // The id and rect are read first and checked once; the dictionary keeps the first grid
          // given per id.
          const uint16_t id = body.u16();
          const Rect grid = ReadRect(body);
          if (checked(body, code, tagOffset)) film_.dictionary.addScalingGrid(id, grid);
        }
        return;
      case DefineVideoStream:
        if (definitionAllowed(code, nesting, tagOffset)) readVideoStream(body, tagOffset);
        return;
      case VideoFrame:
        // Allowed in sprites too: a video placed in a clip gets its frames there.
        readVideoFrame(body, tagOffset);
        return;
      case DoAction:
        // DoAction is read at any depth, into the frame where it stands.
        readDoAction(body, frame, tagOffset);
        return;
      case DoInitAction:
        if (definitionAllowed(code, nesting, tagOffset)) {
          // The sprite id is not looked up here; the pair lands in the frame where the tag stands.
          const uint16_t spriteId = body.u16();
          ActionBlock block = ReadActions(body);
          // A cut-short block is still kept with what it holds.
          if (block.truncated) problem(describe(code, tagOffset) + " ends inside its actions");
          frame.initActions.emplace_back(spriteId, std::move(block));
        }
        return;
      case PlaceObject:
      case PlaceObject2:
      case PlaceObject3: {
        // PlaceObject, PlaceObject2 and PlaceObject3 map to 1, 2 and 3.
        const int version = code == PlaceObject ? 1 : code == PlaceObject2 ? 2 : 3;
        auto tag = ReadPlaceObject(body, version, film_.header.version);
        // A malformed placement is dropped whole rather than added half-read.
        if (checked(body, code, tagOffset)) frame.tags.emplace_back(std::move(tag));
        return;
      }
      case RemoveObject:
      case RemoveObject2: {
        const auto tag = ReadRemoveObject(body, code == RemoveObject ? 1 : 2);
        if (checked(body, code, tagOffset)) frame.tags.emplace_back(tag);
        return;
      }
      case SetBackgroundColor: {
        const auto tag = ReadSetBackgroundColor(body);
        if (checked(body, code, tagOffset)) frame.tags.emplace_back(tag);
        return;
      }
      case FrameLabel: {
        auto label = ReadFrameLabel(body);
        if (checked(body, code, tagOffset)) frame.labels.push_back(std::move(label));
        return;
      }
      case FileAttributes: {
        const auto tag = ReadFileAttributes(body);
        // Inside a sprite the tag is read and checked, then dropped without a note.
        if (checked(body, code, tagOffset) && nesting == 0) film_.fileAttributes = tag;
        return;
      }
      case ScriptLimits: {
        const uint16_t depth = body.u16();
        body.u16();  // the timeout in seconds; the player keeps its own bound
        // A later ScriptLimits overwrites an earlier one, at any nesting.
        if (checked(body, code, tagOffset)) film_.maxRecursionDepth = depth;
        return;
      }
      case ExportAssets:
        // The first name given wins; the names are film-wide wherever the tag stands.
        for (auto& [id, name] : ReadExportAssets(body)) film_.exports.emplace(std::move(name), id);
        return;
      case SymbolClass:
        // Laid out as ExportAssets is: characters with the class names they
        // are known by (StartSound2 names its sound so).
        for (auto& [id, name] : ReadExportAssets(body)) film_.symbolClasses.emplace(std::move(name), id);
        return;
      // Either form only sets the flag; the byte code itself is skipped.
      case DoABC:
      case kDoAbcDefine:
        film_.hasDoAbc = true;
        return;
      default:
        return;  // skipped by its length
    }
  }

  void readShape(uint16_t code, BitReader& body, size_t tagOffset) {
    // DefineShape to DefineShape4 map to versions 1 to 4.
    const int version = code == DefineShape ? 1 : code == DefineShape2 ? 2 : code == DefineShape3 ? 3 : 4;
    auto shape = ReadShapeDefinition(body, version);
    // A shape whose body overran is dropped whole.
    if (checked(body, code, tagOffset)) addCharacter(std::move(shape), code, tagOffset);
  }

  void readBitmap(uint16_t code, BitReader& body, size_t tagOffset) {
    std::string refusal;
    auto bitmap = ReadBitmapTag(code, body, jpegTables_, refusal);
    // A refusal is noted instead of the checked() note, so one problem is recorded, not two.
    if (!refusal.empty()) {
      problem(describe(code, tagOffset) + " " + refusal + " and was skipped");
      return;
    }
    // A null bitmap with no refusal and a sound body is dropped without a note.
    if (checked(body, code, tagOffset) && bitmap) addCharacter(std::move(bitmap), code, tagOffset);
  }

  void readMorphShape(uint16_t code, BitReader& body, size_t tagOffset) {
    auto morph = ReadMorphShapeDefinition(body, code == DefineMorphShape ? 1 : 2);
    if (checked(body, code, tagOffset)) addCharacter(std::move(morph), code, tagOffset);
  }

  void readTextTag(uint16_t code, BitReader& body, size_t tagOffset) {
    std::string note;
    if (code == DefineFont || code == DefineFont2 || code == DefineFont3) {
      // DefineFont, DefineFont2 and DefineFont3 map to 1, 2 and 3.
      auto font = ReadFontDefinition(body, code == DefineFont ? 1 : code == DefineFont2 ? 2 : 3, note);
      if (!checked(body, code, tagOffset)) return;
      // Kept writable until the film is read: a DefineFontInfo may follow.
      fonts_[font->id] = font;
      addCharacter(std::move(font), code, tagOffset);
    } else if (code == DefineFontInfo || code == DefineFontInfo2) {
      const auto font = fonts_.find(ReadFontInfoFontId(body));
      if (font == fonts_.end()) {
        problem(describe(code, tagOffset) + " names no font read before it and was skipped");
        return;
      }
      // Changes the font in place; the dictionary holds the same object, so the info shows there
      // too.
      ReadFontInfo(body, code == DefineFontInfo ? 1 : 2, *font->second, note);
    } else if (code == DefineEditText) {
      auto field = ReadEditTextDefinition(body);
      if (checked(body, code, tagOffset)) addCharacter(std::move(field), code, tagOffset);
    } else {
      auto text = ReadTextDefinition(body, code == DefineText ? 1 : 2);
      if (!checked(body, code, tagOffset)) return;
      // Glyphs are looked up among fonts already in the dictionary, so a font defined after this
      // text counts as missing.
      note = DescribeMissingGlyphs(*text, film_.dictionary);
      addCharacter(std::move(text), code, tagOffset);
    }
    // One note per tag, whether it came from a font reader or the missing-glyph check.
    if (!note.empty()) problem(describe(code, tagOffset) + ": " + note);
  }

  void readSoundTag(uint16_t code, BitReader& body, Frame& frame, FrameList& timeline, int nesting,
                    size_t tagOffset) {
    switch (code) {
      case DefineSound:
        if (definitionAllowed(code, nesting, tagOffset)) {
          auto sound = ReadDefineSound(body);
          if (checked(body, code, tagOffset)) addCharacter(std::move(sound), code, tagOffset);
        }
        return;
      case StartSound:
      case StartSound2: {
        auto tag = ReadStartSound(body, code == StartSound ? 1 : 2);
        if (checked(body, code, tagOffset)) frame.sounds.push_back(std::move(tag));
        return;
      }
      case DefineButtonSound:
        if (definitionAllowed(code, nesting, tagOffset) && !buttons_.applySounds(body)) {
          problem(describe(code, tagOffset) + " names no button read before it and was skipped");
          return;
        }
        checked(body, code, tagOffset);
        return;
      case SoundStreamHead:
      case SoundStreamHead2: {
        const auto head = ReadSoundStreamHead(body);
        if (!checked(body, code, tagOffset)) return;
        // Each FrameList, the main one and each sprite's, keeps its first stream head.
        if (timeline.streamHead) {
          problem(describe(code, tagOffset) + " is a second stream head in its timeline and was skipped");
        } else {
          timeline.streamHead = head;
        }
        return;
      }
      case SoundStreamBlock:
        // One block a frame; a second in the same frame replaces nothing.
        if (!frame.streamBlock) frame.streamBlock = ReadSoundStreamBlock(body);
        return;
      default:
        return;
    }
  }

  void readVideoStream(BitReader& body, size_t tagOffset) {
    auto stream = ReadDefineVideoStream(body);
    if (!checked(body, DefineVideoStream, tagOffset)) return;
    // An unknown codec is only noted; the stream is still added.
    if (!IsKnownVideoCodec(stream->codecId)) {
      problem(describe(DefineVideoStream, tagOffset) + " uses unknown codec " + std::to_string(stream->codecId) +
              "; it will draw nothing");
    }
    // Kept writable until the film is read: its frames follow.
    if (!videos_.contains(stream->id)) videos_[stream->id] = stream;
    addCharacter(std::move(stream), DefineVideoStream, tagOffset);
  }

  void readVideoFrame(BitReader& body, size_t tagOffset) {
    const VideoFrameTag tag = ReadVideoFrame(body);
    if (!checked(body, VideoFrame, tagOffset)) return;
    const auto stream = videos_.find(tag.streamId);
    if (stream == videos_.end()) {
      problem(describe(VideoFrame, tagOffset) + " names no video stream read before it and was skipped");
      return;
    }
    // Frames are added in arrival order; finishVideos sorts them afterwards.
    stream->second->addFrame(tag.frameNumber, tag.data);
  }

 public:
  // Once every tag is read: video frames in number order.
  void finishVideos() {
    // Run once, after the last tag, so frames from sprites anywhere in the film are included.
    for (auto& [id, stream] : videos_) stream->putFramesInOrder();
  }

 private:
  void readButton(uint16_t code, BitReader& body, size_t tagOffset) {
    // buttons_ is the same object that later DefineButtonCxform and DefineButtonSound tags go
    // through.
    auto button = buttons_.read(body, code == DefineButton ? 1 : 2);
    if (checked(body, code, tagOffset)) addCharacter(std::move(button), code, tagOffset);
  }

  // Actions cut short keep what came before the fault.
  void readDoAction(BitReader& body, Frame& frame, size_t tagOffset) {
    ActionBlock block = ReadActions(body);
    if (block.truncated) problem(describe(DoAction, tagOffset) + " ends inside its actions");
    frame.actions.push_back(std::move(block));
    // Records how many display tags came before this DoAction in its frame: one after two
    // PlaceObject tags records 2.
    frame.actionPlaces.push_back(frame.tags.size());
  }

  void readSprite(BitReader& body, int nesting, size_t tagOffset, size_t bodyOffset) {
    // The id and declared frame count are read before the check, so a body shorter than 4 bytes
    // drops the sprite.
    auto sprite = std::make_shared<SpriteDefinition>(body.u16());
    sprite->declaredFrameCount = body.u16();
    if (!checked(body, DefineSprite, tagOffset)) return;
    // The bytes left after the 4-byte sprite header: a well-formed tag of length 100 gives 96.
    sprite->tagBytes = static_cast<uint32_t>(body.remaining());
    // A nested DefineSprite meets definitionAllowed at nesting 1, so the recursion goes one level
    // deep at most; a sprite without End keeps what was read.
    readTimeline(body, sprite->frames, nesting + 1, bodyOffset + body.position());
    // Added only after its timeline is read, so the id enters the dictionary once its frames
    // exist.
    addCharacter(std::move(sprite), DefineSprite, tagOffset);
  }

  // Sprites hold only control tags: a definition inside one is skipped.
  bool definitionAllowed(uint16_t code, int nesting, size_t tagOffset) {
    if (nesting == 0) return true;
    problem(describe(code, tagOffset) + " inside a sprite is skipped");
    return false;
  }

  // Only a failed read counts; bytes left unread in the body are not a problem.
  bool checked(const BitReader& body, uint16_t code, size_t tagOffset) {
    if (body.ok()) return true;
    problem(describe(code, tagOffset) + " is malformed and was skipped");
    return false;
  }

  void addCharacter(std::shared_ptr<const Character> character, uint16_t code, size_t tagOffset) {
    const uint16_t id = character->id;
    // The dictionary refuses a repeated id and keeps the first definition.
    if (!film_.dictionary.add(std::move(character))) {
      problem(describe(code, tagOffset) + " reuses character id " + std::to_string(id) + " and was skipped");
    }
  }

  void noteCode(uint16_t code) {
    // A code is at most 0xFFFF >> 6 = 1023, so it always fits the 1024-bit set.
    if (seen_.test(code)) return;
    seen_.set(code);
    film_.tagCodesSeen.push_back(code);
    if (!IsSupportedTag(code)) film_.unsupportedTagCodes.push_back(code);
  }

  static std::string describe(uint16_t code, size_t offset) {
    // For code 2 at offset 8 this gives the tag's name followed by " (tag 2) at offset 8".
    return std::string(TagName(code)) + " (tag " + std::to_string(code) + ") at offset " + std::to_string(offset);
  }

  void problem(std::string text) {
    // A broken film can repeat the same fault endlessly; a few notes tell enough.
    constexpr size_t kMostProblems = 100;
    // Notes past the hundredth are dropped silently.
    if (film_.problems.size() < kMostProblems) film_.problems.push_back(std::move(text));
  }

  Film& film_;
  ButtonTagReader buttons_;
  // Writable views of fonts in the dictionary, kept only while reading so DefineFontInfo can fill
  // them in.
  std::unordered_map<uint16_t, std::shared_ptr<FontDefinition>> fonts_;
  // Empty until the first top-level JPEGTables.
  std::vector<uint8_t> jpegTables_;
  // Writable views of video streams, so VideoFrame tags read later can add to them.
  std::unordered_map<uint16_t, std::shared_ptr<VideoStreamDefinition>> videos_;
  std::bitset<1024> seen_;  // tag codes are 10 bits
};

// The caller passes at least 4 bytes: 00 01 00 00 gives 256.
uint32_t littleEndian32(std::span<const uint8_t> bytes) {
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

}  // namespace

ReadResult ReadFilm(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  ReadResult result;
  // Fewer than 8 bytes cannot hold the signature, version and length.
  if (bytes.size() < kHeaderBytes) {
    result.error = "The file is too short to be a Flash film.";
    return result;
  }
  auto film = std::make_shared<Film>();
  FilmHeader& header = film->header;
  const char first = static_cast<char>(bytes[0]);
  if (first == 'F') header.compression = Compression::None;
  else if (first == 'C') header.compression = Compression::Zlib;
  else if (first == 'Z') header.compression = Compression::Lzma;
  // Only 'F', 'C' or 'Z' followed by "WS" passes.
  if (!(first == 'F' || first == 'C' || first == 'Z') || bytes[1] != 'W' || bytes[2] != 'S') {
    result.error = "The file is not a Flash film.";
    return result;
  }
  // The version byte is taken as it stands, with no range check.
  header.version = bytes[3];
  header.fileLength = littleEndian32(bytes.subspan(4, 4));

  // The body follows the first 8 bytes. Compressed bodies are bounded by the
  // declared length and by the limit, whichever is smaller.
  const size_t maxBody = limits.maxFilmBytes > kHeaderBytes ? limits.maxFilmBytes - kHeaderBytes : 0;
  // A declared length of 1000 leaves 992 for the body; a declared length under 8 gives 0.
  const size_t declaredBody = header.fileLength > kHeaderBytes ? header.fileLength - kHeaderBytes : 0;
  std::vector<uint8_t> decompressed;
  std::span<const uint8_t> body;
  std::string decompressionProblem;
  if (header.compression == Compression::None) {
    // An uncompressed body ignores the declared length: every byte after the header is read, up to
    // maxBody.
    body = bytes.subspan(kHeaderBytes, std::min(bytes.size() - kHeaderBytes, maxBody));
  } else {
    Decompressed out;
    if (header.compression == Compression::Zlib) {
      // With a declared length of 1000 and the default limit, at most 992 bytes are inflated.
      out = InflateZlib(bytes.subspan(kHeaderBytes), std::min(declaredBody, maxBody));
    } else {
      // "ZWS": 4 bytes of compressed length (not needed: the data runs to the
      // end of the file), 5 property bytes, then raw LZMA data.
      constexpr size_t kLzmaHeaderBytes = kHeaderBytes + 4 + 5;
      // 17 bytes: the 8-byte start, 4 of compressed length and 5 of properties.
      if (bytes.size() < kLzmaHeaderBytes) {
        result.error = "The film's header is incomplete.";
        return result;
      }
      // The properties are bytes 12 to 16, after the compressed length at 8 to 11; the data starts
      // at 17.
      out = DecompressLzma(bytes.subspan<12, 5>(), bytes.subspan(kLzmaHeaderBytes), std::min(declaredBody, maxBody));
    }
    decompressed = std::move(out.data);
    body = decompressed;
    // A partial result is still read; the error is kept for a note or the final message.
    if (!out.complete) decompressionProblem = out.error;
  }

  // Counts the 8-byte start, so a 992-byte body gives 1000.
  film->availableLength = kHeaderBytes + body.size();
  film->fileBytes = bytes.size();
  BitReader in(body);
  // Stage size, rate and count open the body, before any tag.
  header.frameSize = ReadRect(in);
  header.frameRate = in.u16();
  header.frameCount = in.u16();
  if (!in.ok()) {
    // When decompression failed, that cause is given in place of a bare incomplete-header message.
    result.error = decompressionProblem.empty() ? "The film's header is incomplete."
                                                : "The film could not be decompressed: " + decompressionProblem + ".";
    return result;
  }
  // The film is still read; the decompression fault becomes its first problem.
  if (!decompressionProblem.empty()) film->problems.push_back(decompressionProblem);

  TagStreamReader tags(*film);
  // Starting at offset 8 makes tag offsets positions in the uncompressed film.
  const bool ended = tags.readTimeline(in, film->frames, 0, kHeaderBytes);
  tags.finishVideos();
  // A film that never met End is still returned, marked truncated.
  film->truncated = !ended;
  result.film = std::move(film);
  return result;
}

ReadResult ReadFilmFile(const std::string& path, const ReadLimits& limits) {
  ReadResult result;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    result.error = "The file cannot be opened.";
    return result;
  }
  std::vector<uint8_t> bytes;
  constexpr size_t kBlock = 1 << 20;
  // Reads 1 MiB blocks up to the limit; a larger file is cut there, and ReadFilm then finds the
  // data ending early.
  while (file && bytes.size() < limits.maxFilmBytes) {
    const size_t used = bytes.size();
    const size_t want = std::min<size_t>(kBlock, limits.maxFilmBytes - used);
    bytes.resize(used + want);
    file.read(reinterpret_cast<char*>(bytes.data() + used), static_cast<std::streamsize>(want));
    // Shrinks to what the read actually gave, so a short last block leaves no zero bytes behind.
    bytes.resize(used + static_cast<size_t>(file.gcount()));
  }
  // Only bad() is an error; the failure flag set by reaching the end of the file is the expected
  // end.
  if (file.bad()) {
    result.error = "The file cannot be read.";
    return result;
  }
  return ReadFilm(bytes, limits);
}

}  // namespace swf

/*
 * Runs the plyvanto-render command line. RunRenderCommand sends the arguments to help, to --info
 * (PrintInfo), to --trace (RunTraceCommand, then PrintTrace), or by default parses a RenderRequest
 * for Render. Each path reads the film through ReadFilm and returns 1 when it cannot; argument
 * problems go through UsageError and return 2. Render ticks the film the asked number of times and
 * draws one frame at PictureSize. PrintTrace hands the film to RunForTrace with an optional audio
 * buffer and InputFeed, then writes the lines, the sound and any cut-short message.
 */
#include "flash/tools/RenderCommand.h"

#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <cmath>
#include <filesystem>
#include <optional>

#include "flash/movie/Movie.h"
#include "flash/render/FrameRenderer.h"
#include "flash/sound/Mixer.h"
#include "flash/sound/WavFile.h"
#include "flash/swf/Film.h"
#include "flash/swf/FilmTwips.h"
#include "flash/swf/TagCodes.h"
#include "flash/tools/InputFeed.h"
#include "flash/tools/TraceRun.h"

namespace flash::tools {

namespace {

// Bounds --width and --height and clamps every computed picture side.
constexpr int kLargestSide = 8192;
// Ticks are cheap but not free: a bound keeps any request finite.
constexpr long kMostTicks = 100000;
// Film sizes are kept in twips; dividing by this gives pixels.
constexpr double kTwipsPerPixel = swf::kFilmTwipsPerPixel;

const char* kUsage =
    "usage: plyvanto-render FILM OUT.png [--frame N] [--width W --height H | --size N] [--quality low|medium|high]"
    " | plyvanto-render --info FILM | plyvanto-render --trace FILM [--frames N] [--audio OUT.wav] [--input IN.json]"
    " | plyvanto-render --help";

const char* kHelp =
    "Usage: plyvanto-render FILM OUT.png [OPTIONS]\n"
    "       plyvanto-render --info FILM\n"
    "       plyvanto-render --trace FILM [--frames N] [--audio OUT.wav] [--input IN.json]\n"
    "\n"
    "Draws a frame of a Flash film (SWF) into a PNG picture, describes a film,\n"
    "or prints what a film traces.\n"
    "\n"
    "  --frame N         the frame after N ticks from the start (default 0, the first)\n"
    "  --width W         the picture's width; the height follows the film's shape\n"
    "  --height H        the picture's height; the width follows the film's shape\n"
    "  --size N          the picture's longer side, for thumbnails (1 to 2048)\n"
    "  --quality Q       low (no smoothing), medium or high (default)\n"
    "  --info FILM       prints the film's header, its tags and those not played\n"
    "  --trace FILM      prints the lines the film traces in N frames (default 1)\n"
    "  --audio OUT.wav   with --trace: writes the film's sound in those frames\n"
    "  --input IN.json   with --trace: feeds the mouse and key events listed there\n"
    "  --help            prints this text\n";

// Unset sizes mean the film's own size. RunRenderCommand refuses longerSide together with width or
// height.
struct RenderRequest {
  QString film;
  QString picture;
  // Ticks run before drawing, 0 to kMostTicks.
  long frame = 0;
  std::optional<int> width;
  std::optional<int> height;
  std::optional<int> longerSide;
  // False only for --quality low; medium and high draw alike.
  bool antialias = true;
};

const char* CompressionName(swf::Compression compression) {
  switch (compression) {
    case swf::Compression::Zlib:
      return "zlib";
    case swf::Compression::Lzma:
      return "lzma";
    case swf::Compression::None:
      break;
  }
  return "none";
}

// Uses six significant digits, so 550.5 prints as 550.5 and 550.0 as 550.
QString Number(double value) { return QString::number(value, 'g', 6); }

// Tag names in the order given, comma separated; "none" for no tags. Codes the
// format does not define are shown by number, as their name says nothing.
QString TagNames(const std::vector<uint16_t>& codes) {
  QStringList names;
  for (const uint16_t code : codes) {
    const std::string_view name = swf::TagName(code);
    // A code TagName calls "Unknown" prints as "tag" followed by its number.
    names << (name == "Unknown" ? QStringLiteral("tag %1").arg(code) : QString::fromLatin1(name.data(), qsizetype(name.size())));
  }
  return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
}

// Nullopt for text that is not a whole number or lies outside lowest to highest, both ends
// included; "0" with lowest 1 fails.
std::optional<long> ParseCount(const QString& text, long lowest, long highest) {
  bool ok = false;
  const long value = text.toLong(&ok);
  if (!ok || value < lowest || value > highest) return std::nullopt;
  return value;
}

// Says what is wrong with the arguments; returns the exit code for it.
int UsageError(QTextStream& err, const QString& problem) {
  err << "plyvanto-render: " << problem << "; " << kUsage << '\n';
  return 2;
}

swf::ReadResult ReadFilm(const QString& path) { return swf::ReadFilmFile(path.toStdString()); }

// The folder whose files the film may load.
std::filesystem::path FilmFolder(const QString& path) {
  std::error_code error;
  const std::filesystem::path film = std::filesystem::absolute(path.toStdString(), error);
  // If the absolute path cannot be made the result is empty. RunForTrace then gives the film no
  // folder.
  return error ? std::filesystem::path() : film.parent_path();
}

int PrintInfo(const QString& path, QTextStream& out, QTextStream& err) {
  const swf::ReadResult result = ReadFilm(path);
  if (!result.film) {
    err << "plyvanto-render: cannot read " << path << ": " << QString::fromStdString(result.error) << '\n';
    return 1;
  }
  const swf::Film& film = *result.film;
  const swf::FilmHeader& header = film.header;
  out << "version: " << header.version << '\n';
  out << "compression: " << CompressionName(header.compression) << '\n';
  // Shown in pixels: 11000 twips at 20 twips a pixel prints as 550.
  out << "frame size: " << Number(header.frameSize.width() / kTwipsPerPixel) << 'x'
      << Number(header.frameSize.height() / kTwipsPerPixel) << '\n';
  out << "frame rate: " << Number(header.framesPerSecond()) << '\n';
  out << "frame count: " << header.frameCount << '\n';
  // Printed next to the declared count, so a mismatch between header and file shows.
  out << "frames read: " << film.frames.count() << '\n';
  out << "actionscript 3: " << (film.usesActionScript3() ? "yes" : "no") << '\n';
  out << "tags: " << TagNames(film.tagCodesSeen) << '\n';
  out << "unsupported tags: " << TagNames(film.unsupportedTagCodes) << '\n';
  return 0;
}

// Writes the whole file or leaves what stood there before as it was.
bool WriteWholeFile(const QString& path, const std::vector<uint8_t>& bytes) {
  // QSaveFile writes aside and replaces the target only on commit. Returning false before commit
  // drops the partial write.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) return false;
  return file.commit();
}

int PrintTrace(const QString& path, long frames, const QString& audioPath, const QString& inputPath, QTextStream& out,
               QTextStream& err) {
  const swf::ReadResult result = ReadFilm(path);
  if (!result.film) {
    err << "plyvanto-render: cannot read " << path << ": " << QString::fromStdString(result.error) << '\n';
    return 1;
  }
  std::vector<int16_t> audio;
  // Audio is gathered only when a path was given; the null pointer makes RunForTrace skip mixing.
  TraceSurroundings surroundings{FilmFolder(path), audioPath.isEmpty() ? nullptr : &audio, {}};
  std::optional<InputFeed> input;
  if (!inputPath.isEmpty()) {
    QFile file(inputPath);
    // This message stands when the file will not open. ParseInputScript replaces it when the text
    // is not a valid list.
    std::string error = "cannot read it";
    std::optional<InputScript> script;
    if (file.open(QIODevice::ReadOnly)) script = ParseInputScript(file.readAll().toStdString(), &error);
    if (!script) {
      err << "plyvanto-render: " << inputPath << ": " << QString::fromStdString(error) << '\n';
      return 1;
    }
    input.emplace(std::move(*script));
    // The lambda captures input by reference, which holds because input outlives the RunForTrace
    // call below.
    surroundings.afterFrame = [&input](movie::Movie& movie, int frame) { input->afterFrame(movie, frame); };
  }
  // The default guard bounds the trace text but sets no deadline, so time is bounded only by the
  // frame count.
  const TraceRun run = RunForTrace(result.film, int(frames), {}, surroundings);
  for (const std::string& line : run.lines) out << QString::fromStdString(line) << '\n';
  // Stereo at kOutputRate, as RunForTrace fills the buffer. The sound is written even when the run
  // was cut short.
  if (!audioPath.isEmpty() && !WriteWholeFile(audioPath, sound::WavBytes(sound::kOutputRate, 2, audio))) {
    err << "plyvanto-render: cannot write " << audioPath << '\n';
    return 1;
  }
  // Lines and sound are out before this check, so a cut-short run still leaves its partial output
  // while failing with 1.
  if (run.cutShort) {
    err << "plyvanto-render: " << path << " traced too much; the rest is left out\n";
    return 1;
  }
  return 0;
}

// plyvanto-render --trace FILM [--frames N], the arguments after --trace.
int RunTraceCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  const auto usage = [&err](const QString& problem) { return UsageError(err, problem); };
  QString film;
  QString audio;
  QString input;
  // Without --frames, only the first frame runs.
  long frames = 1;
  // Options may come before or after the film; a second non-option argument is refused.
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--audio")) {
      if (i + 1 == arguments.size()) return usage(QStringLiteral("--audio needs a file"));
      audio = arguments[++i];
    } else if (argument == QLatin1String("--input")) {
      if (i + 1 == arguments.size()) return usage(QStringLiteral("--input needs a file"));
      input = arguments[++i];
    } else if (argument == QLatin1String("--frames")) {
      if (i + 1 == arguments.size()) return usage(QStringLiteral("--frames needs a number"));
      // Counts start at 1 here, while --frame allows 0.
      const auto count = ParseCount(arguments[++i], 1, kMostTicks);
      if (!count) return usage(QStringLiteral("--frames takes 1 to %1").arg(kMostTicks));
      frames = *count;
    } else if (argument.startsWith(QLatin1String("--")) || !film.isEmpty()) {
      return usage(QStringLiteral("--trace takes a film, --frames N, --audio OUT.wav and --input IN.json"));
    } else {
      film = argument;
    }
  }
  if (film.isEmpty()) return usage(QStringLiteral("--trace needs a film"));
  return PrintTrace(film, frames, audio, input, out, err);
}

// The picture's size: as asked, the other side following the film's shape
// when only one is given, or the film's own size.
QSize PictureSize(const swf::FilmHeader& header, const RenderRequest& request) {
  // Each side is at least one pixel, so an empty frame size cannot cause a division by zero below.
  const double filmWidth = std::max(1.0, header.frameSize.width() / kTwipsPerPixel);
  const double filmHeight = std::max(1.0, header.frameSize.height() / kTwipsPerPixel);
  double width = filmWidth;
  double height = filmHeight;
  if (request.longerSide) {
    // For example, a 550x400 film with --size 256 scales by 256/550, giving 256x186 after
    // rounding.
    const double scale = *request.longerSide / std::max(filmWidth, filmHeight);
    width = filmWidth * scale;
    height = filmHeight * scale;
  } else if (request.width && request.height) {
    width = *request.width;
    height = *request.height;
  } else if (request.width) {
    width = *request.width;
    // For example, --width 1100 on a 550x400 film gives height 800.
    height = width * filmHeight / filmWidth;
  } else if (request.height) {
    height = *request.height;
    width = height * filmWidth / filmHeight;
  }
  // Sides are rounded, then kept within 1 to kLargestSide. On a film ten times taller than wide,
  // --width 8192 clamps the height to 8192 and loses the shape.
  const auto side = [](double value) { return int(std::clamp(std::lround(value), 1l, long(kLargestSide))); };
  return {side(width), side(height)};
}

int Render(const RenderRequest& request, QTextStream& out, QTextStream& err) {
  const swf::ReadResult result = ReadFilm(request.film);
  if (!result.film) {
    err << "plyvanto-render: cannot read " << request.film << ": " << QString::fromStdString(result.error) << '\n';
    return 1;
  }
  movie::Movie player(result.film);
  player.setFilmFolder(FilmFolder(request.film));
  // Looping lets --frame run past the last frame and wrap around.
  player.setLoop(true);
  player.play();
  // At most kMostTicks ticks, so this loop always ends.
  for (long tick = 0; tick < request.frame; ++tick) player.tick();

  render::ViewSettings view;
  view.size = PictureSize(result.film->header, request);
  view.scaleMode = render::ScaleMode::ShowAll;
  view.antialias = request.antialias;
  render::FrameRenderer renderer;
  const QImage picture = renderer.renderImage(player, view);
  // A null image and a failed save are both reported as a write failure with code 1.
  if (picture.isNull() || !picture.save(request.picture, "PNG")) {
    err << "plyvanto-render: cannot write " << request.picture << '\n';
    return 1;
  }
  // Reports the frame the player reached; after wrapping, this can be lower than the tick count.
  out << request.picture << ": " << view.size.width() << 'x' << view.size.height() << ", frame "
      << player.currentFrame() << '\n';
  return 0;
}

}  // namespace

// True when "--size" appears anywhere in the list.
bool AsksForThumbnail(const QStringList& arguments) { return arguments.contains(QStringLiteral("--size")); }

int RunRenderCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  const auto usage = [&err](const QString& problem) { return UsageError(err, problem); };
  // --help counts only when it is the sole argument. With others it falls through to the
  // unknown-option error.
  if (arguments.size() == 1 && arguments[0] == QLatin1String("--help")) {
    out << kHelp;
    return 0;
  }
  // --info needs exactly one film after it. Any other count falls through and ends as an unknown
  // option.
  if (arguments.size() == 2 && arguments[0] == QLatin1String("--info")) return PrintInfo(arguments[1], out, err);
  // Everything after --trace goes to RunTraceCommand.
  if (!arguments.isEmpty() && arguments[0] == QLatin1String("--trace")) {
    return RunTraceCommand(arguments.mid(1), out, err);
  }

  RenderRequest request;
  QStringList positional;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // An option that takes a value consumes the next argument, even one starting with "--".
    const bool hasValue = i + 1 < arguments.size();
    if (argument == QLatin1String("--frame")) {
      if (!hasValue) return usage(QStringLiteral("--frame needs a number"));
      const auto frame = ParseCount(arguments[++i], 0, kMostTicks);
      if (!frame) return usage(QStringLiteral("--frame takes 0 to %1").arg(kMostTicks));
      request.frame = *frame;
    } else if (argument == QLatin1String("--width") || argument == QLatin1String("--height")) {
      if (!hasValue) return usage(argument + QStringLiteral(" needs a number"));
      const auto side = ParseCount(arguments[++i], 1, kLargestSide);
      if (!side) return usage(argument + QStringLiteral(" takes 1 to %1").arg(kLargestSide));
      (argument == QLatin1String("--width") ? request.width : request.height) = int(*side);
    } else if (argument == QLatin1String("--size")) {
      if (!hasValue) return usage(QStringLiteral("--size needs a number"));
      // Thumbnails have a tighter bound, kLargestThumbnailSide, below kLargestSide.
      const auto side = ParseCount(arguments[++i], 1, kLargestThumbnailSide);
      if (!side) return usage(QStringLiteral("--size takes 1 to %1").arg(kLargestThumbnailSide));
      request.longerSide = int(*side);
    } else if (argument == QLatin1String("--quality")) {
      if (!hasValue) return usage(QStringLiteral("--quality needs low, medium or high"));
      const QString quality = arguments[++i];
      if (quality == QLatin1String("low")) {
        request.antialias = false;
      } else if (quality == QLatin1String("medium") || quality == QLatin1String("high")) {
        request.antialias = true;
      } else {
        return usage(QStringLiteral("--quality takes low, medium or high"));
      }
    } else if (argument.startsWith(QLatin1String("--"))) {
      return usage(QStringLiteral("unknown option ") + argument);
    } else {
      // Anything not starting with "--" is positional; a lone "-" counts as a file name.
      positional << argument;
    }
  }
  // Film first, picture second, wherever they stood among the options.
  if (positional.size() != 2) return usage(QStringLiteral("a film and a picture file are needed"));
  // --size sets both sides itself, so combining it with an explicit side is refused rather than
  // letting one silently win.
  if (request.longerSide && (request.width || request.height)) {
    return usage(QStringLiteral("--size goes without --width and --height"));
  }
  request.film = positional[0];
  request.picture = positional[1];
  return Render(request, out, err);
}

}  // namespace flash::tools

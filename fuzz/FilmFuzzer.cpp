// libFuzzer entry: any bytes go through the film reader and, when they read
// as a film, through a few ticks and jumps of its timelines and clicks on its
// buttons, which run the film's scripts (frame and button actions) and start
// its sounds, which are decoded and mixed after each step. Frames are drawn
// into a small picture, layers, filters and video included. The film lies in
// a folder of its own as "self.swf", so that its scripts can load it into
// clips and levels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include <QGuiApplication>

#include "flash/movie/Movie.h"
#include "flash/render/FrameRenderer.h"
#include "flash/swf/BitmapPixels.h"
#include "flash/swf/Film.h"

namespace {

// Visits every placed instance, as the renderer does, so that a bad pointer
// or a clip in a broken state shows up here.
size_t visit(const movie::DisplayList& list) {
  size_t count = 0;
  for (const auto& [depth, instance] : list.instances()) {
    ++count;
    if (instance.character && instance.character->id != instance.characterId) __builtin_trap();
    if (instance.clip) {
      if (instance.clip->currentFrame() < 0 || instance.clip->currentFrame() >= instance.clip->totalFrames()) {
        __builtin_trap();
      }
      count += visit(instance.clip->displayList());
    }
  }
  return count;
}

// Decodes the lossless pixels and alpha planes of the bitmaps that placed
// shapes fill with, as the renderer would (the part that needs no Qt).
void decodeBitmaps(const swf::Film& film, const movie::DisplayList& list, int nesting) {
  if (nesting > 8) return;
  for (const auto& [depth, instance] : list.instances()) {
    if (instance.clip) decodeBitmaps(film, instance.clip->displayList(), nesting + 1);
    const swf::ShapeDefinition* shape = film.dictionary.shape(instance.characterId);
    if (shape == nullptr) continue;
    for (const swf::FillStyle& fill : shape->fillStyles) {
      const swf::BitmapDefinition* bitmap = fill.isBitmap() ? film.dictionary.bitmap(fill.bitmapId) : nullptr;
      if (bitmap == nullptr) continue;
      // Large bitmaps are allowed but slow the fuzzer down without finding more.
      if (uint32_t(bitmap->width) * bitmap->height <= (1u << 16)) swf::DecodeLosslessBitmap(*bitmap);
      swf::InflateAlphaPlane(*bitmap, 16, 16);
    }
  }
}

// Draws the current frame as the player would, into a picture small enough
// to keep runs quick; layers and filters still work at full strength.
void draw(const movie::Movie& movie) {
  flash::render::ViewSettings view;
  view.size = QSize(64, 48);
  flash::render::FrameRenderer().renderImage(movie, view);
}

// Visits the clips of every loaded level, as the renderer does.
void visitLevels(const movie::Movie& movie) {
  for (const auto& [number, level] : movie.levels()) visit(level->displayList());
}

std::filesystem::path filmFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Text needs the font database, which needs an application; no window opens.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  char folder[] = "/tmp/plyvanto-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  filmFolder = folder;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(filmFolder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  swf::ReadLimits limits;
  limits.maxFilmBytes = 16u << 20;  // keeps each run quick; the logic is the same as at 256 MB
  const auto result = swf::ReadFilm(std::span<const uint8_t>(data, size), limits);
  if (!result.film) return 0;

  movie::Limits movieLimits;
  movieLimits.maxInstances = 5000;
  // A script that never ends is stopped after as many actions as a quick
  // run allows; the bound is the same code at any size.
  movieLimits.maxActionsPerRun = 50'000;
  std::ofstream(filmFolder / "self.swf", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  movie::Movie movie(result.film, movieLimits);
  movie.setFilmFolder(filmFolder);
  // A frame's worth of sound at 12 fps, mixed after each step.
  std::vector<int16_t> sound(2 * 3675);
  movie.sound().setReadAhead(2);
  movie.play();
  for (int i = 0; i < 6; ++i) {
    movie.tick();
    visit(movie.displayList());
    visitLevels(movie);
    movie.sound().mix(sound);
  }
  draw(movie);
  decodeBitmaps(*result.film, movie.displayList(), 0);
  movie.gotoFrame(static_cast<int>(size % 5));
  visit(movie.displayList());
  movie.gotoFrame(0);
  movie.gotoFrame(movie.totalFrames() - 1);
  movie.setLoop(false);
  movie.tick();
  movie.gotoLabel("a");
  visit(movie.displayList());
  // A pointer passing over the first buttons and clicking each.
  const auto buttons = movie.buttons();
  for (size_t i = 0; i < buttons.size() && i < 4; ++i) {
    movie.pointerMoved(buttons[i]);
    movie.pointerPressed(buttons[i]);
    movie.pointerReleased(buttons[i]);
    visit(movie.displayList());
  }
  movie.pointerLeft();
  visitLevels(movie);
  draw(movie);
  movie.sound().mix(sound);
  return 0;
}

// BitmapData.loadBitmap reads a bitmap the film exports: its size and
// colours come through, and a name the film does not export gives nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MovieTestFilms.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/BitmapWriter.h"

namespace {

using swf::writer::Actions;
using swf::writer::SwfWriter;

constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kGetMember = 0x4E;
constexpr uint8_t kCallMethod = 0x52;

using movietest::RecordingHost;

// Pushes flash.display.BitmapData.loadBitmap(name).
Actions& LoadBitmap(Actions& actions, const std::string& name) {
  actions.pushString(name).pushNumber(1);
  actions.pushString("flash").plain(kGetVariable).pushString("display").plain(kGetMember);
  actions.pushString("BitmapData").plain(kGetMember).pushString("loadBitmap").plain(kCallMethod);
  return actions;
}

TEST(LibraryBitmap, LoadBitmapGivesTheExportedPixels) {
  SwfWriter film;
  film.version(8);
  // Two pixels: opaque red, then green at half alpha (premultiplied).
  swf::writer::LosslessBitmap bitmap;
  bitmap.version = 2;
  bitmap.width = 2;
  bitmap.height = 1;
  bitmap.pixels = {0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00, 0x80, 0x00};
  swf::writer::DefineBitsLossless(film, 3, bitmap);
  film.tag(swf::ExportAssets, std::vector<uint8_t>{1, 0, 3, 0, 'p', 'i', 'c', 0});

  Actions script;
  LoadBitmap(script, "pic").pushString("width").plain(kGetMember).trace();
  // loadBitmap("pic").getPixel32(1, 0)
  script.pushNumber(0).pushNumber(1).pushNumber(2);
  LoadBitmap(script, "pic").pushString("getPixel32").plain(kCallMethod).trace();
  LoadBitmap(script, "missing").trace();
  film.tag(swf::DoAction, script.body());
  film.showFrame();

  const auto movie = movietest::Load(film);
  RecordingHost host;
  movie->setHost(&host);
  movie->tick();
  EXPECT_EQ(host.traced, (std::vector<std::string>{"2", "-2147418368", "undefined"}));
}

}  // namespace

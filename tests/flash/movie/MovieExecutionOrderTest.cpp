// The order in which frame scripts run: a frame's actions stand among its
// display tags, a sprite placed by a frame runs its first frame where it is
// placed, and each tick steps the newest clip first and the main timeline
// last. Blocks of one run share the operand stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MovieTestFilms.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"

namespace {

using movietest::Load;
using swf::writer::Actions;
using swf::writer::SwfWriter;
using swf::writer::TagWriter;
using Lines = std::vector<std::string>;

class RecordingHost final : public script::Host {
 public:
  void openInBrowser(const std::string&, const std::string&) override {}
  void toggleQuality() override {}
  void stopSounds() override {}
  void trace(const std::string& line) override { lines.push_back(line); }
  void scriptsStopped(const std::string&) override {}

  Lines lines;
};

std::vector<uint8_t> Says(const std::string& text) { return Actions().pushString(text).trace().body(); }

// Two frames, each tracing "<name> <frame>".
TagWriter TracingSprite(const std::string& name) {
  TagWriter sprite;
  sprite.tag(swf::DoAction, Says(name + " 1")).showFrame();
  sprite.tag(swf::DoAction, Says(name + " 2")).showFrame();
  return sprite;
}

TEST(ExecutionOrder, FramesRunInTagOrderAndTicksStepTheNewestClipFirst) {
  SwfWriter film;
  film.defineSprite(1, TracingSprite("a")).defineSprite(2, TracingSprite("b"));
  film.tag(swf::DoAction, Says("root 1 before")).place(1, 1).place(2, 2);
  film.tag(swf::DoAction, Says("root 1 after")).showFrame();
  film.tag(swf::DoAction, Says("root 2")).showFrame();
  RecordingHost host;
  const auto movie = Load(film);
  movie->setHost(&host);
  movie->play();
  movie->runPendingActions();
  EXPECT_EQ(host.lines, (Lines{"root 1 before", "a 1", "b 1", "root 1 after"}));
  host.lines.clear();
  movie->tick();
  EXPECT_EQ(host.lines, (Lines{"b 2", "a 2", "root 2"}));
}

TEST(ExecutionOrder, BlocksOfOneRunShareTheStackAndARunStartsEmpty) {
  // The first block leaves a value that the second traces; the next tick's
  // first block finds nothing.
  SwfWriter film;
  film.tag(swf::DoAction, Actions().pushString("left").body());
  film.tag(swf::DoAction, Actions().trace().body()).showFrame();
  film.tag(swf::DoAction, Actions().trace().body()).showFrame();
  RecordingHost host;
  const auto movie = Load(film);
  movie->setHost(&host);
  movie->play();
  movie->tick();
  EXPECT_EQ(host.lines, (Lines{"left", "undefined"}));
}

}  // namespace

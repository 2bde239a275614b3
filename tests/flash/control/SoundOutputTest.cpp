// The sound output with or without a device: sounds are used up at the
// output's pace either way, and without a device one line on standard error
// says why, once, with nothing else from the sound back end.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "flash/control/SoundOutput.h"
#include "flash/sound/FilmSound.h"
#include "flash/swf/writer/SoundWriter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

using namespace testsupport;
using namespace swf::writer;

// What `run` writes on standard error.
template <class Run>
std::string StandardError(Run run) {
  TempFolder folder;
  const std::string path = folder.file("err.txt");
  std::fflush(stderr);
  const int saved = dup(2);
  FILE* file = std::fopen(path.c_str(), "w");
  dup2(fileno(file), 2);
  run();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::fclose(file);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SoundOutput, SaysOnceWhyThereIsNoSound) {
  flash::SoundOutput first, second;
  const std::string said = StandardError([&] {
    first.open();
    second.open();
  });
  if (first.available()) GTEST_SKIP() << "this machine has a sound device";
  EXPECT_EQ(said, "plyvanto: films play without sound: there is no sound device\n");
  EXPECT_EQ(first.rate(), 44100u);
}

TEST(SoundOutput, UsesSoundUpAtItsPaceWithOrWithoutADevice) {
  // A tenth of a second of tone, started, then pumped until it has played.
  SwfWriter writer;
  const auto tone = SineWave(22050, 440, 2205, 0.5);
  DefineSound(writer, 1, {swf::SoundFormat::PcmLittle, 22050, true, false}, PcmBytes(tone), 2205);
  writer.showFrame();
  const auto film = swf::ReadFilm(writer.bytes()).film;
  ASSERT_TRUE(film);
  sound::FilmSound sounds(*film);
  flash::SoundOutput output;
  output.open();
  output.resume();
  sounds.mixer().setOutputRate(output.rate());
  swf::StartSoundTag start;
  start.soundId = 1;
  ASSERT_NE(sounds.startSound(start, nullptr), 0u);
  QElapsedTimer waited;
  waited.start();
  EXPECT_TRUE(testsupport::WaitUntil(
      [&] {
        output.pump(sounds);
        return sounds.mixer().voiceCount() == 0;
      },
      5000));
  // Not all at once: the output takes sound as time passes (the device's
  // buffer is 80 ms, so at least 20 ms must pass for 100 ms of sound).
  EXPECT_GE(waited.elapsed(), 20);
  EXPECT_GT(output.heard().count(), 0);
  // Paused, it takes nothing.
  output.suspend();
  EXPECT_EQ(output.framesWanted(), 0);
}

}  // namespace

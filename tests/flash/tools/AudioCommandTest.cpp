// plyvanto-render --trace FILM --audio OUT.wav: the mix of the frames run,
// with a stream and two event sounds, silence where nothing plays.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstring>

#include "flash/tools/RenderCommand.h"
#include "flash/swf/writer/SoundWriter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToneEncoder.h"

namespace {

using namespace testsupport;
using namespace swf::writer;

// Sample rate of every sound in the test film.
constexpr uint32_t kRate = 22050;
constexpr int kFps = 10;
// Output sample frames per film frame at 44100 Hz: 4410.
constexpr size_t kOutPerFrame = 44100 / kFps;

uint32_t Read32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  // Copies four raw bytes into a host integer; the caller keeps at + 4 within `bytes`.
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// Frames 0-9 carry a 440 Hz stream; 10-14 nothing; frame 15 starts two event
// sounds of a fifth of a second, at 1000 and 2500 Hz.
SwfWriter SoundFilm() {
  const swf::SoundShape pcm{swf::SoundFormat::PcmLittle, kRate, true, false};
  SwfWriter film;
  film.frameRate(kFps);
  // kRate samples are one second, exactly the ten slices of kRate / kFps = 2205 that are cut from
  // it below.
  const auto stream = SineWave(kRate, 440, kRate, 0.5);
  const auto high = SineWave(kRate, 1000, kRate / 5, 0.25);
  const auto higher = SineWave(kRate, 2500, kRate / 5, 0.25);
  DefineSound(film, 1, pcm, PcmBytes(high), static_cast<uint32_t>(high.size()));
  DefineSound(film, 2, pcm, PcmBytes(higher), static_cast<uint32_t>(higher.size()));
  // Each stream block is declared as 2205 samples, one film frame's share at 10 fps.
  SoundStreamHead(film, pcm, kRate / kFps);
  for (int frame = 0; frame < 20; ++frame) {
    // Frame n takes samples n * 2205 onward, so frame 3 carries samples 6615 to 8819.
    if (frame < 10) SoundStreamBlock(film, PcmBytes(std::span(stream).subspan(frame * kRate / kFps, kRate / kFps)));
    // A fifth of a second at 10 fps spans frames 15 and 16, which is why frames 17 to 19 must be
    // silent.
    if (frame == 15) {
      StartSound(film, 1);
      StartSound(film, 2);
    }
    film.showFrame();
  }
  return film;
}

TEST(AudioCommand, WritesTheMixOfTheFramesRun) {
  TempFolder folder;
  const QString film = QString::fromStdString(folder.write("film.swf", SoundFilm().text()));
  const QString wav = QString::fromStdString(folder.file("out.wav"));
  QString out, err;
  QTextStream outStream(&out), errStream(&err);
  const int code = flash::tools::RunRenderCommand(
      {QStringLiteral("--trace"), film, QStringLiteral("--frames"), QStringLiteral("20"), QStringLiteral("--audio"), wav},
      outStream, errStream);
  ASSERT_EQ(code, 0) << err.toStdString();
  EXPECT_TRUE(out.isEmpty());  // standard output holds trace lines only

  const std::string bytes = folder.read("out.wav");
  ASSERT_GE(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  // Offset 24 of the 44-byte header is the sample rate: the output is 44100 Hz although the film's
  // sounds are 22050 Hz.
  EXPECT_EQ(Read32(bytes, 24), 44100u);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  const uint32_t dataBytes = Read32(bytes, 40);
  // 20 frames × 4410 sample frames × 4 bytes (two 16-bit channels) = 352800 bytes.
  ASSERT_EQ(dataBytes, 20 * kOutPerFrame * 4);  // 20 frames at 10 fps: two seconds of stereo
  ASSERT_EQ(bytes.size(), 44u + dataBytes);
  std::vector<int16_t> samples(dataBytes / 2);
  std::memcpy(samples.data(), bytes.data() + 44, dataBytes);

  const auto frames = [&](size_t from, size_t to) {
    // Samples are interleaved stereo, so film frame f starts at f * 4410 * 2.
    return std::vector<int16_t>(samples.begin() + static_cast<long>(from * kOutPerFrame * 2),
                                samples.begin() + static_cast<long>(to * kOutPerFrame * 2));
  };
  const auto strength = [](const std::vector<int16_t>& part, double frequency) {
    // Dividing by 32767 puts full scale at 1, matching the 0.5 and 0.25 amplitudes given to
    // SineWave.
    return ToneAmplitude(part, 44100, frequency, 2, 0) / 32767;
  };
  const auto stream = frames(0, 10);
  EXPECT_NEAR(strength(stream, 440), 0.5, 0.03);
  EXPECT_LT(strength(stream, 1000), 0.01);
  for (const auto& quiet : {frames(10, 15), frames(17, 20)}) {
    // Silence must be exact zeros, not merely quiet.
    EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](int16_t s) { return s == 0; }));
  }
  const auto events = frames(15, 17);
  EXPECT_NEAR(strength(events, 1000), 0.25, 0.02);
  EXPECT_NEAR(strength(events, 2500), 0.25, 0.02);
  EXPECT_LT(strength(events, 440), 0.01);
}

TEST(AudioCommand, AFileThatCannotBeWrittenIsReported) {
  TempFolder folder;
  const QString film = QString::fromStdString(folder.write("film.swf", SoundFilm().text()));
  QString out, err;
  QTextStream outStream(&out), errStream(&err);
  const QString wav = QString::fromStdString(folder.file("no/such/folder/out.wav"));
  // A path inside folders that do not exist fails with code 1; --audio with no path is an argument
  // error, code 2.
  EXPECT_EQ(flash::tools::RunRenderCommand({QStringLiteral("--trace"), film, QStringLiteral("--audio"), wav}, outStream,
                                           errStream),
            1);
  EXPECT_TRUE(err.contains(QStringLiteral("cannot write")));
  EXPECT_EQ(flash::tools::RunRenderCommand({QStringLiteral("--trace"), film, QStringLiteral("--audio")}, outStream,
                                           errStream),
            2);
}

}  // namespace

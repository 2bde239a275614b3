// Decoding and mixing sound. The target: a minute of a film with one MP3
// stream and eight event sounds costs under 1.2 s of CPU (2 % of one core).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "flash/movie/Movie.h"
#include "flash/sound/Mixer.h"
#include "flash/sound/SoundDecoder.h"
#include "flash/swf/writer/SoundWriter.h"
#include "tests/support/ToneEncoder.h"

namespace {

constexpr size_t kChunkFrames = 1024;  // what an audio output asks for at a time

std::shared_ptr<const sound::DecodedSound> Tone(uint32_t rate, double frequency, size_t frames) {
  auto tone = std::make_shared<sound::DecodedSound>();
  tone->rate = rate;
  tone->samples = swf::writer::SineWave(rate, frequency, frames, 0.3);
  return tone;
}

// 32 voices of one second each, at a rate that needs resampling, mixed in output-sized chunks.
void BM_Mix32VoicesOfOneSecond(benchmark::State& state) {
  const auto tone = Tone(22050, 440, 22050);
  std::vector<int16_t> out(kChunkFrames * 2);
  for (auto _ : state) {
    sound::Mixer mixer;
    for (int i = 0; i < 32; ++i) mixer.startEvent(tone, {}, static_cast<uint16_t>(i), nullptr);
    for (size_t done = 0; done < sound::kOutputRate; done += kChunkFrames) mixer.mix(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel("one second of output per iteration");
}
BENCHMARK(BM_Mix32VoicesOfOneSecond)->Unit(benchmark::kMillisecond);

// A minute of film at 12 fps: one 22 kHz MP3 stream decoded block by block
// as frames come, eight event sounds started along the way, all mixed.
void BM_MinuteOfMp3StreamAndEightEventSounds(benchmark::State& state) {
  constexpr uint32_t kRate = 22050;
  constexpr int kFps = 12;
  constexpr int kSeconds = 60;
  const auto pcm = swf::writer::SineWave(kRate, 440, kRate * kSeconds, 0.3);
  const auto packets = testsupport::EncodePackets("libmp3lame", kRate, 1, pcm);
  if (packets.empty()) {
    state.SkipWithError("libavcodec has no MP3 encoder");
    return;
  }
  // Blocks of whole MP3 frames, about one film frame of samples each.
  std::vector<std::vector<uint8_t>> blocks(kFps * kSeconds);
  for (size_t i = 0; i < packets.size(); ++i) {
    auto& block = blocks[std::min(blocks.size() - 1, i * blocks.size() / packets.size())];
    block.insert(block.end(), packets[i].begin(), packets[i].end());
  }
  const auto effect = Tone(kRate, 1000, kRate);
  const swf::SoundShape shape{swf::SoundFormat::Mp3, kRate, true, false};
  std::vector<int16_t> out;
  std::vector<int16_t> decoded;
  for (auto _ : state) {
    sound::Mixer mixer;
    auto decoder = sound::MakeDecoder(shape);
    const sound::VoiceId stream = mixer.startStream(kRate, 1, nullptr);
    for (int frame = 0; frame < kFps * kSeconds; ++frame) {
      decoded.clear();
      decoder->decode(blocks[static_cast<size_t>(frame)], decoded);
      mixer.feedStream(stream, decoded);
      if (frame % (kFps * kSeconds / 8) == 0) mixer.startEvent(effect, {}, 1, nullptr);
      out.resize(sound::kOutputRate / kFps * 2);
      mixer.mix(out);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel("60 s of sound per iteration");
}
BENCHMARK(BM_MinuteOfMp3StreamAndEightEventSounds)->Unit(benchmark::kMillisecond)->Iterations(3);

// The memory the process holds now, in MB (resident set).
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// A five-minute film with an MP3 stream (22 kHz mono, 12 fps) played
// through: decoded sound is not kept whole, so the memory it takes stays
// small. Reported: how much the resident memory grew at worst while playing
// (target: under 60 MB).
void BM_FiveMinuteStreamFilmMemory(benchmark::State& state) {
  constexpr uint32_t kRate = 22050;
  constexpr int kFps = 12;
  constexpr int kFrames = kFps * 300;
  const auto pcm = swf::writer::SineWave(kRate, 440, size_t{kRate} * 300, 0.3);
  const auto packets = testsupport::EncodePackets("libmp3lame", kRate, 1, pcm);
  if (packets.empty()) {
    state.SkipWithError("libavcodec has no MP3 encoder");
    return;
  }
  swf::writer::SwfWriter writer;
  writer.frameRate(kFps);
  swf::writer::SoundStreamHead(writer, {swf::SoundFormat::Mp3, kRate, true, false}, kRate / kFps);
  for (int frame = 0; frame < kFrames; ++frame) {
    std::vector<uint8_t> block = {0, 0, 0, 0};  // sample count and seek
    for (size_t i = static_cast<size_t>(frame) * packets.size() / kFrames;
         i < static_cast<size_t>(frame + 1) * packets.size() / kFrames; ++i) {
      block.insert(block.end(), packets[i].begin(), packets[i].end());
    }
    swf::writer::SoundStreamBlock(writer, block);
    writer.showFrame();
  }
  const auto film = swf::ReadFilm(writer.bytes()).film;
  double growth = 0;
  std::vector<int16_t> out(sound::kOutputRate / kFps * 2);
  for (auto _ : state) {
    const double before = ResidentMegabytes();
    movie::Movie player(film);
    player.setLoop(false);
    player.play();
    for (int frame = 0; frame < kFrames; ++frame) {
      player.tick();
      player.sound().mix(out);
      if (frame % 100 == 0) growth = std::max(growth, ResidentMegabytes() - before);
    }
  }
  state.counters["rss_growth_MB"] = growth;
}
BENCHMARK(BM_FiveMinuteStreamFilmMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

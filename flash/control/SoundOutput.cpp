#include "flash/control/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>

#include "flash/sound/FilmSound.h"

namespace flash {

namespace {

constexpr int kBytesPerFrame = 4;  // 16-bit stereo
// Without a device, at most this much is mixed at once (after a long stall).
constexpr int64_t kMostSilentFrames = 44100;

// Looking for a device makes Qt's sound back end complain on standard error
// when there is no sound server; the player's own notice says it in one line.
void Unheard(QtMsgType, const QMessageLogContext&, const QString&) {}

// The notice is given once per run, whichever control meets the problem.
void Notice(const char* why) {
  static bool told = false;
  if (told) return;
  told = true;
  std::fprintf(stderr, "plyvanto: films play without sound: %s\n", why);
}

}  // namespace

SoundOutput::SoundOutput(QObject* parent) : QObject(parent) {}

SoundOutput::~SoundOutput() {
  if (sink_) sink_->stop();
}

bool SoundOutput::open() {
  if (tried_) return available();
  tried_ = true;
  silentClock_.start();
  const QtMessageHandler previous = qInstallMessageHandler(Unheard);
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  qInstallMessageHandler(previous);
  if (device.isNull()) {
    fail("there is no sound device");
    return false;
  }
  QAudioFormat format;
  format.setSampleRate(std::clamp(device.preferredFormat().sampleRate(), 8000, 192000));
  format.setChannelCount(2);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) format.setSampleRate(44100);
  if (!device.isFormatSupported(format)) {
    fail("the sound device takes no 16-bit stereo");
    return false;
  }
  rate_ = static_cast<uint32_t>(format.sampleRate());
  sink_ = new QAudioSink(device, format, this);
  sink_->setBufferSize(static_cast<qsizetype>(rate_ * kBufferSeconds) * kBytesPerFrame);
  device_ = sink_->start();
  if (!device_ || sink_->error() != QAudio::NoError) {
    fail("the sound device cannot be opened");
    return false;
  }
  connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State) {
    if (sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError) fail("the sound device failed");
  });
  return true;
}

void SoundOutput::fail(const char* why) {
  failed_ = true;
  Notice(why);
  rate_ = sound::kOutputRate;
  silentClock_.restart();
}

int64_t SoundOutput::framesWanted() const {
  if (suspended_) return 0;
  if (available()) return sink_->bytesFree() / kBytesPerFrame;
  if (!silentClock_.isValid()) return 0;
  return std::min<int64_t>(silentClock_.nsecsElapsed() * rate_ / 1'000'000'000, kMostSilentFrames);
}

void SoundOutput::pump(sound::FilmSound& film) {
  if (!tried_) open();
  const int64_t frames = framesWanted();
  if (frames <= 0) return;
  if (!available()) {
    // Advance the silent clock by exactly the frames mixed, keeping the remainder.
    silentClock_.restart();
  }
  buffer_.resize(static_cast<size_t>(frames) * 2);
  film.mixer().setMasterVolume(volume_);
  film.mix(buffer_);
  framesSent_ += frames;
  if (available()) device_->write(reinterpret_cast<const char*>(buffer_.data()), frames * kBytesPerFrame);
}

std::chrono::nanoseconds SoundOutput::heard() const {
  int64_t frames = framesSent_;
  if (available()) frames -= std::max<int64_t>(0, (sink_->bufferSize() - sink_->bytesFree()) / kBytesPerFrame);
  return std::chrono::nanoseconds(std::max<int64_t>(frames, 0) * 1'000'000'000 / rate_);
}

void SoundOutput::suspend() {
  suspended_ = true;
  if (available()) sink_->suspend();
}

void SoundOutput::resume() {
  suspended_ = false;
  if (silentClock_.isValid()) silentClock_.restart();
  if (available()) sink_->resume();
}

void SoundOutput::reset() {
  framesSent_ = 0;
  if (silentClock_.isValid()) silentClock_.restart();
  if (available()) {
    sink_->reset();
    device_ = sink_->start();
    if (!device_) fail("the sound device cannot be opened");
  }
}

}  // namespace flash

#pragma once
// Sends a film's mix to the default audio device through QAudioSink, at the
// device's rate, a little at a time (push mode: the control calls pump()
// from its timer, on the GUI thread, so the mixer needs no lock).
//
// Without a device, or when the device fails, the film plays on silently
// with the same timing: pump() then mixes by the wall clock and drops the
// samples, so sounds still end and streams do not pile up. One line on
// standard error says why, once per run of the program.
#include <QElapsedTimer>
#include <QObject>
#include <chrono>
#include <memory>
#include <vector>

class QAudioSink;
class QIODevice;

namespace sound {
class FilmSound;
}

namespace flash {

class SoundOutput : public QObject {
  Q_OBJECT

 public:
  explicit SoundOutput(QObject* parent = nullptr);
  ~SoundOutput() override;

  // Opens the device on first use; false when there is none or it failed.
  bool open();
  bool available() const { return sink_ != nullptr && !failed_; }
  // The rate to mix at: the device's, or 44.1 kHz without one.
  uint32_t rate() const { return rate_; }

  // Writes what the device takes now (or, without one, what the time since
  // the last call asks for, dropped). The film's mixer must mix at rate().
  void pump(sound::FilmSound& film);
  // Frames the next pump() will ask of the mixer, if called now.
  int64_t framesWanted() const;
  // Sound heard so far, as time (sent, less what the device still holds):
  // the clock frames follow while a stream sound plays.
  std::chrono::nanoseconds heard() const;
  // How long sound waits in the device before it is heard.
  static constexpr double kBufferSeconds = 0.08;

  // A paused film pauses its sound; resume() carries on. A new output is
  // paused until a film plays.
  void suspend();
  void resume();
  bool suspended() const { return suspended_; }
  // What is buffered is dropped (a new film).
  void reset();

  // 0..1; 0 is silent. Applies to what is written from now on.
  void setVolume(double volume) { volume_ = volume; }
  double volume() const { return volume_; }

 private:
  void fail(const char* why);

  QAudioSink* sink_ = nullptr;
  QIODevice* device_ = nullptr;
  bool tried_ = false;
  bool failed_ = false;
  bool suspended_ = true;  // until a film plays
  uint32_t rate_ = 44100;
  int64_t framesSent_ = 0;
  double volume_ = 1;
  QElapsedTimer silentClock_;  // without a device: when the last pump was
  std::vector<int16_t> buffer_;
};

}  // namespace flash

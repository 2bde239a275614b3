// Sound reaches a real sound server: a PulseAudio server started for the
// test with a null sink, whose monitor is recorded while a tone plays
// through the control's sound output. Skipped where PulseAudio is missing.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QtGlobal>
#include <algorithm>
#include <cstring>

#include "flash/control/SoundOutput.h"
#include "flash/sound/FilmSound.h"
#include "flash/swf/writer/SoundWriter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToneEncoder.h"
#include "tests/support/WaitUntil.h"

namespace {

using namespace testsupport;
using namespace swf::writer;

// PulseServer owns a pulseaudio process run in the foreground, and its destructor stops it, so the
// server lives exactly as long as the object; ready() must be checked before anything connects.
class PulseServer {
 public:
  // HOME and XDG_RUNTIME_DIR point at the test's folder so the server keeps its state and socket
  // there, apart from any session server; the socket is the folder plus "/native".
  explicit PulseServer(const std::string& folder) : socket_(QString::fromStdString(folder) + "/native") {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(folder));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder));
    server_.setProcessEnvironment(env);
    // With -n no default configuration loads, so the server has just the two modules listed: a
    // unix socket clients may use without a cookie, and a null sink named plyvanto_null whose
    // monitor the test records.
    server_.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                 "--load=module-native-protocol-unix socket=" + socket_ + " auth-anonymous=1",
                                 "--load=module-null-sink sink_name=plyvanto_null"});
    // A started process does not yet accept clients, so readiness also needs `pactl info` to
    // succeed through the socket; each try gets 2 s and all tries 10 s in total.
    ready_ = server_.waitForStarted(5000) && testsupport::WaitUntil([&] {
               QProcess info;
               info.setProcessEnvironment(environment());
               info.start("pactl", {"info"});
               return info.waitForFinished(2000) && info.exitCode() == 0;
             }, 10000);
  }
  // terminate asks the server to quit; kill follows only if it has not finished within 5 s.
  ~PulseServer() {
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
  }
  bool ready() const { return ready_; }
  QString address() const { return "unix:" + socket_; }
  // Child tools started with this environment (pactl, parec) talk to this server through
  // PULSE_SERVER.
  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PULSE_SERVER", address());
    return env;
  }

 private:
  QString socket_;
  QProcess server_;
  bool ready_ = false;
};

TEST(SoundDevice, AToneReachesThePulseAudioSink) {
  if (QStandardPaths::findExecutable("pulseaudio").isEmpty() || QStandardPaths::findExecutable("parec").isEmpty()) {
    GTEST_SKIP() << "PulseAudio is not installed";
  }
  TempFolder folder;
  PulseServer server(folder.path());
  ASSERT_TRUE(server.ready());
  // Qt's sound back end finds the server through this on first use.
  qputenv("PULSE_SERVER", server.address().toUtf8());

  // Recording starts before the tone, so the capture holds its first samples: raw interleaved
  // stereo, signed 16-bit little-endian, at 44.1 kHz.
  QProcess recorder;
  recorder.setProcessEnvironment(server.environment());
  recorder.start("parec", {"--device=plyvanto_null.monitor", "--format=s16le", "--rate=44100", "--channels=2",
                           "--raw", "--latency-msec=20"});
  ASSERT_TRUE(recorder.waitForStarted(5000));

  SwfWriter writer;
  // A 1000 Hz tone at half amplitude, the frequency and level the checks below look for.
  const auto tone = SineWave(22050, 1000, 22050, 0.5);  // one second
  DefineSound(writer, 1, {swf::SoundFormat::PcmLittle, 22050, true, false}, PcmBytes(tone), 22050);
  writer.showFrame();
  const auto film = swf::ReadFilm(writer.bytes()).film;
  ASSERT_TRUE(film);
  sound::FilmSound sounds(*film);
  flash::SoundOutput output;
  ASSERT_TRUE(output.open());
  output.resume();
  sounds.mixer().setOutputRate(output.rate());
  swf::StartSoundTag start;
  start.soundId = 1;
  // A start id of 0 would mean no voice was started.
  ASSERT_NE(sounds.startSound(start, nullptr), 0u);
  // Pumping hands mixed sound to the output until the mixer has no voices left, that is until the
  // whole tone has been taken, for up to 10 s.
  EXPECT_TRUE(testsupport::WaitUntil(
      [&] {
        output.pump(sounds);
        return sounds.mixer().voiceCount() == 0;
      },
      10000));
  QTest::qWait(300);  // what the device still holds
  recorder.terminate();
  recorder.waitForFinished(5000);
  const QByteArray recorded = recorder.readAllStandardOutput();
  // Halving the byte count drops a trailing odd byte, so memcpy never reads past the recording.
  std::vector<int16_t> samples(static_cast<size_t>(recorded.size()) / 2);
  std::memcpy(samples.data(), recorded.data(), samples.size() * 2);
  // Half a second from where the sound begins holds the tone, in both
  // channels (recorded at 44.1 kHz whatever the device's rate).
  const auto begins = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return std::abs(s) > 1000; });
  // Clearing the lowest bit puts the offset on a left-channel sample, keeping the stereo pairs
  // aligned; with no loud sample, begins is the end, and the size check below fails.
  const auto offset = static_cast<size_t>(begins - samples.begin()) & ~size_t{1};
  // 44100 values are 22050 stereo frames, half a second at 44.1 kHz.
  ASSERT_GE(samples.size(), offset + 44100);
  const std::vector<int16_t> heard(samples.begin() + static_cast<long>(offset),
                                   samples.begin() + static_cast<long>(offset + 44100));
  for (const int channel : {0, 1}) {
    // The tone must come within 10% of half full scale, and 1500 Hz must stay under 5% of it.
    EXPECT_NEAR(ToneAmplitude(heard, 44100, 1000, 2, channel), 32767 * 0.5, 32767 * 0.5 * 0.1) << channel;
    EXPECT_LT(ToneAmplitude(heard, 44100, 1500, 2, channel), 32767 * 0.5 * 0.05) << channel;
  }
}

}  // namespace
